import type { Page } from "playwright-core";
import { expect, test } from "vitest";
import { useFrontendStack } from "../support/frontendDev.js";

const stack = useFrontendStack();

// Page scripts are sent as text, so that the test runner leaves their module imports alone.
const importBus = 'const bus = await import("/core/windows/index.ts");';

function listenInPage(page: Page): Promise<void> {
  return page.evaluate(`(async () => {
    ${importBus}
    window.__heard = [];
    bus.onPanelMessage((message) => window.__heard.push(message));
    await new Promise((resolve) => setTimeout(resolve, 100));
  })()`);
}

const heard = (page: Page) => page.evaluate("window.__heard");

test("two tabs of the same page exchange work-changed over the broadcast channel, and neither hears itself", async () => {
  const context = await stack.browser.newContext({ ignoreHTTPSErrors: true });
  const [first, second] = await Promise.all([context.newPage(), context.newPage()]);
  for (const page of [first, second]) {
    await page.goto(stack.frontend.url);
    await listenInPage(page);
  }
  await first.evaluate(`(async () => {
    ${importBus}
    bus.postPanelMessage({ kind: "work-changed" });
  })()`);
  await expect.poll(() => heard(second)).toEqual([{ kind: "work-changed" }]);
  expect(await heard(first)).toEqual([]);
  await context.close();
});
