import { mkdirSync } from "node:fs";
import { resolve } from "node:path";
import type { Page } from "playwright-core";
import { afterAll, beforeAll, expect, test } from "vitest";
import { signedIn } from "../support/businessPages.js";
import { useFrontendStack } from "../support/frontendDev.js";
import { frames } from "../support/pageFrames.js";
import { businessScope, pageFileName, settled, walkBusiness, walkSheet, type PagePath } from "../support/pageWalk.js";
import { artifactsDir } from "../support/paths.js";

// A walk through every Business page and every settings and account page as the owner, kept as
// screenshots at both window sizes in both themes. A page fails the walk when it shows a failure
// or a caught error, when its content is wider than the pane that scrolls it, or when what reads on
// one line wraps, a name is set in capitals, or a row is cut without a way on.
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

/** What reads on one line: tabs, chips, and the table cells that hold codes, dates and amounts. */
const oneLine = ".money-tab, .business-tab, .chip, .status-chip, .set-badge, :is(.data-table, .record-table) td.col-nowrap, .record-table td:is(.col-code, .col-when), .matrix thead th";
/** Names and values of the seeded workspace, which a chip must show in their own case. */
const ownCase = ["Mira Lindqvist", "Tomas Hale", "Priya Nair", "Jonas Berg", "Elena Rossi", "Operations", "Finance", "Sales"];

/** What does not fit: one-line things that wrap, names set in capitals, and rows cut without a way on. */
const unfitting = (scope: string) =>
  page.evaluate(
    ({ within, single, names }) => {
      const root = document.querySelector(within);
      if (!root) return [];
      const shown = (el: Element) => (el as HTMLElement).offsetParent !== null;
      const text = (el: Element) => el.textContent?.replace(/\s+/g, " ").trim() ?? "";
      const problems: string[] = [];
      // Several line tops among the text of one element: it wrapped.
      for (const el of [...root.querySelectorAll(single)].filter(shown)) {
        const tops = new Set<number>();
        const walker = document.createTreeWalker(el, NodeFilter.SHOW_TEXT);
        for (let node = walker.nextNode(); node; node = walker.nextNode()) {
          const range = document.createRange();
          range.selectNodeContents(node);
          for (const rect of range.getClientRects()) if (rect.width > 0) tops.add(Math.round(rect.top / 4));
        }
        if (tops.size > 1) problems.push(`"${text(el)}" wraps`);
      }
      const days = /\b(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) \d/;
      for (const chip of [...root.querySelectorAll(".chip")].filter(shown)) {
        if (getComputedStyle(chip).textTransform !== "uppercase") continue;
        if (names.some((name) => text(chip).includes(name)) || days.test(text(chip))) problems.push(`the chip "${text(chip)}" is set in capitals`);
      }
      // A sideways row cut at an edge shows its step button there; the money tabs keep clear of "New".
      for (const row of [...root.querySelectorAll(".side-scroll")].filter(shown)) {
        const scroller = row.firstElementChild as HTMLElement;
        const cut = scroller.scrollLeft + scroller.clientWidth < scroller.scrollWidth - 1;
        if (cut && !row.querySelector(".side-scroll-step.is-after")) problems.push(`${scroller.className} is cut with no way on`);
      }
      const tabs = [...root.querySelectorAll<HTMLElement>(".money-tab")].filter(shown);
      if (new Set(tabs.map((tab) => Math.round(tab.getBoundingClientRect().top))).size > 1) problems.push("the money tabs take more than one row");
      const strip = root.querySelector(".money-tabs > .side-scroll")?.getBoundingClientRect();
      const create = root.querySelector(".money-new")?.getBoundingClientRect();
      if (strip && create && strip.right > create.left) problems.push("the money tabs run under the new-payment button");
      return problems;
    },
    { within: scope, single: oneLine, names: ownCase },
  );

/** Photographs the page now shown at both sizes in both themes, and notes each fault it shows. */
async function shoot(name: string, scope: string, containers: string) {
  await settled(page, scope);
  for (const problem of await failures(scope)) faults.push(`${name}: ${problem}`);
  for (const theme of ["light", "dark"] as const) {
    await page.evaluate((value) => document.documentElement.setAttribute("data-theme", value), theme);
    for (const [width, height] of sizes) {
      await page.setViewportSize({ width, height });
      await frames(page);
      await page.screenshot({ path: resolve(shotsDir, `${name}-${width}-${theme}.png`) });
      for (const problem of await overflowing(containers)) faults.push(`${name} at ${width} in ${theme}: ${problem}`);
      if (theme === "light" && scope === businessScope) for (const problem of await unfitting(scope)) faults.push(`${name} at ${width}: ${problem}`);
    }
  }
  await page.evaluate(() => document.documentElement.setAttribute("data-theme", "light"));
  await page.setViewportSize({ width: 1280, height: 800 });
}

const businessContainers = `${businessScope} :is(.shell-work, .business-pane, .business-tab-body, .money-view, .money-body)`;

test("every Business page, each of its tabs, at both sizes in both themes", { timeout: 900_000 }, async () => {
  await walkBusiness(page, (path) => shoot(pageFileName(path), businessScope, businessContainers));
  expect(faults).toEqual([]);
  expect(errors).toEqual([]);
});

const settingsScope = ".settings-view";
const settingsContainers = ".settings-body, .settings-nav";

test("every settings page and every account page, at both sizes in both themes", { timeout: 600_000 }, async () => {
  faults.length = 0;
  const shootSheet = (path: PagePath) => shoot(pageFileName(path), settingsScope, settingsContainers);
  await walkSheet(page, "Zarim Settings", "settings", shootSheet);
  await walkSheet(page, "Account", "account", shootSheet);
  expect(faults).toEqual([]);
  expect(errors).toEqual([]);
});
