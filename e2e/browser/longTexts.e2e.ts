import { mkdirSync } from "node:fs";
import { resolve } from "node:path";
import type { Locator, Page } from "playwright-core";
import { afterAll, beforeAll, expect, test } from "vitest";
import { business, entry, signedIn } from "../support/businessPages.js";
import { useFrontendStack } from "../support/frontendDev.js";
import { layoutFaults } from "../support/layoutFaults.js";
import { fillTextsToLimits } from "../../standin/src/testing/longTexts.js";
import { frames, transitionsDone } from "../support/pageFrames.js";
import { businessScope, pageFileName, settled, walkBusiness, walkSheet, type PagePath } from "../support/pageWalk.js";
import { artifactsDir } from "../support/paths.js";

// Every screen and dialog with each displayed text at its longest (unbroken, spaced,
// right-to-left and combining letters) and the largest amounts, at 1280 × 800, at 1920 × 1080 and
// at 150 % zoom in 1280 × 800, kept as screenshots in both themes. A screen fails when a text runs
// out of its box or the window, a one-line element wraps, a cut text has no title, a control
// leaves the window or its dialog, or a control lies under another.
const stack = useFrontendStack();
const shotsDir = resolve(artifactsDir, "long-texts");
const layouts = [
  { width: 1280, height: 800, zoom: 1 },
  { width: 1920, height: 1080, zoom: 1 },
  { width: 1280, height: 800, zoom: 1.5 },
] as const;
const errors: string[] = [];
const faults: string[] = [];
let page: Page;

beforeAll(async () => {
  fillTextsToLimits(stack.standin.state, "lhf");
  mkdirSync(shotsDir, { recursive: true });
  page = await signedIn(stack, "lhf-mira", errors);
  await page.emulateMedia({ reducedMotion: "reduce" });
});
afterAll(() => page?.context().close());

const zoomTo = (factor: number) => page.evaluate(`import("/core/appearance/zoom.ts").then((zoom) => zoom.applyZoom(${factor}))`);

/** The screen now shown in each layout: its faults noted, photographed in both themes at 1280 and in the light one otherwise. */
async function look(name: string, scope = "body") {
  for (const { width, height, zoom } of layouts) {
    await page.setViewportSize({ width, height });
    await zoomTo(zoom);
    await frames(page, 3);
    const layout = `${width}${zoom === 1 ? "" : `-${zoom * 100}`}`;
    for (const fault of await layoutFaults(page, scope)) faults.push(`${name} at ${layout}: ${fault}`);
    await page.screenshot({ path: resolve(shotsDir, `${name}-${layout}-light.png`) });
    if (width === 1280 && zoom === 1) {
      await page.evaluate(() => document.documentElement.setAttribute("data-theme", "dark"));
      await transitionsDone(page);
      await page.screenshot({ path: resolve(shotsDir, `${name}-${layout}-dark.png`) });
      await page.evaluate(() => document.documentElement.setAttribute("data-theme", "light"));
    }
  }
  await zoomTo(1);
  await page.setViewportSize({ width: 1280, height: 800 });
  await frames(page, 2);
}

/** Opens a dialog with `open`, looks at it in each layout and closes it with its close button. */
async function lookAtDialog(name: string, open: () => Promise<unknown>, dialog: Locator) {
  await open();
  await dialog.waitFor();
  await look(name, ".modal-backdrop, .drawer-backdrop");
  await dialog.getByRole("button", { name: "Close" }).first().click();
  const discard = page.getByRole("button", { name: "Discard" });
  if (await discard.isVisible()) await discard.click();
  await dialog.waitFor({ state: "detached" });
}

const noFaults = () => {
  expect(faults.splice(0)).toEqual([]);
  expect(errors).toEqual([]);
};

test("the mail workspace: home, the list and reader, the bulk bar at the list's own width, the outbox and the notices", { timeout: 300_000 }, async () => {
  await look("home");
  await page.getByText("All inboxes", { exact: true }).first().click();
  const rows = page.locator(".message-row");
  await rows.first().click();
  await page.locator(".reader h1, .reader h2").first().waitFor();
  await look("mail-reader");
  // The bar of a ticked row, in the shipped list at the width it opens with.
  await page.locator(".row-select input").first().check();
  await page.locator(".bulk-bar").waitFor();
  await look("mail-bulk-bar");
  await page.locator(".bulk-bar .bulk-clear").click();
  await page.getByText("Outbox", { exact: true }).first().click();
  await page.locator(".outbox").waitFor();
  await look("outbox");

  // Notices: each shows its close button where the mouse can reach it, however long its word.
  await page.evaluate(`import("/core/notices/noticeStore.ts").then(({ useNoticeStore }) => {
    useNoticeStore.getState().push("x".repeat(300));
    useNoticeStore.getState().push("Zarim could not reach the server. Your work is safe; it will retry.", "warn");
  })`);
  await look("notices", ".notice-stack");
  const dismiss = page.locator(".notice-stack").getByRole("button", { name: "Dismiss" });
  for (const button of await dismiss.all()) expect(await button.boundingBox()).toMatchObject({ width: expect.any(Number) as number });
  await dismiss.first().click({ timeout: 5_000 });
  await dismiss.first().click({ timeout: 5_000 });
  await page.locator(".notice-stack").waitFor({ state: "detached" });
  noFaults();
});

test("the dialogs: the command palette, compose, connecting a mailbox and a new payable", { timeout: 300_000 }, async () => {
  await page.keyboard.press("Control+K");
  await page.getByRole("dialog", { name: "Command palette" }).waitFor();
  await look("command-palette", ".modal-backdrop");
  // The mailboxes' rows, their names at their longest.
  await page.getByRole("dialog", { name: "Command palette" }).getByRole("textbox").fill("Customs");
  await look("command-palette-mailboxes", ".modal-backdrop");
  await page.keyboard.press("Escape");
  await page.getByRole("dialog", { name: "Command palette" }).waitFor({ state: "detached" });
  await lookAtDialog("compose", () => page.getByRole("button", { name: "New message" }).first().click(), page.getByRole("dialog", { name: "New message" }));
  await lookAtDialog("connect-mailbox", () => page.getByText("Connect mailbox", { exact: true }).first().click(), page.getByRole("dialog", { name: "Connect a mailbox" }));
  await page.keyboard.press("Control+Shift+M");
  await entry(page, "Money").click();
  await settled(page, businessScope);
  await lookAtDialog(
    "new-payable",
    () => business(page).getByRole("button", { name: "New payable or receivable" }).click(),
    page.getByRole("dialog", { name: "New payable or receivable" }),
  );
  noFaults();
});

test("the documents library with a file's detail open", { timeout: 300_000 }, async () => {
  await page.locator(".appbar-switch-tab:visible", { hasText: "Mail" }).click();
  await page.evaluate(`import("/core/stores/index.ts").then((stores) => stores.useNavigationStore.getState().setView("documents"))`);
  const library = page.locator(".documents");
  await library.locator(".doc-table tbody tr").first().click();
  await library.locator(".doc-detail").waitFor();
  await look("documents", ".documents");
  noFaults();
});

test("every Business page and each of its tabs", { timeout: 900_000 }, async () => {
  await walkBusiness(page, async (path) => {
    await settled(page, businessScope);
    await look(pageFileName(path), businessScope);
  });
  noFaults();
});

test("every settings page and every account page", { timeout: 600_000 }, async () => {
  const visit = async (path: PagePath) => {
    await settled(page, ".settings-view");
    await look(pageFileName(path), ".settings-view");
  };
  await walkSheet(page, "Zarim Settings", "settings", visit);
  await walkSheet(page, "Account", "account", visit);
  noFaults();
});
