import { resolve } from "node:path";
import type { Page } from "playwright-core";
import { expect } from "vitest";
import { signInBrowser } from "./browserSignIn.js";
import type { FrontendStack } from "./frontendDev.js";
import { transitionsDone } from "./pageFrames.js";
import { artifactsDir } from "./paths.js";

// Signing a login in to the browser build and photographing the Business workspace's pages.

/** A new window signed in as `login`, past the first session's notice; page errors go to `errors`. */
export async function signedIn(stack: FrontendStack, login: string, errors: string[]): Promise<Page> {
  const context = await stack.browser.newContext({ ignoreHTTPSErrors: true, viewport: { width: 1280, height: 800 } });
  const opened = await context.newPage();
  opened.on("pageerror", (e) => errors.push(`${login}: ${e.message}`));
  await signInBrowser(opened, stack.frontend.url, login, stack.standin.signIn.password);
  return opened;
}

export const business = (on: Page) => on.locator('[data-pane="management"]');
export const entry = (on: Page, label: string) => business(on).locator(".business-sidebar .nav-entry", { hasText: new RegExp(`^${label}`) });

/** The page at both window sizes, in both themes, kept as artefacts; no heading or button of `scope` may be clipped. */
export async function screenshots(page: Page, name: string, scope = '[data-pane="management"]') {
  for (const theme of ["light", "dark"] as const) {
    await page.evaluate((value) => document.documentElement.setAttribute("data-theme", value), theme);
    // Colours may cross-fade; the shot waits until they have settled.
    await transitionsDone(page);
    for (const [width, height] of [[1280, 800], [1920, 1080]] as const) {
      await page.setViewportSize({ width, height });
      await page.screenshot({ path: resolve(artifactsDir, `business-${name}-${width}-${theme}.png`) });
      const clipped = await page.evaluate(
        (within) =>
          [...document.querySelectorAll<HTMLElement>(`${within} :is(h1, h2, h3, button, .nav-entry span)`)]
            .filter((el) => el.offsetParent !== null && el.scrollWidth > el.clientWidth + 1 && getComputedStyle(el).textOverflow !== "ellipsis")
            .map((el) => el.textContent?.trim() ?? ""),
        scope,
      );
      expect(clipped, `${name} at ${width} in ${theme}`).toEqual([]);
    }
  }
  await page.evaluate(() => document.documentElement.setAttribute("data-theme", "light"));
  await page.setViewportSize({ width: 1280, height: 800 });
}
