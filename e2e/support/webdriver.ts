import { spawn } from "node:child_process";
import { createServer } from "node:net";
import { basename } from "node:path";
import { criticalsReader } from "./hostCriticals.js";
import { claimReleased } from "./instanceClaim.js";
import { automationBinary, hostBinary } from "./paths.js";
import { groupMembers, groupStates, hasReapedChild, runningPrograms, waitFor } from "./processes.js";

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
    private readonly group: number,
  ) {}

  /**
   * Starts the driver, and through it the host, in a process group of their own that `close` ends
   * whole. With a launcher, the driver (and so the host) runs inside that command. The start fails
   * at once when the driver or the host exits first, and names a host that is alive but has given
   * no session after a minute and a quarter (a cold start on two loaded cores takes seconds); a
   * failed start ends the group and says what the driver and the host last wrote.
   */
  static async start(
    binary: string,
    launcher?: { command: string[]; env: NodeJS.ProcessEnv },
    browser: { args?: string[]; acceptInsecureCerts?: boolean } = {},
  ): Promise<DriverSession> {
    const port = await freePort();
    const driverCommand = ["/usr/bin/WebKitWebDriver", `--port=${port}`];
    const [program = "", ...args] = launcher ? [...launcher.command, ...driverCommand] : driverCommand;
    const driver = spawn(program, args, { stdio: ["ignore", "pipe", "pipe"], detached: true, env: launcher?.env ?? process.env });
    const group = driver.pid;
    if (group === undefined) throw new Error(`${program} did not start`);
    let written = "";
    const keep = (chunk: Buffer) => (written = (written + chunk.toString()).slice(-2_000));
    driver.stdout.on("data", keep);
    driver.stderr.on("data", keep);
    driver.stderr.on("data", criticalsReader());
    startedGroups.add(group);
    const begun = Date.now();
    const watch = new AbortController();
    try {
      const root = `http://127.0.0.1:${port}`;
      const stopped = new Promise<never>((_, fail) =>
        driver.once("exit", (code, signal) => fail(new Error(`the driver exited (${signal ?? code}) before the session started`))),
      );
      stopped.catch(() => undefined);
      await Promise.race([listening(root, watch.signal), stopped]);
      const capabilities = {
        alwaysMatch: {
          "webkitgtk:browserOptions": { binary, args: browser.args ?? [] },
          ...(browser.acceptInsecureCerts ? { acceptInsecureCerts: true } : {}),
        },
      };
      const created = await Promise.race([
        request(`${root}/session`, "POST", { capabilities }, sessionLimitMs, watch.signal),
        stopped,
        hostEnded(group, basename(binary), watch.signal),
      ]);
      const { sessionId } = created as { sessionId: string };
      return new DriverSession(`${root}/session/${sessionId}`, group);
    } catch (failure) {
      watch.abort();
      const hosts = JSON.stringify(groupMembers(group).filter((p) => p.name === basename(binary).slice(0, 15)));
      const ended = await endGroup(group).then(
        () => "",
        (left: unknown) => `; ${String(left)}`,
      );
      throw new Error(
        `the session with ${basename(binary)} did not start after ${Date.now() - begun} ms (hosts in its group then: ${hosts}): ${String(failure)}${ended}; the driver and the host wrote: ${written}`,
        { cause: failure },
      );
    } finally {
      watch.abort();
    }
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

  // Presses the keys in turn where the focus is: each character of `text`, and the WebDriver
  // codes of keys such as Backspace (U+E003); `held` (Control is U+E009) stays down meanwhile.
  async typeKeys(text: string, held?: string): Promise<void> {
    const strokes = [...text].flatMap((value) => [
      { type: "keyDown", value },
      { type: "keyUp", value },
    ]);
    const actions = held ? [{ type: "keyDown", value: held }, ...strokes, { type: "keyUp", value: held }] : strokes;
    await request(`${this.base}/actions`, "POST", { actions: [{ type: "key", id: "keyboard", actions }] });
  }

  async rect(): Promise<Rect> {
    return (await request(`${this.base}/window/rect`, "GET")) as Rect;
  }

  async setRect(rect: Partial<Rect>): Promise<Rect> {
    return (await request(`${this.base}/window/rect`, "POST", rect)) as Rect;
  }

  /**
   * The page's viewport as PNG bytes. The driver takes the picture when the page next draws, which
   * a page at rest does not do until something on it changes (half a minute and more): a
   * transparent pixel changes at every frame until the picture is taken.
   */
  async screenshot(): Promise<Buffer> {
    await this.execute(
      `const pixel = document.createElement("div");
       pixel.id = "webdriver-redraw";
       pixel.style.cssText = "position: fixed; left: 0; top: 0; width: 1px; height: 1px; pointer-events: none; opacity: 1";
       document.documentElement.append(pixel);
       const change = () => {
         if (!pixel.isConnected) return;
         pixel.style.opacity = pixel.style.opacity === "1" ? "0.5" : "1";
         requestAnimationFrame(change);
       };
       requestAnimationFrame(change);
       return true;`,
    );
    try {
      return Buffer.from((await request(`${this.base}/screenshot`, "GET")) as string, "base64");
    } finally {
      await this.execute(`document.getElementById("webdriver-redraw")?.remove(); return true;`);
    }
  }

  /**
   * Sets the page's theme and resolves once the colours' cross-fade is over: every finite
   * animation the change started has finished.
   */
  async showTheme(theme: string): Promise<void> {
    await this.executeAsync(
      `const [theme, done] = arguments;
       document.documentElement.setAttribute("data-theme", theme);
       getComputedStyle(document.body).color;
       const fading = document.getAnimations().filter((a) => a.effect?.getComputedTiming().endTime !== Infinity);
       Promise.all(fading.map((a) => a.finished.catch(() => undefined))).then(() => done());`,
      [theme],
    );
  }

  async navigate(url: string): Promise<void> {
    await request(`${this.base}/url`, "POST", { url });
  }

  async url(): Promise<string> {
    return (await request(`${this.base}/url`, "GET")) as string;
  }

  // Closes the host's windows (it ends with its last one) and the session, then ends the driver's
  // process group and waits until the host's claim is free for the next host.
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
      await endGroup(this.group);
      await claimReleased();
    }
  }
}

/** How long a host that is alive may take to give its session. */
const sessionLimitMs = 75_000;

/** The process groups of the drivers this process started and has not ended yet. */
const startedGroups = new Set<number>();

// Whatever the drivers started must not outlive the test file's process, however that ends.
process.once("exit", () => {
  for (const group of startedGroups) signalGroup(group, "SIGKILL");
});

/**
 * Ends every driver this process started and its host, also those whose start has not answered
 * (a set-up that timed out leaves one), and waits until they are gone.
 */
export async function endDrivers(): Promise<void> {
  if (startedGroups.size === 0) return;
  await Promise.all([...startedGroups].map(endGroup));
  await claimReleased();
}

/** Resolves once the driver answers its status. */
async function listening(root: string, cancelled: AbortSignal): Promise<void> {
  while (!cancelled.aborted) {
    try {
      if ((await fetch(`${root}/status`, { signal: cancelled })).ok) return;
    } catch {
      // not listening yet
    }
    await new Promise((r) => setTimeout(r, 100));
  }
}

/**
 * Rejects once the driver has reaped its one child, the host: a host that handed over to one still
 * holding the claim exits at once, and the driver would wait for it without end. The mark the reaped
 * host leaves in the driver's stat stays, so a host that lived for less than a look apart is not missed.
 */
async function hostEnded(group: number, name: string, cancelled: AbortSignal): Promise<never> {
  const hostReaped = () => {
    const driver = groupMembers(group).find((p) => p.name === "WebKitWebDriver");
    return driver !== undefined && hasReapedChild(driver.pid);
  };
  for (; !cancelled.aborted; await new Promise((r) => setTimeout(r, 100))) {
    if (hostReaped()) {
      const holders = runningPrograms([automationBinary, hostBinary]).map((p) => p.pid);
      throw new Error(`${name} exited before the session started; hosts still running: ${JSON.stringify(holders)}`);
    }
  }
  return new Promise<never>(() => undefined);
}

/** Polls `check` every 150 ms until it holds; fails after 20 s, naming `what`. */
export async function until(check: () => Promise<boolean>, what: string): Promise<void> {
  const deadline = Date.now() + 20_000;
  while (!(await check())) {
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 150));
  }
}

function signalGroup(group: number, signal: NodeJS.Signals): void {
  try {
    process.kill(-group, signal);
  } catch {
    // the group is gone
  }
}

/**
 * Asks a process group to end, as Ctrl+C would, kills what is left of it after a while, and
 * resolves once none of it is alive.
 */
async function endGroup(group: number): Promise<void> {
  const gone = () => groupMembers(group).length === 0;
  signalGroup(group, "SIGTERM");
  if (!(await waitFor(gone, 5_000))) {
    signalGroup(group, "SIGKILL");
    if (!(await waitFor(gone, 10_000))) throw new Error(`processes ${JSON.stringify(groupStates(group))} outlived SIGKILL`);
  }
  startedGroups.delete(group);
}

/**
 * One W3C WebDriver command: its answer's value, or an error naming the command. It fails after
 * `timeoutMs` or once `cancelled` is.
 */
export async function request(url: string, method: string, body?: unknown, timeoutMs = 30_000, cancelled?: AbortSignal): Promise<unknown> {
  const timeout = AbortSignal.timeout(timeoutMs);
  const init: RequestInit = {
    method,
    headers: { "content-type": "application/json" },
    signal: cancelled ? AbortSignal.any([timeout, cancelled]) : timeout,
  };
  if (body !== undefined) init.body = JSON.stringify(body);
  const response = await fetch(url, init);
  const answer = (await response.json()) as WireAnswer;
  if (!response.ok) throw new Error(`${method} ${url}: ${JSON.stringify(answer.value)}`);
  return answer.value;
}
