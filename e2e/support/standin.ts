import { spawn } from "node:child_process";
import { resolve } from "node:path";
import { createInterface } from "node:readline";

import { repoRoot } from "./paths.js";

export interface StandinProcess {
  origin: string;
  controlOrigin: string;
  signIn: { username: string; password: string };
  /** Calls the stand-in's control server. */
  control(path: string, body?: unknown): Promise<unknown>;
  stop(): Promise<void>;
}

// The stand-in backend as its own process on a free port, with its control server,
// optionally serving a built front-end on its origin or seeded with the large demo.
export async function startStandinProcess(options: { dist?: string; port?: number; large?: boolean } = {}): Promise<StandinProcess> {
  // Node itself runs the stand-in (with tsx as its loader), so a signal to the child reaches it.
  const args = ["--import", "tsx", resolve(repoRoot, "standin/src/main.ts"), "--port", String(options.port ?? 0), "--control", ...(options.dist ? ["--dist", options.dist] : []), ...(options.large ? ["--large"] : [])];
  const child = spawn(process.execPath, args, { cwd: repoRoot, stdio: ["ignore", "pipe", "inherit"] });
  const lines = createInterface({ input: child.stdout });
  const found: Record<string, string> = {};
  await new Promise<void>((done, fail) => {
    child.once("exit", (code) => fail(new Error(`the stand-in exited with ${code}`)));
    lines.on("line", (line) => {
      const match = /^stand-in: (origin|control|demo sign-in) (.*)$/.exec(line);
      if (match?.[1] && match[2]) found[match[1]] = match[2];
      if (found["demo sign-in"]) done();
    });
  });
  const [username = "", password = ""] = (found["demo sign-in"] ?? "").split(" / ");
  const controlOrigin = found.control ?? "";
  return {
    origin: found.origin ?? "",
    controlOrigin,
    signIn: { username, password },
    async control(path, body = {}) {
      const response = await fetch(`${controlOrigin}${path}`, { method: "POST", headers: { "content-type": "application/json" }, body: JSON.stringify(body) });
      if (!response.ok) throw new Error(`control ${path} answered ${response.status}`);
      return response.status === 204 ? null : response.json();
    },
    stop: () =>
      new Promise((done) => {
        if (child.exitCode !== null) return done();
        child.once("exit", () => done());
        child.kill("SIGTERM");
      }),
  };
}
