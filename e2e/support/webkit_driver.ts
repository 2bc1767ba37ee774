import { spawn, type ChildProcess } from "node:child_process";
import { createServer } from "node:net";

// A WebDriver session on the desktop host, driven through WebKitWebDriver: the driver starts
// the host binary and the session controls the host's "main" window.
export interface DesktopSession {
  // Runs `script` as a function body in the main window's page and gives its (awaited) result.
  execute<T>(script: string, ...args: unknown[]): Promise<T>;
  // Ends the session; the driver ends the host with it.
  end(): Promise<void>;
}

async function freePort(): Promise<number> {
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

async function sleep(ms: number): Promise<void> {
  await new Promise((r) => setTimeout(r, ms));
}

interface WireAnswer {
  value: unknown;
}

async function request(url: string, method: string, body?: unknown): Promise<unknown> {
  const response = await fetch(url, {
    method,
    headers: { "content-type": "application/json" },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  const answer = (await response.json()) as WireAnswer;
  if (!response.ok) throw new Error(`WebDriver ${method} ${url}: ${JSON.stringify(answer.value)}`);
  return answer.value;
}

// A running WebKitWebDriver on a free local port.
export class WebKitDriver {
  private constructor(
    private readonly process: ChildProcess,
    private readonly base: string,
  ) {}

  static async start(): Promise<WebKitDriver> {
    const port = await freePort();
    const child = spawn("WebKitWebDriver", [`--port=${port}`], { stdio: "ignore" });
    const driver = new WebKitDriver(child, `http://127.0.0.1:${port}`);
    const deadline = Date.now() + 10_000;
    for (;;) {
      try {
        await request(`${driver.base}/status`, "GET");
        return driver;
      } catch (error) {
        if (Date.now() > deadline) throw error;
        await sleep(100);
      }
    }
  }

  // Starts `binary` under automation and waits until its main page has the host bridge.
  async open(binary: string): Promise<DesktopSession> {
    const created = (await request(`${this.base}/session`, "POST", {
      capabilities: { alwaysMatch: { "webkitgtk:browserOptions": { binary, args: [] } } },
    })) as { sessionId: string };
    const session = `${this.base}/session/${created.sessionId}`;
    const execute = async <T>(script: string, ...args: unknown[]): Promise<T> =>
      (await request(`${session}/execute/sync`, "POST", { script, args })) as T;
    const deadline = Date.now() + 20_000;
    while (!(await execute<boolean>("return typeof window.__ZARIM_IPC__ === 'object';"))) {
      if (Date.now() > deadline) throw new Error("the main page never got the host bridge");
      await sleep(100);
    }
    return {
      execute,
      end: async () => {
        await request(session, "DELETE");
      },
    };
  }

  stop(): void {
    this.process.kill("SIGKILL");
  }

  get pid(): number | undefined {
    return this.process.pid;
  }
}
