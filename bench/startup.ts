// Start-up to the painted sign-in form, driven through WebKitWebDriver, interleaved in rounds:
// the host against a bare web view serving the same front-end on the same scheme, and against the
// same bare web view showing the minimal React page. Each page sets the same performance mark
// once its form is painted; a run's figure is the time from asking the driver for a session (which
// starts the program) to that mark.
//   npx tsx bench/startup.ts HOST BARE_WEBVIEW DIST MINIMAL_DIST [--smoke]   (under scripts/with-session)
import { execFileSync, spawn } from "node:child_process";
import { performance } from "node:perf_hooks";
import { forgetKeptSessions } from "../e2e/support/keptSessions.js";
import { freePort, request as call } from "../e2e/support/webdriver.js";
import { SIGN_IN_PAINTED } from "../frontend/core/startupMark.js";
import { report } from "./figures.js";

const args = process.argv.slice(2).filter((arg) => arg !== "--smoke");
const smoke = process.argv.includes("--smoke");
const [host, bare, dist, minimal] = args;
if (!host || !bare || !dist || !minimal) {
  console.error("usage: startup.ts HOST BARE_WEBVIEW DIST MINIMAL_DIST [--smoke]");
  process.exit(2);
}
const ROUNDS = smoke ? 1 : 9;

const variants = {
  host: { binary: host, args: [] as string[] },
  bare: { binary: bare, args: [dist] },
  minimal: { binary: bare, args: [minimal] },
};
type Variant = keyof typeof variants;

const now = () => performance.timeOrigin + performance.now();
const pause = (ms: number) => new Promise((resolve) => setTimeout(resolve, ms));

const port = await freePort();
const root = `http://127.0.0.1:${port}`;
const driver = spawn("/usr/bin/WebKitWebDriver", [`--port=${port}`], { stdio: "ignore" });

// Ends whatever the driver started, so that no window outlives its round.
function endBrowsers(): void {
  try {
    execFileSync("pkill", ["-KILL", "-P", String(driver.pid)]);
  } catch {
    // nothing left
  }
}

async function startUp(variant: Variant): Promise<number> {
  const { binary, args: programArgs } = variants[variant];
  // The host opens on the form only without a kept session: one an earlier benchmark of the same
  // keyring left goes first.
  forgetKeptSessions();
  const asked = now();
  const { sessionId } = (await call(`${root}/session`, "POST", {
    capabilities: { alwaysMatch: { "webkitgtk:browserOptions": { binary, args: programArgs } } },
  })) as { sessionId: string };
  const session = `${root}/session/${sessionId}`;
  try {
    const deadline = Date.now() + 30_000;
    for (;;) {
      const painted = (await call(`${session}/execute/sync`, "POST", {
        script: `const mark = performance.getEntriesByName(arguments[0])[0];
                 return mark ? performance.timeOrigin + mark.startTime : null;`,
        args: [SIGN_IN_PAINTED],
      })) as number | null;
      if (painted !== null) return painted - asked;
      if (Date.now() > deadline) throw new Error(`${variant}: the sign-in form was not painted within 30 s`);
      await pause(10);
    }
  } finally {
    await call(session, "DELETE").catch(() => undefined);
    endBrowsers();
    await pause(300);
  }
}

try {
  for (let deadline = Date.now() + 15_000; ; await pause(100)) {
    if (await fetch(`${root}/status`).then((r) => r.ok, () => false)) break;
    if (Date.now() > deadline) throw new Error("WebKitWebDriver did not start");
  }
  const times: Record<Variant, number[]> = { host: [], bare: [], minimal: [] };
  // One unmeasured round warms the disk cache and the driver.
  const order: Variant[] = ["host", "bare", "minimal"];
  if (!smoke) for (const variant of order) await startUp(variant);
  for (let round = 0; round < ROUNDS; round++) {
    // Each round starts with a different program, so none is always first after a pause.
    for (let i = 0; i < order.length; i++) {
      const variant = order[(round + i) % order.length] as Variant;
      times[variant].push(await startUp(variant));
    }
  }
  report("start-up to the painted sign-in form: host / bare web view, same front-end", times.host, times.bare, "ms");
  report("start-up to the painted sign-in form: host / minimal React page", times.host, times.minimal, "ms");
} finally {
  endBrowsers();
  driver.kill("SIGKILL");
}
