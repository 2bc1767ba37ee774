import type { Locator, Page } from "playwright-core";
import { expect } from "vitest";
import { business } from "./businessPages.js";
import { frames } from "./pageFrames.js";

// Walks that open every Business page and every page of the settings and account sheets in
// turn, as the owner, handing each page to a visit once it has settled.

/** The parts that name a page of a walk: its section, its place, its label and the labels of its tabs. */
export type PagePath = string[];

/** A page's path as a file name: "business-03-money-to-pay". */
export const pageFileName = (parts: PagePath) => parts.map((part) => part.toLowerCase().replace(/[^a-z0-9]+/g, "-").replace(/^-|-$/g, "")).join("-");

export const businessScope = '[data-pane="management"]';

/**
 * Waits until nothing visible in `scope` is loading across a few frames, twice in a row with a short
 * pause between: a read starts in an effect a frame after what asked for it, and one read's answer
 * can start another (a page that never settles is visited as it is).
 */
export async function settled(page: Page, scope: string): Promise<void> {
  const busy = page.locator(`${scope} [aria-busy=true]:visible`);
  let quiet = 0;
  for (let tries = 0; tries < 100 && quiet < 2; tries++) {
    await frames(page, 3);
    quiet = (await busy.count()) === 0 ? quiet + 1 : 0;
    if (quiet === 1) await page.waitForTimeout(60);
  }
}

/** The labels of `entries`, in order. */
const labels = async (entries: Locator) => (await entries.allTextContents()).map((label) => label.trim());

const place = (index: number) => String(index).padStart(2, "0");

/** The Business page shown now, and each tab of the strip inside it (money, directory, team) if it has one. */
async function visitInnerTabs(page: Page, path: PagePath, visit: (path: PagePath) => Promise<void>) {
  await settled(page, businessScope);
  const inner = business(page).locator(".money-tab:visible");
  const innerLabels = await labels(inner);
  if (innerLabels.length === 0) return visit(path);
  for (const [tab, label] of innerLabels.entries()) {
    await inner.nth(tab).click();
    await settled(page, businessScope);
    await visit([...path, label.replace(/\d+$/, "")]);
  }
}

/** Turns every module on and opens every page of the Business workspace with each of its tabs, in the order of the navigation. */
export async function walkBusiness(page: Page, visit: (path: PagePath) => Promise<void>): Promise<void> {
  await page.keyboard.press("Control+Shift+M");
  const sidebar = business(page).locator(".business-sidebar");
  await sidebar.locator(".business-nav-section").first().waitFor();

  // Every module on, so the navigation lists every page there is.
  await sidebar.locator(".nav-entry", { hasText: /^Configuration/ }).click();
  await business(page).locator(".module-settings").waitFor();
  // While a switch is being made every switch is disabled; one module switched on may offer more.
  const toggles = business(page).locator(".module-settings button.toggle:not([disabled])");
  const off = business(page).locator(".module-settings button.toggle:not(.is-on):not([disabled])");
  const idle = () => expect.poll(() => toggles.count()).toBeGreaterThan(0);
  for (await idle(); (await off.count()) > 0; await idle()) {
    const name = (await off.first().getAttribute("aria-label"))?.replace(/: Off$/, "") ?? "";
    await off.first().click();
    await business(page).getByRole("button", { name: `${name}: On`, exact: true }).waitFor();
  }
  for (const heading of await sidebar.locator(".business-nav-heading[aria-expanded=false]").all()) await heading.click();

  const entries = sidebar.locator(".nav-entry");
  await expect.poll(() => entries.count()).toBeGreaterThan(1);
  for (const [index, label] of (await labels(entries)).entries()) {
    await entries.nth(index).click();
    await settled(page, businessScope);
    const tabs = business(page).locator(".business-head .business-tab");
    const tabLabels = await labels(tabs);
    if (tabLabels.length === 0) await visitInnerTabs(page, ["business", place(index), label], visit);
    for (const [tab, tabLabel] of tabLabels.entries()) {
      await tabs.nth(tab).click();
      await visitInnerTabs(page, ["business", place(index), label, tabLabel], visit);
    }
  }
}

/** Opens `menuItem` of the account menu ("Zarim Settings", "Account") and each page of the sheet it opens. */
export async function walkSheet(page: Page, menuItem: string, prefix: string, visit: (path: PagePath) => Promise<void>): Promise<void> {
  await page.locator(".appbar-account:visible").click();
  await page.getByRole("menuitem", { name: menuItem }).click();
  const nav = page.getByRole("navigation", { name: menuItem });
  await nav.waitFor();
  const entries = nav.locator(".nav-entry");
  for (const [index, label] of (await labels(entries)).entries()) {
    await entries.nth(index).click();
    await page.locator(".settings-body > *").first().waitFor();
    await settled(page, ".settings-body");
    await visit([prefix, place(index), label]);
  }
}
