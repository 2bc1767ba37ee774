import { afterAll, expect, test } from "vitest";
import { desktopWalk } from "../support/desktopSignIn.js";
import { hostileMail, startTracker, type Tracker } from "../support/tracker.js";
import { until, type DriverSession } from "../support/webdriver.js";

// The host's web view: a blocked sender's mail loads nothing from a loopback tracker until the
// user lets its images through.
const subject = "Tracked newsletter";
let tracker: Tracker;

const walk = desktopWalk({
  async prepare(standin) {
    tracker = await startTracker();
    await standin.control("/messages/deliver", { subject, fromAddress: "news@tracker.example", bodyHtml: hostileMail(tracker.origin), remoteContentBlocked: true });
  },
});

afterAll(() => tracker?.close());

const clickText = (driver: DriverSession, selector: string, text: string) =>
  driver.execute("[...document.querySelectorAll(arguments[0])].find((e) => e.textContent.includes(arguments[1])).click()", [selector, text]);

test("a blocked mail reaches no tracker until Show once, then its images load", async () => {
  const driver = await walk.openSignedIn();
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
