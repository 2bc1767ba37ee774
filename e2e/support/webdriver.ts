import { execFileSync, spawn, type ChildProcess } from "node:child_process";
import { createServer } from "node:net";

// A minimal W3C WebDriver client for WebKitWebDriver driving the host's automation build.

export async function freePort(): Promise<number> {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.once("error", reject);
    server.listen(0, "127.0.0.1", () => {
      const address = server.address();
      const port = typeof address === "object" && address ? address.port : 0;
      server.close(() => resolve(port));
    });
  });
}

interface WireAnswer {
  value: unknown;
}

export interface Rect {
  x: number;
  y: number;
  width: number;
  height: number;
}

export class DriverSession {
  private constructor(
    private readonly base: string,
    private readonly driver: ChildProcess,
    private readonly ownGroup = false,
  ) {}

  /**
   * Starts the driver, and through it the host. With a launcher, the driver (and so the host)
   * runs inside that command, in a process group of its own that `close` ends whole.
   */
  static async start(
    binary: string,
    launcher?: { command: string[]; env: NodeJS.ProcessEnv },
    browser: { args?: string[]; acceptInsecureCerts?: boolean } = {},
  ): Promise<DriverSession> {
    const port = await freePort();
    const driverCommand = ["/usr/bin/WebKitWebDriver", `--port=${port}`];
    const [program = "", ...args] = launcher ? [...launcher.command, ...driverCommand] : driverCommand;
    const driver = spawn(program, args, { stdio: "ignore", ...(launcher ? { env: launcher.env, detached: true } : {}) });
    const root = `http://127.0.0.1:${port}`;
    const deadline = Date.now() + 15_000;
    for (;;) {
      try {
        const status = await fetch(`${root}/status`);
        if (status.ok) break;
      } catch {
        // not listening yet
      }
      if (Date.now() > deadline) throw new Error("WebKitWebDriver did not start");
      await new Promise((r) => setTimeout(r, 100));
    }
    const created = await request(`${root}/session`, "POST", {
      capabilities: {
        alwaysMatch: {
          "webkitgtk:browserOptions": { binary, args: browser.args ?? [] },
          ...(browser.acceptInsecureCerts ? { acceptInsecureCerts: true } : {}),
        },
      },
    });
    const { sessionId } = created as { sessionId: string };
    return new DriverSession(`${root}/session/${sessionId}`, driver, launcher !== undefined);
  }

  // Runs `script` (a function body) in the page; it calls `arguments[arguments.length - 1]`
  // with its result.
  async executeAsync<T>(script: string, args: unknown[] = []): Promise<T> {
    return (await request(`${this.base}/execute/async`, "POST", { script, args })) as T;
  }

  async execute<T>(script: string, args: unknown[] = []): Promise<T> {
    return (await request(`${this.base}/execute/sync`, "POST", { script, args })) as T;
  }

  // Calls window.__ZARIM_IPC__.invoke in the page: the answer, or the rejection's text.
  async invoke(cmd: string, args: unknown = {}): Promise<{ ok: boolean; value: unknown }> {
    return this.executeAsync(
      `const done = arguments[2];
       window.__ZARIM_IPC__.invoke(arguments[0], arguments[1]).then(
         (value) => done({ ok: true, value }), (value) => done({ ok: false, value }));`,
      [cmd, args],
    );
  }

  /** Waits until the front-end has rendered into its root. */
  async pageReady(): Promise<void> {
    await this.executeAsync(
      `const done = arguments[0];
       const ready = () => document.querySelector("#root > *") ? done() : setTimeout(ready, 50);
       ready();`,
    );
  }

  async windowHandles(): Promise<string[]> {
    return (await request(`${this.base}/window/handles`, "GET")) as string[];
  }

  async switchTo(handle: string): Promise<void> {
    await request(`${this.base}/window`, "POST", { handle });
  }

  async windowHandle(): Promise<string> {
    return (await request(`${this.base}/window`, "GET")) as string;
  }

  /** Waits for a window besides the one of handle `known`, and answers its handle. */
  async otherWindow(known: string, what: string): Promise<string> {
    let other = "";
    await until(async () => {
      other = (await this.windowHandles()).find((h) => h !== known) ?? "";
      return other !== "";
    }, what);
    return other;
  }

  // A double click of the left button at (x, y) of the page's viewport.
  async doubleClick(x: number, y: number): Promise<void> {
    const press = [
      { type: "pointerDown", button: 0 },
      { type: "pointerUp", button: 0 },
    ];
    await request(`${this.base}/actions`, "POST", {
      actions: [
        {
          type: "pointer",
          id: "mouse",
          parameters: { pointerType: "mouse" },
          actions: [{ type: "pointerMove", x, y, origin: "viewport", duration: 0 }, ...press, ...press],
        },
      ],
    });
  }

  async rect(): Promise<Rect> {
    return (await request(`${this.base}/window/rect`, "GET")) as Rect;
  }

  async setRect(rect: Partial<Rect>): Promise<Rect> {
    return (await request(`${this.base}/window/rect`, "POST", rect)) as Rect;
  }

  /** The page's viewport as PNG bytes. */
  async screenshot(): Promise<Buffer> {
    return Buffer.from((await request(`${this.base}/screenshot`, "GET")) as string, "base64");
  }

  async navigate(url: string): Promise<void> {
    await request(`${this.base}/url`, "POST", { url });
  }

  async url(): Promise<string> {
    return (await request(`${this.base}/url`, "GET")) as string;
  }

  // Closes the host's windows (it ends with its last one), then the session and the driver.
  async close(): Promise<void> {
    try {
      await this.execute(
        `const ipc = window.__ZARIM_IPC__;
         ipc.invoke("plugin:window|get_all_windows")
           .then((labels) => [...labels.filter((l) => l !== "main"), "main"]
             .forEach((label) => ipc.invoke("plugin:window|close", { label })));
         return true;`,
      );
      await request(this.base, "DELETE", undefined, 5_000);
    } catch {
      // the host may already be gone
    } finally {
      // Whatever the driver started must not outlive the test.
      if (this.ownGroup && this.driver.pid !== undefined) {
        await endGroup(this.driver.pid);
      } else if (this.driver.pid !== undefined) {
        try {
          execFileSync("pkill", ["-KILL", "-P", String(this.driver.pid)]);
        } catch {
          // no child left
        }
      }
      this.driver.kill("SIGKILL");
    }
  }
}

/** Polls `check` every 150 ms until it holds; fails after 20 s, naming `what`. */
export async function until(check: () => Promise<boolean>, what: string): Promise<void> {
  const deadline = Date.now() + 20_000;
  while (!(await check())) {
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 150));
  }
}

/** Asks a process group to end, as Ctrl+C would, and kills what is left of it after a while. */
async function endGroup(pid: number): Promise<void> {
  const send = (signal: NodeJS.Signals | 0) => {
    try {
      process.kill(-pid, signal);
      return true;
    } catch {
      return false;
    }
  };
  if (!send("SIGTERM")) return;
  const deadline = Date.now() + 5_000;
  while (Date.now() < deadline && send(0)) await new Promise((r) => setTimeout(r, 100));
  send("SIGKILL");
}

/** One W3C WebDriver command: its answer's value, or an error naming the command. */
export async function request(url: string, method: string, body?: unknown, timeoutMs = 30_000): Promise<unknown> {
  const init: RequestInit = {
    method,
    headers: { "content-type": "application/json" },
    signal: AbortSignal.timeout(timeoutMs),
  };
  if (body !== undefined) init.body = JSON.stringify(body);
  const response = await fetch(url, init);
  const answer = (await response.json()) as WireAnswer;
  if (!response.ok) throw new Error(`${method} ${url}: ${JSON.stringify(answer.value)}`);
  return answer.value;
}
