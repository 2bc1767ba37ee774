import { afterAll, beforeAll, expect, test } from "vitest";
import { firstOf, submitSignIn } from "../support/desktopSignIn.js";
import { automationBinary } from "../support/paths.js";
import { startStandinProcess, type StandinProcess } from "../support/standin.js";
import { hostileMail, startTracker, type Tracker } from "../support/tracker.js";
import { DriverSession } from "../support/webdriver.js";

// The host's web view: a blocked sender's mail loads nothing from a loopback tracker until the
// user lets its images through.
const port = Number(process.env.ZARIM_STANDIN_PORT ?? 8443);
const subject = "Tracked newsletter";
let standin: StandinProcess;
let tracker: Tracker;
let session: DriverSession | undefined;

beforeAll(async () => {
  expect(process.env.DISPLAY, "run under scripts/with-session").toBeTruthy();
  standin = await startStandinProcess({ port });
  tracker = await startTracker();
  await standin.control("/messages/deliver", { subject, fromAddress: "news@tracker.example", bodyHtml: hostileMail(tracker.origin), remoteContentBlocked: true });
});

afterAll(async () => {
  await session?.close();
  await tracker?.close();
  await standin?.stop();
});

const until = async (check: () => Promise<boolean>, what: string): Promise<void> => {
  const deadline = Date.now() + 20_000;
  while (!(await check())) {
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 150));
  }
};

const clickText = (driver: DriverSession, selector: string, text: string) =>
  driver.execute("[...document.querySelectorAll(arguments[0])].find((e) => e.textContent.includes(arguments[1])).click()", [selector, text]);

test("a blocked mail reaches no tracker until Show once, then its images load", async () => {
  const driver = await DriverSession.start(automationBinary);
  session = driver;
  if ((await firstOf(driver, [".app-frame", "form input[type=password]"])) !== ".app-frame")
    await submitSignIn(driver, standin.signIn.username, standin.signIn.password);
  await firstOf(driver, [".app-frame .sidebar"]);
  await clickText(driver, ".sidebar button", "All inboxes");
  await until(async () => (await driver.execute<boolean>("return [...document.querySelectorAll('.message-row')].some((r) => r.textContent.includes(arguments[0]))", [subject])), "the delivered row");
  await clickText(driver, ".message-row", subject);
  const frameText = "return document.querySelector('iframe.read-html')?.contentDocument?.body?.textContent ?? ''";
  await until(async () => (await driver.execute<string>(frameText)).includes("Newsletter"), "the mail in its frame");
  await new Promise((r) => setTimeout(r, 1_500));
  expect(tracker.hits).toEqual([]);

  await clickText(driver, ".notice-bar button", "Show once");
  await until(async () => tracker.hits.includes("/sheet"), "the images after Show once");
});
