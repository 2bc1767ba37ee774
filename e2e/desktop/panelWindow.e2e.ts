import { expect, test } from "vitest";
import { desktopWalk, firstOf } from "../support/desktopSignIn.js";
import { until, type DriverSession } from "../support/webdriver.js";

// Two real windows of the host, each running the front-end: the details panel leaves the main
// window, follows its selection over the window bus, and docks again.
const walk = desktopWalk();

const click = (driver: DriverSession, selector: string) =>
  driver.execute("document.querySelector(arguments[0]).click()", [selector]);
const text = (driver: DriverSession, selector: string) =>
  driver.execute<string | null>("return document.querySelector(arguments[0])?.textContent ?? null", [selector]);

test("the detached panel shows the main window's selection, and docking brings the rail back", async () => {
  const session = await walk.openSignedIn();
  await session.execute(
    "[...document.querySelectorAll('.sidebar button')].find((e) => e.textContent === 'All inboxes').click()",
  );
  await firstOf(session, [".message-row"]);
  await click(session, ".message-row");
  await firstOf(session, [".read-header h1", ".pane-context .context-detach"]);
  const subject = (await text(session, ".read-header h1"))?.trim() ?? "";
  expect(subject).not.toBe("");

  const main = await session.windowHandle();
  await click(session, ".pane-context .context-detach");
  const panel = await session.otherWindow(main, "the panel window");
  await until(async () => (await session.execute("return !!document.querySelector('.app-frame .shell-panes.no-rail')")) === true, "the rail to leave");

  // The panel says hello; main answers with its selection, which the panel then opens.
  await session.switchTo(panel);
  await until(async () => (await text(session, ".detached-subject"))?.trim() === subject, "the selection in the panel");
  expect(await text(session, ".detached-title")).toBe("Assistant");

  // The Dock button closes the window the script runs in: press it after the script has answered.
  await session.execute("setTimeout(() => document.querySelector('.detached-dock').click(), 0)");
  await session.switchTo(main);
  await until(async () => (await session.windowHandles()).length === 1, "the panel window to close");
  await until(async () => (await session.execute("return !!document.querySelector('.shell-panes:not(.no-rail) .pane-context')")) === true, "the rail back");
});
