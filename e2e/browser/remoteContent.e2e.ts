import type { Page } from "playwright-core";
import { afterAll, beforeAll, expect, test } from "vitest";
import { openDeliveredMessage, useFrontendStack } from "../support/frontendDev.js";
import { hostileMail, startTracker, type Tracker } from "../support/tracker.js";

// A blocked sender's mail asks for remote addresses in every way it can: the reader's frame
// loads none of them until the user lets the images through.
const stack = useFrontendStack();
let tracker: Tracker;
let page: Page;

beforeAll(async () => {
  tracker = await startTracker();
  const context = await stack.browser.newContext({ ignoreHTTPSErrors: true, viewport: { width: 1440, height: 900 } });
  page = await context.newPage();
});
afterAll(async () => {
  await page?.context().close();
  await tracker?.close();
});

const settle = () => page.waitForTimeout(1_500);

test("a blocked mail reaches no tracker until Show once, then its images load", async () => {
  const subject = "Tracked newsletter";
  stack.standin.controls.deliverMessage({ subject, fromAddress: "news@tracker.example", bodyHtml: hostileMail(tracker.origin), remoteContentBlocked: true });
  await openDeliveredMessage(page, stack, subject);
  const frame = page.frameLocator("iframe.read-html");
  await frame.getByText("Newsletter").waitFor();
  await settle();
  expect(tracker.hits).toEqual([]);

  await page.getByRole("button", { name: "Show once" }).click();
  await frame.getByText("Newsletter").waitFor();
  await expect.poll(() => tracker.hits, { timeout: 10_000 }).toContain("/sheet");
});
