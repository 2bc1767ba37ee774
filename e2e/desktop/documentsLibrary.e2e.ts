import { writeFileSync } from "node:fs";
import { resolve } from "node:path";
import { expect, test } from "vitest";
import { makeFormPdf } from "../../frontend/documents/testing/pdfFixtures.js";
import { desktopWalk } from "../support/desktopSignIn.js";
import { clickText, dropPdf, openLibrary, pageDrawn, present, selectDocument } from "../support/documentsPages.js";
import { artifactsDir } from "../support/paths.js";
import { readPng, type Picture } from "../support/png.js";
import { until, type DriverSession } from "../support/webdriver.js";

// The documents library in the real desktop program: a PDF dropped onto the list and uploaded,
// listed, opened in the template designer and the PDF editor (each hiding the page while the file
// opens) and its form drawn, with screenshots in both themes.
const name = "Customs form.pdf";
const walk = desktopWalk();


/** Pictures in both themes, kept for review. */
async function shots(driver: DriverSession, shot: string): Promise<Map<string, Buffer>> {
  const taken = new Map<string, Buffer>();
  for (const theme of ["light", "dark"]) {
    await driver.showTheme(theme);
    const picture = await driver.screenshot();
    writeFileSync(resolve(artifactsDir, `desktop-documents-${shot}-${theme}.png`), picture);
    taken.set(theme, picture);
  }
  await driver.showTheme("light");
  return taken;
}

// The next request for a file's download address answers late, so the tool stays on its placeholder.
const slowNextOpen = () => walk.standin.control("/faults", { op: "fileUrl", kind: "delay", ms: 6000, times: 1 });

/** While the tool's placeholder shows, the page element takes no room and draws nothing. */
async function expectPageHiddenWhileOpening(driver: DriverSession, shot: string) {
  await until(() => present(driver, "!!document.querySelector('.pdf-editor .pdf-skeleton')"), "the placeholder");
  const page = await driver.execute<{ display: string; width: number; height: number } | null>(
    `const page = document.querySelector('.pdf-editor .pdf-page');
     if (!page) return null;
     const box = page.getBoundingClientRect();
     return { display: getComputedStyle(page).display, width: box.width, height: box.height };`,
  );
  expect(page).toEqual({ display: "none", width: 0, height: 0 });
  await shots(driver, shot);
}

interface DrawnChoice {
  value: string;
  x: number;
  y: number;
  width: number;
  height: number;
  ratio: number;
}

/** Text-dark pixels inside a control's box, left of the place where a drop-down's arrow would sit. */
function darkPixels(picture: Picture, box: DrawnChoice): number {
  let dark = 0;
  const [left, top] = [Math.ceil((box.x + 2) * box.ratio), Math.ceil((box.y + 2) * box.ratio)];
  const [right, bottom] = [Math.floor((box.x + box.width * 0.7) * box.ratio), Math.floor((box.y + box.height - 2) * box.ratio)];
  for (let y = top; y < Math.min(bottom, picture.height); y++)
    for (let x = left; x < Math.min(right, picture.width); x++) {
      const [r, g, b] = picture.rgb(x, y);
      if (r + g + b < 3 * 110) dark += 1;
    }
  return dark;
}

test("the library lists, adds and opens a PDF in the host's web view", async () => {
  const driver = await walk.openSignedIn();
  await openLibrary(driver);
  await dropPdf(driver, name, await makeFormPdf());
  await selectDocument(driver, name);
  await shots(driver, "library");

  await slowNextOpen();
  await clickText(driver, ".doc-detail button", "Make this a form");
  await expectPageHiddenWhileOpening(driver, "designer-opening");
  await pageDrawn(driver);
  await driver.execute("document.querySelector('.pdf-editor .pdf-actions button[aria-label=\"Close\"]').click(); return true;");
  await until(() => present(driver, "!document.querySelector('.pdf-editor')"), "the designer closed");

  await slowNextOpen();
  await clickText(driver, ".doc-detail button", "Open and edit");
  await expectPageHiddenWhileOpening(driver, "editor-opening");
  await until(() => present(driver, "document.querySelector('.pdf-editor .pdf-title .muted')?.textContent === '1 page · 5 of 7 filled'"), "the editor");
  await pageDrawn(driver);
  expect(await present(driver, "document.querySelectorAll('.pdf-editor .pdf-box').length >= 5")).toBe(true);

  // The drop-down and the list laid over the page show their chosen option's text, in both themes.
  const choices = await driver.execute<DrawnChoice[]>(
    `return [...document.querySelectorAll('.pdf-editor .pdf-box select')].map((select) => {
       const box = select.getBoundingClientRect();
       return { value: select.value, x: box.x, y: box.y, width: box.width, height: box.height, ratio: devicePixelRatio };
     });`,
  );
  expect(choices.map((choice) => choice.value)).toEqual(["SEK", "Hamburg"]);
  for (const [theme, picture] of await shots(driver, "editor")) {
    const read = readPng(picture);
    for (const choice of choices) expect(darkPixels(read, choice), `${choice.value} in the ${theme} theme`).toBeGreaterThan(20);
  }
});
