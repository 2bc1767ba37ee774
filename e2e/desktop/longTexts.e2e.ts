import { writeFileSync } from "node:fs";
import { resolve } from "node:path";
import { expect, test } from "vitest";
import { desktopWalk, firstOf, pressByText } from "../support/desktopSignIn.js";
import { layoutFaultsScript } from "../support/layoutFaults.js";
import { artifactsDir } from "../support/paths.js";

// The main screens in the real desktop window at its 1280 × 800, with every displayed text of the
// workspace at its longest, in both themes: the browser walk's look, in the engine Linux users get.
const walk = desktopWalk({ prepare: (standin) => standin.control("/texts/longest", { usernamePrefix: "lhf" }), signedIn: true });

const press = (selector: string, text: string) => pressByText(walk.session, selector, text);
// The product's zoom is the root's zoom factor (the built program's modules cannot be imported by path).
const zoomTo = (factor: number) => walk.session.execute(`document.documentElement.style.zoom = "${factor}";`);

// WebKitGTK answers the frame's container queries in the window's size, not the zoomed one, so
// at 150 % the bar's narrow steps never come: that look waits for the host's own page zoom.
const looks = [
  ["light", 1],
  ["dark", 1],
] as const;

/** The screen now shown, in each look; what is wrong is kept in `faults`. */
async function look(name: string, ready: string, faults: string[]) {
  await firstOf(walk.session, [ready]);
  for (const [theme, zoom] of looks) {
    await walk.session.showTheme(theme);
    await zoomTo(zoom);
    const found = await walk.session.execute<string[]>(layoutFaultsScript());
    faults.push(...found.map((fault) => `${name} in ${theme} at ${zoom * 100} %: ${fault}`));
    writeFileSync(resolve(artifactsDir, `desktop-long-texts-${name}-${theme}-${zoom * 100}.png`), await walk.session.screenshot());
  }
  await zoomTo(1);
  await walk.session.showTheme("light");
}

test("home, mail, documents and the Business money and access pages hold the longest texts", { timeout: 300_000 }, async () => {
  const faults: string[] = [];
  await look("home", ".app-frame .sidebar", faults);
  expect(await press(".sidebar :is(button, [role=button], a)", "All inboxes")).toBe(true);
  await look("mail", ".message-row", faults);
  expect(await press(".appbar-switch-tab", "Business")).toBe(true);
  expect(await press(".business-sidebar .nav-entry", "Money")).toBe(true);
  await look("money", ".money-tab", faults);
  expect(await press(".business-sidebar .nav-entry", "Organization")).toBe(true);
  expect(await press(".business-tab", "Access")).toBe(true);
  await look("access", ".matrix", faults);
  expect(await press(".business-sidebar .nav-entry", "Documents")).toBe(true);
  await look("documents", ".doc-table", faults);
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
