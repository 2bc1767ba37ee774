import { writeFileSync } from "node:fs";
import { resolve } from "node:path";
import { expect, test } from "vitest";
import { desktopWalk, firstOf, pressByText } from "../support/desktopSignIn.js";
import { artifactsDir } from "../support/paths.js";

// The Business workspace's pages in the real desktop program, in both themes, kept as
// screenshots; a page where a heading, button or entry is cut short fails.

const walk = desktopWalk({ signedIn: true });

const press = (selector: string, text: string) => pressByText(walk.session, selector, text);

const clipped = () =>
  walk.session.execute<string[]>(
    `return [...document.querySelectorAll('[data-pane="management"] :is(h1, h2, h3, button, .nav-entry span)')]
       .filter((el) => el.offsetParent !== null && el.scrollWidth > el.clientWidth + 1 && getComputedStyle(el).textOverflow !== "ellipsis")
       .map((el) => el.textContent.trim());`,
  );

// The host's window opens at 1280 x 800; the wider size is the browser walk's.
async function shots(name: string, ready: string) {
  await firstOf(walk.session, [ready]);
  for (const theme of ["light", "dark"]) {
    await walk.session.showTheme(theme);
    writeFileSync(resolve(artifactsDir, `desktop-business-${name}-1280-${theme}.png`), await walk.session.screenshot());
    expect(await clipped(), `${name} in ${theme}`).toEqual([]);
  }
  await walk.session.showTheme("light");
}

test("the Business pages fit the window in both themes", async () => {
  expect(await press(".appbar-switch-tab", "Business")).toBe(true);
  await shots("overview", '[data-pane="management"] .launcher-card');

  expect(await press(".business-sidebar .nav-entry", "Organization")).toBe(true);
  expect(await press(".business-tab", "Business profile")).toBe(true);
  await shots("profile", ".profile-view .term-table");

  expect(await press(".business-sidebar .nav-entry", "Configuration")).toBe(true);
  await shots("modules", ".module-settings .module-row");

  expect(await press(".business-sidebar .nav-entry", "People")).toBe(true);
  expect(await press(".business-tab", "Team settings")).toBe(true);
  await shots("team-settings", ".set-page");
});
