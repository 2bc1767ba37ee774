import { resolve } from "node:path";
import type { Browser, Locator, Page } from "playwright-core";
import { expect } from "vitest";
import { artifactsDir } from "./paths.js";

// Signing in to the browser build and walking the Business workspace, for the files that test its pages.

/** A new window signed in as the login, past the activity notice of a first session. */
export async function signedIn(browser: Browser, url: string, login: string, password: string, errors: string[]): Promise<Page> {
  const context = await browser.newContext({ ignoreHTTPSErrors: true, viewport: { width: 1280, height: 800 } });
  const opened = await context.newPage();
  opened.on("pageerror", (e) => errors.push(`${login}: ${e.message}`));
  await opened.goto(url);
  await opened.getByLabel("Username").fill(login);
  await opened.getByLabel("Password", { exact: true }).fill(password);
  await opened.getByRole("button", { name: "Sign in" }).click();
  await opened.locator(".app-frame .appbar").waitFor();
  // The activity notice comes with a login's first session only.
  const notice = opened.getByRole("button", { name: "I have read this" });
  if (await notice.waitFor({ timeout: 5_000 }).then(() => true, () => false)) {
    await notice.click();
    await notice.waitFor({ state: "detached" });
  }
  return opened;
}

export const business = (on: Page): Locator => on.locator('[data-pane="management"]');
export const entry = (on: Page, label: string): Locator => business(on).locator(".business-sidebar .nav-entry", { hasText: new RegExp(`^${label}`) });

/** The page at both window sizes, in both themes, kept as artefacts; no heading, button or entry may be clipped. */
export async function screenshots(page: Page, name: string): Promise<void> {
  for (const theme of ["light", "dark"] as const) {
    await page.evaluate((value) => document.documentElement.setAttribute("data-theme", value), theme);
    // Colours cross-fade; the shot waits until they have settled.
    await page.waitForTimeout(400);
    for (const [width, height] of [[1280, 800], [1920, 1080]] as const) {
      await page.setViewportSize({ width, height });
      await page.screenshot({ path: resolve(artifactsDir, `business-${name}-${width}-${theme}.png`) });
      const clipped = await page.evaluate(() =>
        [...document.querySelectorAll<HTMLElement>('[data-pane="management"] :is(h1, h2, h3, button, .nav-entry span)')]
          .filter((el) => el.offsetParent !== null && el.scrollWidth > el.clientWidth + 1 && getComputedStyle(el).textOverflow !== "ellipsis")
          .map((el) => el.textContent?.trim() ?? ""),
      );
      expect(clipped, `${name} at ${width} in ${theme}`).toEqual([]);
    }
  }
  await page.evaluate(() => document.documentElement.setAttribute("data-theme", "light"));
  await page.setViewportSize({ width: 1280, height: 800 });
}
