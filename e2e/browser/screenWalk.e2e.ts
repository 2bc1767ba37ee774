import { mkdirSync } from "node:fs";
import { resolve } from "node:path";
import type { Locator, Page } from "playwright-core";
import { afterAll, beforeAll, expect, test } from "vitest";
import { business, signedIn } from "../support/businessPages.js";
import { useFrontendStack } from "../support/frontendDev.js";
import { artifactsDir } from "../support/paths.js";

// A walk through every Business page and every settings and account page as the owner, kept as
// screenshots at both window sizes in both themes. A page fails the walk when it shows a failure
// or a caught error, or when its content is wider than the pane that scrolls it.
const stack = useFrontendStack();
const shotsDir = resolve(artifactsDir, "walk");
const sizes = [
  [1280, 800],
  [1920, 1080],
] as const;
const errors: string[] = [];
const faults: string[] = [];
let page: Page;

beforeAll(async () => {
  mkdirSync(shotsDir, { recursive: true });
  page = await signedIn(stack, "lhf-mira", errors);
  await page.emulateMedia({ reducedMotion: "reduce" });
});
afterAll(() => page?.context().close());

const fileName = (...parts: string[]) => parts.map((part) => part.toLowerCase().replace(/[^a-z0-9]+/g, "-").replace(/^-|-$/g, "")).join("-");

/** Waits until nothing visible in `scope` is still loading (a page that never settles is shot as it is, and the walk goes on). */
async function settled(scope: string) {
  for (let tries = 0; tries < 50; tries++) {
    const busy = await page.locator(`${scope} [aria-busy=true]:visible`).count();
    if (busy === 0) break;
    await page.waitForTimeout(200);
  }
  await page.waitForTimeout(300);
}

/** What on screen says the page failed: a caught error, or the failure state of a read. */
const failures = (scope: string) =>
  page.evaluate((within) => {
    const root = document.querySelector(within);
    if (!root) return [`nothing matches ${within}`];
    const shown = (el: Element) => (el as HTMLElement).offsetParent !== null;
    const text = (el: Element) => el.textContent?.replace(/\s+/g, " ").trim() ?? "";
    const caught = [...document.querySelectorAll(".pane-error, .crash-detail")].filter(shown).map((el) => `error boundary: ${text(el)}`);
    const failed = [...root.querySelectorAll(".state-card.state-warn")]
      .filter((el) => shown(el) && el.querySelector("h3")?.textContent === "Something went wrong")
      .map((el) => `failure state: ${text(el)}`);
    const lines = [...root.querySelectorAll("[role=alert]")]
      .filter((el) => shown(el) && [...el.querySelectorAll("button")].some((button) => button.textContent?.trim() === "Try again"))
      .map((el) => `failed read: ${text(el)}`);
    // A Business page whose module is marked built but has no screen wired to it.
    const missing = [...root.querySelectorAll(".business-empty h2")]
      .filter((el) => shown(el) && el.textContent === "This screen is missing")
      .map(() => "the page has no screen");
    return [...caught, ...failed, ...lines, ...missing];
  }, scope);

/** Containers among `containers` whose content is wider than they are. */
const overflowing = (containers: string) =>
  page.evaluate(
    (selector) =>
      [...document.querySelectorAll<HTMLElement>(selector)]
        .filter((el) => el.offsetParent !== null && el.scrollWidth > el.clientWidth + 1)
        .map((el) => `${el.className.split(" ")[0]} is ${el.scrollWidth}px wide in ${el.clientWidth}px`),
    containers,
  );

/** Photographs the page now shown at both sizes in both themes, and notes each fault it shows. */
async function shoot(name: string, scope: string, containers: string) {
  await settled(scope);
  for (const problem of await failures(scope)) faults.push(`${name}: ${problem}`);
  for (const theme of ["light", "dark"] as const) {
    await page.evaluate((value) => document.documentElement.setAttribute("data-theme", value), theme);
    for (const [width, height] of sizes) {
      await page.setViewportSize({ width, height });
      await page.waitForTimeout(250);
      await page.screenshot({ path: resolve(shotsDir, `${name}-${width}-${theme}.png`) });
      for (const problem of await overflowing(containers)) faults.push(`${name} at ${width} in ${theme}: ${problem}`);
    }
  }
  await page.evaluate(() => document.documentElement.setAttribute("data-theme", "light"));
  await page.setViewportSize({ width: 1280, height: 800 });
}

/** The labels of `entries`, in order. */
const labels = async (entries: Locator) => (await entries.allTextContents()).map((label) => label.trim());

const businessScope = '[data-pane="management"]';
const businessContainers = `${businessScope} :is(.shell-work, .business-pane, .business-tab-body, .money-view, .money-body)`;

/** The Business page shown now, and each tab of the strip inside it (money, directory, team) if it has one. */
async function shootTabs(name: string) {
  await settled(businessScope);
  const inner = business(page).locator(".money-tab:visible");
  const innerLabels = await labels(inner);
  if (innerLabels.length === 0) return shoot(name, businessScope, businessContainers);
  for (const [tab, label] of innerLabels.entries()) {
    await inner.nth(tab).click();
    await shoot(fileName(name, label.replace(/\d+$/, "")), businessScope, businessContainers);
  }
}

test("every Business page, each of its tabs, at both sizes in both themes", { timeout: 900_000 }, async () => {
  await page.keyboard.press("Control+Shift+M");
  const sidebar = business(page).locator(".business-sidebar");
  await sidebar.locator(".business-nav-section").first().waitFor();

  // Every module on, so the navigation lists every page there is.
  await sidebar.locator(".nav-entry", { hasText: /^Configuration/ }).click();
  await business(page).locator(".module-settings").waitFor();
  const off = business(page).locator(".module-settings button.toggle:not(.is-on):not([disabled])");
  for (let left = await off.count(); left > 0; left--) {
    await off.first().click();
    await expect.poll(() => off.count()).toBeLessThan(left);
  }
  for (const heading of await sidebar.locator(".business-nav-heading[aria-expanded=false]").all()) await heading.click();

  const entries = sidebar.locator(".nav-entry");
  await expect.poll(() => entries.count()).toBeGreaterThan(1);
  const pages = await labels(entries);
  for (const [index, label] of pages.entries()) {
    await entries.nth(index).click();
    await settled(businessScope);
    const tabs = business(page).locator(".business-head .business-tab");
    const tabLabels = await labels(tabs);
    if (tabLabels.length === 0) await shootTabs(fileName("business", String(index).padStart(2, "0"), label));
    for (const [tab, tabLabel] of tabLabels.entries()) {
      await tabs.nth(tab).click();
      await shootTabs(fileName("business", String(index).padStart(2, "0"), label, tabLabel));
    }
  }
  expect(faults).toEqual([]);
  expect(errors).toEqual([]);
});

const settingsScope = ".settings-view";
const settingsContainers = ".settings-body, .settings-nav";

/** Opens `menuItem` of the account menu and photographs each page of the sheet it opens. */
async function walkSheet(menuItem: string, prefix: string) {
  await page.locator(".appbar-account:visible").click();
  await page.getByRole("menuitem", { name: menuItem }).click();
  const nav = page.getByRole("navigation", { name: menuItem });
  await nav.waitFor();
  const entries = nav.locator(".nav-entry");
  for (const [index, label] of (await labels(entries)).entries()) {
    await entries.nth(index).click();
    await page.locator(".settings-body > *").first().waitFor();
    await shoot(fileName(prefix, String(index).padStart(2, "0"), label), settingsScope, settingsContainers);
  }
}

test("every settings page and every account page, at both sizes in both themes", { timeout: 600_000 }, async () => {
  faults.length = 0;
  await walkSheet("Zarim Settings", "settings");
  await walkSheet("Account", "account");
  expect(faults).toEqual([]);
  expect(errors).toEqual([]);
});
