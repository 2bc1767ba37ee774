import { writeFileSync } from "node:fs";
import { resolve } from "node:path";
import { expect, test } from "vitest";
import { desktopWalk, firstOf, pressByText } from "../support/desktopSignIn.js";
import { layoutFaultsScript } from "../support/layoutFaults.js";
import { artifactsDir } from "../support/paths.js";

// The main screens in the real desktop window at its 1280 × 800, at 100 % and at 150 % zoom, with
// every displayed text of the workspace at its longest, in both themes: the browser walk's look, in
// the engine Linux users get.
const walk = desktopWalk({ prepare: (standin) => standin.control("/texts/longest", { usernamePrefix: "lhf" }), signedIn: true });

const press = (selector: string, text: string) => pressByText(walk.session, selector, text);

/** Sets the product's zoom with the status bar's own control, as a user does; its label reads back the zoom set. */
async function zoomTo(factor: number) {
  expect(await press(".appbar-switch-tab", "Mail")).toBe(true);
  const label = `${Math.round(factor * 100)}%`;
  const reached = await walk.session.executeAsync<string>(
    `const [label, done] = arguments;
     const started = Date.now();
     const step = () => {
       const value = document.querySelector(".statusbar-zoom-value");
       if (!value) return Date.now() - started > 15000 ? done("no zoom control") : setTimeout(step, 100);
       const now = value.textContent.trim();
       if (now === label) return done(now);
       if (label === "100%") value.click();
       else document.querySelector(\`.statusbar-zoom button[aria-label="\${parseInt(now) < parseInt(label) ? "Zoom in" : "Zoom out"}"]\`).click();
       setTimeout(step, 100);
     };
     step();`,
    [label],
  );
  expect(reached).toBe(label);
  // The engine zooms the whole view, so the page lays out in the window's width less the zoom.
  const laidOut = await walk.session.execute<{ width: number; rootZoom: string }>(`return { width: innerWidth, rootZoom: document.documentElement.style.zoom };`);
  expect(laidOut).toEqual({ width: Math.floor(1280 / factor), rootZoom: "" });
}

// Each screen of the walk: its name, what shows once it is drawn, and how to reach it from the one before.
const screens: [string, string, () => Promise<void>][] = [
  ["home", ".home-view", async () => expect(await press(".foot-nav .nav-entry", "Home")).toBe(true)],
  ["mail", ".message-row", async () => expect(await press(".sidebar :is(button, [role=button], a)", "All inboxes")).toBe(true)],
  [
    "money",
    ".money-tab",
    async () => {
      expect(await press(".appbar-switch-tab", "Business")).toBe(true);
      expect(await press(".business-sidebar .nav-entry", "Money")).toBe(true);
    },
  ],
  [
    "access",
    ".matrix",
    async () => {
      expect(await press(".business-sidebar .nav-entry", "Organization")).toBe(true);
      expect(await press(".business-tab", "Access")).toBe(true);
    },
  ],
  ["documents", ".doc-table", async () => expect(await press(".business-sidebar .nav-entry", "Documents")).toBe(true)],
];

/** Every screen at `zoom`, in both themes; what is wrong is kept in `faults`. */
async function walkAt(zoom: number, faults: string[]) {
  await zoomTo(zoom);
  for (const [name, ready, go] of screens) {
    await go();
    await firstOf(walk.session, [ready]);
    for (const theme of ["light", "dark"]) {
      await walk.session.showTheme(theme);
      const found = await walk.session.execute<string[]>(layoutFaultsScript());
      faults.push(...found.map((fault) => `${name} in ${theme} at ${zoom * 100} %: ${fault}`));
      writeFileSync(resolve(artifactsDir, `desktop-long-texts-${name}-${theme}-${zoom * 100}.png`), await walk.session.screenshot());
    }
    await walk.session.showTheme("light");
  }
}

test("home, mail, documents and the Business money and access pages hold the longest texts", { timeout: 400_000 }, async () => {
  const faults: string[] = [];
  try {
    await walkAt(1, faults);
    await walkAt(1.5, faults);
  } finally {
    await zoomTo(1);
  }
  expect(faults).toEqual([]);
});

// The toolkit's overlay scroll bars are painted after everything else, over any dialog; the styled
// bars take their room beside the list and are painted in their place, under the palette.
test("the list's scroll bar keeps its room and stays under the command palette", async () => {
  expect(await press(".appbar-switch-tab", "Mail")).toBe(true);
  expect(await press(".sidebar :is(button, [role=button], a)", "All inboxes")).toBe(true);
  await firstOf(walk.session, [".message-row"]);
  const barWidth = await walk.session.execute<number>(`const list = document.querySelector(".message-list");
    list.scrollTop = 200;
    return list.offsetWidth - list.clientWidth;`);
  expect(barWidth).toBeGreaterThan(0);
  await walk.session.execute(`document.dispatchEvent(new KeyboardEvent("keydown", { key: "k", ctrlKey: true, bubbles: true }));`);
  await firstOf(walk.session, [".palette"]);
  // The palette fades in over 0.18 s.
  await new Promise((done) => setTimeout(done, 300));
  writeFileSync(resolve(artifactsDir, "desktop-palette-over-list.png"), await walk.session.screenshot());
  await walk.session.execute(`document.dispatchEvent(new KeyboardEvent("keydown", { key: "Escape", bubbles: true }));`);
});

// What GTK draws for the page (a select's menu, a date field's calendar) follows the theme chosen
// in the page; WebKitGTK reads the toolkit's dark preference back as the page's colour scheme.
test("the toolkit's own controls follow the theme switched in the application bar", async () => {
  const shown = () =>
    walk.session.execute<[string | undefined, boolean]>(`return [document.documentElement.dataset.theme, matchMedia("(prefers-color-scheme: dark)").matches];`);
  const toggle = async (to: "dark" | "light") => {
    await walk.session.execute(`document.querySelector(".appbar button[aria-label*='${to}' i]").click();`);
    await firstOf(walk.session, [`:root[data-theme="${to}"]`]);
  };
  await toggle("dark");
  await new Promise((done) => setTimeout(done, 300));
  expect(await shown()).toEqual(["dark", true]);
  await toggle("light");
  await new Promise((done) => setTimeout(done, 300));
  expect(await shown()).toEqual(["light", false]);
});
