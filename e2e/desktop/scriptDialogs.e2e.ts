import { afterAll, beforeAll, expect, test } from "vitest";
import { automationBinary } from "../support/paths.js";
import { DriverSession, until } from "../support/webdriver.js";
import { listWindows, pressKey, waitForWindow } from "../support/x11.js";

// A page's confirm shows as the application's own dialog, titled with its name, and the page
// gets the user's answer.
let session: DriverSession;

beforeAll(async () => {
  expect(process.env.DISPLAY, "run under scripts/with-session").toBeTruthy();
  session = await DriverSession.start(automationBinary);
  await session.pageReady();
});

afterAll(async () => {
  await session?.close();
});

test("confirm opens a dialog titled Zarim, and Return answers it with OK", async () => {
  await waitForWindow("Zarim");
  const before = new Set(listWindows().map((w) => w.id));
  await session.execute(`setTimeout(() => { window.confirmed = confirm("Discard the draft?"); }, 0); return true;`);
  let dialog = "";
  await until(async () => {
    dialog = listWindows().find((w) => w.title === "Zarim" && !before.has(w.id))?.id ?? "";
    return dialog !== "";
  }, "the dialog window");
  await new Promise((r) => setTimeout(r, 500));
  await pressKey(dialog, 36);
  await until(async () => !listWindows().some((w) => w.id === dialog), "the dialog to close");
  await until(async () => (await session.execute("return window.confirmed")) === true, "the page's answer");
});
