import { afterAll, beforeAll, expect, test } from "vitest";
import { firstOf, submitSignIn } from "../support/desktopSignIn.js";
import { automationBinary } from "../support/paths.js";
import { startStandinProcess, type StandinProcess } from "../support/standin.js";
import { DriverSession } from "../support/webdriver.js";

// Two real windows of the host, each running the front-end: the details panel leaves the main
// window, follows its selection over the window bus, and docks again.
const port = Number(process.env.ZARIM_STANDIN_PORT ?? 8443);
let standin: StandinProcess;
let session: DriverSession | undefined;

beforeAll(async () => {
  expect(process.env.DISPLAY, "run under scripts/with-session").toBeTruthy();
  standin = await startStandinProcess({ port });
});

afterAll(async () => {
  await session?.close();
  await standin?.stop();
});

const until = async (check: () => Promise<boolean>, what: string): Promise<void> => {
  const deadline = Date.now() + 20_000;
  while (!(await check())) {
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 150));
  }
};

const click = (driver: DriverSession, selector: string) =>
  driver.execute("document.querySelector(arguments[0]).click()", [selector]);
const text = (driver: DriverSession, selector: string) =>
  driver.execute<string | null>("return document.querySelector(arguments[0])?.textContent ?? null", [selector]);

test("the detached panel shows the main window's selection, and docking brings the rail back", async () => {
  const driver = await DriverSession.start(automationBinary);
  session = driver;
  if ((await firstOf(session, [".app-frame", "form input[type=password]"])) !== ".app-frame")
    await submitSignIn(session, standin.signIn.username, standin.signIn.password);
  await firstOf(session, [".app-frame .sidebar"]);
  await session.execute(
    "[...document.querySelectorAll('.sidebar *')].find((e) => e.textContent === 'All inboxes')?.click()",
  );
  await firstOf(session, [".message-row"]);
  await click(session, ".message-row");
  await firstOf(session, [".read-header h1", ".pane-context .context-detach"]);
  const subject = (await text(session, ".read-header h1"))?.trim() ?? "";
  expect(subject).not.toBe("");

  const main = await session.windowHandle();
  await click(session, ".pane-context .context-detach");
  let panel = "";
  await until(async () => {
    panel = (await driver.windowHandles()).find((h) => h !== main) ?? "";
    return panel !== "";
  }, "the panel window");
  await until(async () => (await driver.execute("return !!document.querySelector('.app-frame .shell-panes.no-rail')")) === true, "the rail to leave");

  // The panel says hello; main answers with its selection, which the panel then opens.
  await session.switchTo(panel);
  await until(async () => (await text(driver, ".detached-subject"))?.trim() === subject, "the selection in the panel");
  expect(await text(session, ".detached-title")).toBe("Assistant");

  await click(session, ".detached-dock");
  await session.switchTo(main);
  await until(async () => (await driver.windowHandles()).length === 1, "the panel window to close");
  await until(async () => (await driver.execute("return !!document.querySelector('.shell-panes:not(.no-rail) .pane-context')")) === true, "the rail back");
});
