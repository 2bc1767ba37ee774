import { spawn } from "node:child_process";
import { beforeAll, expect, test } from "vitest";
import { hostWalk } from "../support/desktopSignIn.js";
import { automationBinary } from "../support/paths.js";
import { DriverSession, until } from "../support/webdriver.js";
import { answerDialog, listWindows, pressKey, waitForDialog, waitForWindow, windowIds } from "../support/x11.js";

// The running host as the user meets it: a page's confirm is the application's own dialog, and
// a second start in the same session hands over to this one and ends.
const walk = hostWalk();

beforeAll(async () => (await walk.open()).pageReady());

test("confirm opens a dialog titled Zarim, and Return answers it with OK", async () => {
  await waitForWindow("Zarim");
  const before = windowIds();
  await walk.session.execute(`setTimeout(() => { window.confirmed = confirm("Discard the draft?"); }, 0); return true;`);
  const dialog = (await waitForDialog("Zarim", before)).id;
  await answerDialog(dialog, () => pressKey(dialog, 36));
  await until(async () => (await walk.session.execute("return window.confirmed")) === true, "the page's answer");
});

test("a second start exits with 0 and opens no window of its own", async () => {
  const before = listWindows().filter((w) => w.title === "Zarim").length;
  const second = spawn(automationBinary, [], { stdio: "ignore" });
  const code = await new Promise<number | null>((resolve) => {
    const timer = setTimeout(() => {
      second.kill("SIGKILL");
      resolve(null);
    }, 20_000);
    second.once("exit", (exitCode) => {
      clearTimeout(timer);
      resolve(exitCode);
    });
  });
  expect(code).toBe(0);
  expect(listWindows().filter((w) => w.title === "Zarim").length).toBe(before);
  expect(await walk.session.invoke("plugin:window|get_all_windows")).toEqual({ ok: true, value: ["main"] });
});

// The driver waits for a host that has ended without end; the start names it at once instead, also
// when it lived for a moment only.
test.each([
  ["a second host, which hands over to this one", automationBinary],
  ["a program that ends at once", "/bin/true"],
])("a session start fails at once when its program ends first: %s", async (_, binary) => {
  const begun = Date.now();
  await expect(DriverSession.start(binary)).rejects.toThrow(/exited before the session started/);
  expect(Date.now() - begun).toBeLessThan(15_000);
  expect(await walk.session.invoke("plugin:window|get_all_windows")).toEqual({ ok: true, value: ["main"] });
});
