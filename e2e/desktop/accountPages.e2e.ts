import { mkdirSync, writeFileSync } from "node:fs";
import { resolve } from "node:path";
import { beforeAll, expect, test } from "vitest";
import { desktopWalk, firstOf, pressByText } from "../support/desktopSignIn.js";
import { repoRoot } from "../support/paths.js";

// The account area in the desktop program at 1280 × 800: every page, its two detail pages and the
// support dialog, each fitting the window in both themes, with pictures kept for review.
const artifacts = resolve(repoRoot, "e2e/artifacts/desktop-account");
const walk = desktopWalk({ signedIn: true });

beforeAll(async () => {
  mkdirSync(artifacts, { recursive: true });
  await walk.session.setRect({ width: 1280, height: 800 });
});

/**
 * Nothing wider than the window, no navigation label cut short and no card's name running into its
 * status, in both themes; a picture of each.
 */
async function looksRight(name: string) {
  // The page's reads have answered once no loading line is left.
  const loaded = await walk.session.executeAsync<boolean>(
    `const done = arguments[0];
     const started = Date.now();
     const look = () => {
       if (![...document.querySelectorAll(".set-page p")].some((p) => p.textContent === "Loading…")) done(true);
       else if (Date.now() - started > 15000) done(false);
       else setTimeout(look, 100);
     };
     look();`,
  );
  expect(loaded, `${name} loaded`).toBe(true);
  for (const theme of ["light", "dark"]) {
    await walk.session.showTheme(theme);
    const fits = await walk.session.execute<{ page: boolean; labels: string[]; heads: string[] }>(
      `const runsInto = (head) => {
         const [name, status] = [head.firstElementChild, head.lastElementChild];
         return name && status && name !== status && name.getBoundingClientRect().right > status.getBoundingClientRect().left;
       };
       return {
         page: document.documentElement.scrollWidth <= window.innerWidth,
         labels: [...document.querySelectorAll(".nav-label")].filter((e) => e.scrollWidth > e.clientWidth).map((e) => e.textContent),
         heads: [...document.querySelectorAll(".set-mailbox > header, .set-rule > header")].filter(runsInto).map((e) => e.textContent),
       };`,
    );
    expect(fits, `${name}, ${theme}`).toEqual({ page: true, labels: [], heads: [] });
    writeFileSync(resolve(artifacts, `${name}-${theme}.png`), await walk.session.screenshot());
  }
  await walk.session.showTheme("light");
}

const pages = [
  ["Preferences", "preferences", "All shortcuts"],
  ["Password & security", "security", "Read the detail"],
  ["Notifications", "notifications", null],
  ["My mailboxes", "my-mail", null],
  ["My AI", "my-ai", null],
] as const;

test("each account page and its detail page fit the window in both themes", async () => {
  await walk.session.execute(`document.querySelector(".appbar-account").click(); return true;`);
  expect(await pressByText(walk.session, "[role=menuitem]", "Account")).toBe(true);
  await firstOf(walk.session, [".settings-nav"]);
  for (const [label, name, detail] of pages) {
    expect(await pressByText(walk.session, ".settings-nav .nav-label", label), label).toBe(true);
    await firstOf(walk.session, [".settings-body .set-page"]);
    await looksRight(name);
    if (detail) {
      expect(await pressByText(walk.session, ".settings-body button", detail), detail).toBe(true);
      // The detail page takes the page's place, and its button with it.
      const opened = await walk.session.executeAsync<boolean>(
        `const [text, done] = arguments;
         const started = Date.now();
         const look = () => {
           if (![...document.querySelectorAll(".settings-body button")].some((b) => b.textContent.trim().startsWith(text))) done(true);
           else if (Date.now() - started > 15000) done(false);
           else setTimeout(look, 100);
         };
         look();`,
        [detail],
      );
      expect(opened, `${name}'s detail page`).toBe(true);
      await looksRight(`${name}-detail`);
    }
  }
});

test("the support dialog fits the window in both themes", async () => {
  await walk.session.execute(`document.querySelector('.appbar button[aria-label="Keyboard shortcuts and help"]').click(); return true;`);
  await walk.session.execute(`[...document.querySelectorAll('.appbar [role="menuitem"]')].find((item) => item.textContent === "Help and support").click(); return true;`);
  expect(await firstOf(walk.session, [".modal-support"])).toBe(".modal-support");
  await looksRight("support");
  await walk.session.execute(`document.querySelector('.modal-support button[aria-label="Close"]').click(); return true;`);
});
