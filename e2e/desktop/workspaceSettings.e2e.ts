import { mkdirSync, writeFileSync } from "node:fs";
import { resolve } from "node:path";
import { beforeAll, expect, test } from "vitest";
import { desktopWalk, firstOf } from "../support/desktopSignIn.js";
import { repoRoot } from "../support/paths.js";

// The workspace settings in the desktop program: opened from the account menu and from the
// sidebar, each page drawn at both window sizes in both themes.
const artifacts = resolve(repoRoot, "e2e/artifacts/desktop-settings");
const walk = desktopWalk({ signedIn: true });

/** Clicks the first element matching the selector whose text is the given one, once it is there. */
const clickText = (selector: string, text: string) =>
  walk.session.executeAsync<boolean>(
    `const [selector, text, done] = arguments;
     const look = (tries) => {
       const hit = [...document.querySelectorAll(selector)].find((e) => e.textContent.trim() === text);
       if (hit) { hit.click(); done(true); } else if (tries > 0) setTimeout(() => look(tries - 1), 100); else done(false);
     };
     look(100);`,
    [selector, text],
  );

const navLabels = () => walk.session.execute<string[]>(`return [...document.querySelectorAll(".settings-nav .nav-label")].map((e) => e.textContent);`);

beforeAll(() => {
  mkdirSync(artifacts, { recursive: true });
});

test("the account menu opens the settings with all of the owner's pages", async () => {
  await walk.session.execute(`document.querySelector(".appbar-account").click();`);
  expect(await clickText("[role=menuitem]", "Zarim Settings")).toBe(true);
  await firstOf(walk.session, [".settings-nav"]);
  expect(await navLabels()).toEqual(["Workspace", "About Zarim", "Mail infrastructure", "Storage", "AI", "Identity", "Delegation", "Support access"]);
});

test("each page fits the window at 1280 × 800 and 1920 × 1080, light and dark", async () => {
  writeFileSync(resolve(artifacts, "workspace-1280-light.png"), await walk.session.screenshot());
  for (const label of await navLabels()) {
    expect(await clickText(".settings-nav .nav-label", label)).toBe(true);
    await firstOf(walk.session, [".settings-body > *"]);
    for (const [width, height] of [
      [1280, 800],
      [1920, 1080],
    ] as const) {
      await walk.session.setRect({ width, height });
      for (const theme of ["light", "dark"]) {
        await walk.session.execute(`document.documentElement.setAttribute("data-theme", arguments[0]);`, [theme]);
        // Nothing wider than the window, and no navigation label cut short.
        const fits = await walk.session.execute<{ page: boolean; labels: string[] }>(
          `return {
             page: document.documentElement.scrollWidth <= window.innerWidth,
             labels: [...document.querySelectorAll(".nav-label")].filter((e) => e.scrollWidth > e.clientWidth).map((e) => e.textContent),
           };`,
        );
        expect(fits, `${label} at ${width}, ${theme}`).toEqual({ page: true, labels: [] });
      }
    }
  }
});

test("back to mail, then the sidebar's own entry opens the settings again", async () => {
  expect(await clickText(".settings-back", "Back to mail")).toBe(true);
  await firstOf(walk.session, [".workspace-pane"]);
  expect(await clickText(".foot-nav button", "Zarim Settings")).toBe(true);
  expect(await firstOf(walk.session, [".settings-nav"])).toBe(".settings-nav");
});
