import { mkdirSync } from "node:fs";
import { afterAll, beforeAll, expect } from "vitest";
import { artifactsDir, automationBinary } from "./paths.js";
import { startStandinProcess, type StandinProcess } from "./standin.js";
import { DriverSession, endDrivers } from "./webdriver.js";

// The desktop walks: the host under the automation driver, mostly against the stand-in, signed in.

// Resolves with the first of the selectors present on the host's page.
export const firstOf = (driver: DriverSession, selectors: string[]) =>
  driver.executeAsync<string>(
    `const [selectors, done] = arguments;
     const look = () => { const hit = selectors.find((s) => document.querySelector(s)); hit ? done(hit) : setTimeout(look, 100); };
     look();`,
    [selectors],
  );

// Fills the sign-in form the way typing does (React reads input events) and sends it.
export async function submitSignIn(driver: DriverSession, username: string, password: string): Promise<void> {
  await driver.execute(
    `const [username, password] = arguments;
     const set = (input, value) => {
       Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value").set.call(input, value);
       input.dispatchEvent(new Event("input", { bubbles: true }));
     };
     set(document.querySelector("form input:not([type=password])"), username);
     set(document.querySelector("form input[type=password]"), password);
     document.querySelector("form button[type=submit]").click();`,
    [username, password],
  );
}

/** Signs the stand-in's demo login in, unless a session kept from an earlier run opens signed in. */
export async function signedInWorkspace(driver: DriverSession, username: string, password: string): Promise<void> {
  if ((await firstOf(driver, [".workspace-pane", "form input[type=password]"])) === ".workspace-pane") return;
  // The form is drawn before the session check behind it has settled; a sign-in sent at once can be lost.
  await new Promise((r) => setTimeout(r, 500));
  await submitSignIn(driver, username, password);
  await firstOf(driver, [".workspace-pane"]);
}

/** Clicks the first element of the selector whose text starts with `text`, once it is there; false after 15 s. */
export const pressByText = (driver: DriverSession, selector: string, text: string) =>
  driver.executeAsync<boolean>(
    `const [selector, text, done] = arguments;
     const started = Date.now();
     const look = () => {
       const hit = [...document.querySelectorAll(selector)].find((el) => el.textContent.trim().startsWith(text));
       if (hit) { hit.click(); done(true); } else if (Date.now() - started > 15000) done(false); else setTimeout(look, 100);
     };
     look();`,
    [selector, text],
  );

/** How the driver runs the host: inside a launcher command, with its environment. */
type Launcher = Parameters<typeof DriverSession.start>[1];

/** The host a walk drives: opened by its set-up or its tests, closed after the file's last test. */
export interface HostWalk {
  /** The host opened last; a test that reads it before one is open fails. */
  readonly session: DriverSession;
  /** Starts the host, closing the one this walk opened before. */
  open(launcher?: Launcher): Promise<DriverSession>;
  /** Closes the open host, if there is one, and ends any host whose start did not answer. */
  close(): Promise<void>;
}

/** A walk against the stand-in on the port the host was built for (scripts/build). */
export interface DesktopWalk extends HostWalk {
  readonly standin: StandinProcess;
  /** Opens the host on the signed-in mail screen, past the activity notice. */
  openSignedIn(launcher?: Launcher): Promise<DriverSession>;
}

function hostHolder(): HostWalk {
  let current: DriverSession | undefined;
  const host: HostWalk = {
    get session() {
      if (!current) throw new Error("no host is open");
      return current;
    },
    async open(launcher) {
      await host.close();
      current = await DriverSession.start(automationBinary, launcher);
      return current;
    },
    async close() {
      const closing = current;
      current = undefined;
      await closing?.close();
      await endDrivers();
    },
  };
  return host;
}

function needDisplay(): void {
  expect(process.env.DISPLAY, "run under scripts/with-session").toBeTruthy();
  mkdirSync(artifactsDir, { recursive: true });
}

/** The file's walk of the host alone; the host it opened last is closed after its tests. */
export function hostWalk(): HostWalk {
  const host = hostHolder();
  beforeAll(needDisplay);
  afterAll(() => host.close());
  return host;
}

/**
 * The file's walk against a stand-in of its own: `prepare` readies the stand-in before any host
 * opens, and with `signedIn` the host opens signed in before the tests. After them the host
 * closes, then the stand-in stops.
 */
export function desktopWalk(options: { prepare?: (standin: StandinProcess) => Promise<unknown>; signedIn?: boolean } = {}): DesktopWalk {
  const host = hostHolder();
  let started: StandinProcess | undefined;
  const walk: DesktopWalk = {
    get session() {
      return host.session;
    },
    get standin() {
      if (!started) throw new Error("the stand-in has not started");
      return started;
    },
    open: (launcher) => host.open(launcher),
    close: () => host.close(),
    async openSignedIn(launcher) {
      const driver = await host.open(launcher);
      await signedInWorkspace(driver, walk.standin.signIn.username, walk.standin.signIn.password);
      await firstOf(driver, [".app-frame .sidebar"]);
      // The notice comes once the session has settled, on each fresh stand-in.
      await pressByText(driver, "button", "I have read this");
      return driver;
    },
  };
  beforeAll(async () => {
    needDisplay();
    started = await startStandinProcess({ port: Number(process.env.ZARIM_STANDIN_PORT ?? 8443) });
    await options.prepare?.(started);
    if (options.signedIn) await walk.openSignedIn();
  });
  afterAll(async () => {
    await host.close();
    await started?.stop();
  });
  return walk;
}
