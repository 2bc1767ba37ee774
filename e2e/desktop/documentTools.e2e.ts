import { mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { afterAll, afterEach, beforeAll, expect, test } from "vitest";
import { cannotDraw } from "../../frontend/documents/pdf/pdfSentences.js";
import { makeLongPdf } from "../../frontend/documents/testing/pdfFixtures.js";
import { producerFixture } from "../../frontend/documents/testing/producerFixtures.js";
import { readBack } from "../../frontend/documents/testing/readBack.js";
import { desktopWalk, pressByText } from "../support/desktopSignIn.js";
import { canvasDrawn, clickText, dropPdf, openLibrary, pageDrawn, present, rowOf, selectDocument, setControl } from "../support/documentsPages.js";
import { artifactsDir } from "../support/paths.js";
import { until } from "../support/webdriver.js";
import { pressChord, typeText, waitForWindow } from "../support/x11.js";

// The PDF tools in the real desktop program on files from other producers: the box finder on a
// prepress artwork and the template it makes filled in, a word processor's form filled and
// stamped in the editor and saved, each read back from the file the host wrote into Downloads;
// the library, the editor and the generator at two window sizes in both themes; a row opened in
// the editor by a double click; and a contract's quoted passage marked in the preview.
const walk = desktopWalk();
const artwork = "Delivery note artwork.pdf";
const form = "Booking form.pdf";
const polish = "ul. Żółkiewskiego 5, Łódź";
const greek = "Παραλαβή στις 9:00, Πειραιάς";
let home = "";
let downloads = "";

beforeAll(async () => {
  home = mkdtempSync(join(tmpdir(), "zarim-documents-"));
  downloads = join(home, "Downloads");
  mkdirSync(downloads);
  writeFileSync(join(home, "user-dirs.dirs"), `XDG_DOWNLOAD_DIR="${downloads}"\n`);
  const driver = await walk.openSignedIn({ command: ["env"], env: { ...process.env, XDG_CONFIG_HOME: home } });
  await driver.setRect({ width: 1280, height: 800 });
  await openLibrary(driver);
  await dropPdf(driver, artwork, producerFixture("prepress-artwork"));
  await dropPdf(driver, form, producerFixture("wordprocessor-form"));
});
// A test that failed half-way leaves no review or tool open over the library for the next.
afterEach(async () => {
  await walk.session.execute(
    `document.querySelector('.found-review .modal-actions .btn-secondary')?.click();
     document.querySelector('.pdf-editor .pdf-actions button[aria-label="Close"]')?.click();
     return true;`,
  );
  // Unsaved work asks before the tool goes: the question's primary answer lets it go.
  await walk.session.execute(`document.querySelector(".modal-question .btn-primary")?.click(); return true;`);
  await until(() => present(walk.session, "!document.querySelector('.pdf-editor')"), "the tools closed");
});
afterAll(() => {
  if (home) rmSync(home, { recursive: true, force: true });
});

const text = (script: string) => walk.session.execute<string>(`return ${script} ?? "";`);
const pill = () => text("document.querySelector('.pdf-editor .pdf-actions .ok-pill')?.textContent");

/** Presses the tool's Download and reads back the PDF the host wrote into the emptied Downloads folder. */
async function downloaded(): Promise<Awaited<ReturnType<typeof readBack>>> {
  for (const name of readdirSync(downloads)) rmSync(join(downloads, name), { force: true });
  await clickText(walk.session, ".pdf-editor .pdf-actions button", "Download");
  let read: Awaited<ReturnType<typeof readBack>> | null = null;
  // The file counts once it reads as a whole PDF: the host may still be writing its last bytes.
  await until(async () => {
    const pdf = readdirSync(downloads).find((name) => name.toLowerCase().endsWith(".pdf"));
    read = pdf ? await readBack(new Uint8Array(readFileSync(join(downloads, pdf)))).catch(() => null) : null;
    return read !== null;
  }, "a PDF in Downloads");
  if (!read) throw new Error("no PDF was read");
  return read;
}

const closeTool = async () => {
  await walk.session.execute("document.querySelector('.pdf-editor .pdf-actions button[aria-label=\"Close\"]').click(); return true;");
  await walk.session.execute(`document.querySelector(".modal-question .btn-primary")?.click(); return true;`);
  await until(() => present(walk.session, "!document.querySelector('.pdf-editor')"), "the tool closed");
};

test("Find the boxes reads a prepress artwork's outlined boxes and logo, and the template made of them fills in", async () => {
  const driver = walk.session;
  await selectDocument(driver, artwork);
  await clickText(driver, ".doc-detail button", "Make this a form");
  await pageDrawn(driver);
  await clickText(driver, ".pdf-toolbar .pdf-tool", "Find the boxes");
  await until(() => present(driver, "!!document.querySelector('.found-review, .pdf-editor .auth-error')"), "the found boxes");
  expect(await text("document.querySelector('.pdf-editor .auth-error')?.textContent")).toBe("");
  const found = await driver.execute<{ head: string; rows: [string, string][] }>(
    `const review = document.querySelector('.found-review');
     return {
       head: review.querySelector('.modal-head').textContent,
       rows: [...review.querySelectorAll('.found-list li')].map((row) => [row.querySelector('.found-name').value, row.querySelector('small').textContent]),
     };`,
  );
  expect(found).toEqual({
    head: "Found 3 boxes",
    rows: [
      ["Consignee", "p1"],
      ["Delivery date", "p1 · has wording"],
      ["Logo 1", "p1 · logo · no label found"],
    ],
  });
  await clickText(driver, ".found-review button", "Use 3 boxes");
  await until(() => present(driver, "document.querySelectorAll('.pdf-editor .design-box').length === 3"), "three boxes on the page");
  await clickText(driver, ".pdf-actions button", "Save template");
  await until(() => present(driver, "!document.querySelector('.pdf-editor')"), "the designer closed on saving");

  const card = `[...document.querySelectorAll('.template-card')].find((c) => c.textContent.includes("Delivery note artwork"))`;
  await until(() => present(driver, `!!${card}`), "the new form's card");
  await driver.execute(`${card}.querySelector('.btn-primary').click(); return true;`);
  await until(() => present(driver, "!!document.querySelector('.generator-form label.field')"), "the generator's form");
  await setControl(driver, ".generator-form label.field", "Consignee", `${polish} · ${greek}`);
  await setControl(driver, ".generator-form label.field", "Delivery date", "17.12.2026");
  const made = await downloaded();
  expect(made.pages[0]).toContain(`${polish} · ${greek}`);
  expect(made.pages[0]).toContain("17.12.2026");
  await closeTool();
});

test("the seeded delivery note takes what is typed and chosen with the keyboard and prints it", async () => {
  const driver = walk.session;
  const window = (await waitForWindow("Zarim")).id;
  const card = `[...document.querySelectorAll('.template-card')].find((c) => c.querySelector('strong').textContent === "Delivery note")`;
  await driver.execute(`${card}.querySelector('.btn-primary').click(); return true;`);
  await until(() => present(driver, "!!document.querySelector('.generator-form label.field input')"), "the generator's form");
  expect(await text("document.querySelector('.generator-group legend')?.textContent")).toBe("Sender");
  const control = (label: string) => `[...document.querySelectorAll('.generator-form label.field')].find((r) => r.querySelector('span').textContent.startsWith(${JSON.stringify(label)}))`;
  // The keys go to the window once it has the keyboard and the control has the page's focus.
  const typeInto = async (label: string, value: string) => {
    await driver.execute(`${control(label)}.querySelector('input').focus(); return true;`);
    await pressChord(window, "Shift_L");
    await until(() => present(driver, `document.hasFocus() && document.activeElement === ${control(label)}.querySelector('input')`), `${label} focused`);
    await typeText(window, value);
    await until(() => present(driver, `${control(label)}.querySelector('input').value === ${JSON.stringify(value)}`), `${label} typed`);
  };
  await typeInto("Reference", "LHF-24111");
  await typeInto("Client", "Hollis Outdoor Ltd");
  // Down on the closed select takes its next choice, the first saved sender.
  await driver.execute("document.querySelector('.generator-picker select').focus(); return true;");
  await pressChord(window, "Down");
  const sender = "Lindqvist & Hale Freight, Hamngatan 4, 411 14 Göteborg";
  await until(() => present(driver, `${control("Sender")}.querySelector('input').value === ${JSON.stringify(sender)}`), "the sender from its set");
  // Filled, a required field's mark no longer reads as a warning.
  expect(await present(driver, "document.querySelectorAll('.generator-form .req.is-met').length === 2")).toBe(true);
  expect(await text("document.querySelector('.pdf-actions .btn-primary')?.title")).toBe("Make the PDF and keep it in Documents");

  const made = await downloaded();
  for (const value of ["LHF-24111", "Hollis Outdoor Ltd", sender]) expect(made.pages[0], value).toContain(value);
  await clickText(driver, ".pdf-editor .pdf-actions button", "Generate");
  await until(async () => (await pill()) === "Saved to your documents", "the generated document saved");
  await closeTool();
});

/**
 * What is plainly wrong on the screen: the page wider than the window, the open tool past its
 * edges, a heading, button or label cut short without an ellipsis, a strip that clips its row, a
 * document page whose left part cannot be scrolled to, a button's text on two lines.
 */
const layoutFaults = () =>
  walk.session.execute<string[]>(
    `const faults = [];
     const named = (el) => el.tagName.toLowerCase() + " " + JSON.stringify(el.textContent.trim().slice(0, 40));
     if (document.documentElement.scrollWidth > innerWidth) faults.push("the page is wider than the window");
     const tool = document.querySelector(".pdf-editor");
     // Under an open tool only the tool is looked at: the library behind it is veiled.
     const scope = tool ? ".pdf-editor" : ".documents";
     if (tool) {
       const box = tool.getBoundingClientRect();
       if (box.left < 0 || box.top < 0 || box.right > innerWidth + 0.5 || box.bottom > innerHeight + 0.5) faults.push("the tool runs past the window");
     }
     for (const el of document.querySelectorAll(scope + " :is(h1, h2, h3, h4, button, label, .pill, .pdf-title strong)")) {
       if (el.offsetParent === null || el.getBoundingClientRect().width === 0) continue;
       if (el.scrollWidth > el.clientWidth + 1 && getComputedStyle(el).textOverflow !== "ellipsis" && getComputedStyle(el).overflowX !== "visible") faults.push("cut short: " + named(el));
     }
     // A strip of one row that gave up some of its height and clips what it holds.
     for (const el of document.querySelectorAll([".doc-cards", ".template-cards", ".pdf-bar", ".pdf-toolbar", ".doc-detail-actions", ".generator-preview-head"].map((strip) => scope + " " + strip).join()))
       if (el.offsetParent !== null && el.scrollHeight > el.clientHeight + 1) faults.push("clipped: " + el.className);
     // A page whose left part lies left of its scrolling area, where no scrolling reaches it.
     for (const area of document.querySelectorAll(scope + " :is(.pdf-scroll, .preview-scroll)"))
       for (const page of area.querySelectorAll(".pdf-page"))
         if (page.getBoundingClientRect().left + area.scrollLeft < area.getBoundingClientRect().left - 0.5) faults.push("a page out of reach on the left");
     // A label that wraps: one of its runs of text laid over more than one line.
     const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
     for (let node = walker.nextNode(); node; node = walker.nextNode()) {
       const owner = node.parentElement?.closest(scope + " :is(button, .pill)");
       if (!owner || owner.offsetParent === null || node.textContent.trim() === "") continue;
       const range = document.createRange();
       range.selectNodeContents(node);
       const lines = new Set([...range.getClientRects()].filter((r) => r.width > 0).map((r) => Math.round(r.top)));
       if (lines.size > 1) faults.push("on two lines: " + named(owner));
     }
     return faults;`,
  );

/** Pictures of the window in each theme, kept for review; what is wrong on them is added to `faults`. */
async function photograph(name: string, size: string, faults: string[]) {
  for (const theme of ["light", "dark"]) {
    await walk.session.showTheme(theme);
    faults.push(...(await layoutFaults()).map((fault) => `${name} at ${size} in the ${theme} theme: ${fault}`));
    writeFileSync(resolve(artifactsDir, `desktop-documents-${name}-${size}-${theme}.png`), await walk.session.screenshot());
  }
  await walk.session.showTheme("light");
}

test("the library, the editor and the generator fit the window at 1280 × 800 and 1920 × 1080 in both themes", async () => {
  const driver = walk.session;
  const faults: string[] = [];
  for (const [width, height] of [[1280, 800], [1920, 1080]] as const) {
    const size = `${width}x${height}`;
    await driver.setRect({ width, height });
    await until(() => present(driver, `innerWidth === ${width} && innerHeight === ${height}`), `the window at ${size}`);
    // Opening the detail pane moves no row, so the second press of a double click lands where the first did.
    await driver.execute("document.querySelector('.doc-detail header button[aria-label=\"Close\"]')?.click(); return true;");
    await until(() => present(driver, "!document.querySelector('.doc-detail')"), "the detail pane closed");
    const rowTop = () => driver.execute<number>(`return ${rowOf(form)}.getBoundingClientRect().top;`);
    const before = await rowTop();
    await selectDocument(driver, form);
    expect(await rowTop(), `the row's place at ${size}`).toBe(before);
    await photograph("library", size, faults);

    await clickText(driver, ".doc-detail button", "Open and edit");
    await until(() => present(driver, "document.querySelectorAll('.pdf-editor .pdf-side .pdf-field').length === 5"), "the form's fields");
    await pageDrawn(driver);
    await photograph("editor", size, faults);
    // Zoomed in all the way, the page is wider than its area and scrolls from its left edge.
    for (let step = 0; step < 7; step++) await clickText(driver, '.pdf-zoom button[aria-label="Zoom in"]', "");
    await until(async () => (await text("document.querySelector('.pdf-zoom')?.textContent")).includes("300%"), "the page at 300%");
    faults.push(...(await layoutFaults()).map((fault) => `the editor at 300% at ${size}: ${fault}`));
    await closeTool();

    const card = `[...document.querySelectorAll('.template-card')].find((c) => c.querySelector('strong').textContent === "Delivery note")`;
    await driver.execute(`${card}.querySelector('.btn-primary').click(); return true;`);
    await until(() => present(driver, "!!document.querySelector('.generator-form label.field')"), "the generator's form");
    await clickText(driver, ".generator-preview-head button", "Show me");
    await canvasDrawn(driver, ".generator-preview .pdf-page canvas");
    await photograph("generator", size, faults);
    await closeTool();
  }
  await driver.setRect({ width: 1280, height: 800 });
  expect(faults).toEqual([]);
});

test("a double click on a row with no document chosen opens that row's document in the editor", async () => {
  const driver = walk.session;
  await driver.setRect({ width: 1280, height: 800 });
  await until(() => present(driver, "innerWidth === 1280 && innerHeight === 800"), "the window at 1280x800");
  await driver.execute("document.querySelector('.doc-detail header button[aria-label=\"Close\"]')?.click(); return true;");
  await until(() => present(driver, "!document.querySelector('.doc-detail')"), "the detail pane closed");
  // The first press chooses the row and opens the pane beside the library; the second comes where the first did.
  const centre = await driver.execute<{ x: number; y: number }>(
    `const box = ${rowOf(form)}.getBoundingClientRect(); return { x: Math.round(box.left + box.width / 3), y: Math.round(box.top + box.height / 2) };`,
  );
  await driver.doubleClick(centre.x, centre.y);
  await until(() => present(driver, "!!document.querySelector('.pdf-editor .pdf-title strong')"), "the editor");
  expect(await text("document.querySelector('.pdf-editor .pdf-title strong')?.textContent")).toBe(form);
  await closeTool();
});

test("a word processor's form filled and stamped in the editor is saved flat, its values and the stamp in the stored file", async () => {
  const driver = walk.session;
  await selectDocument(driver, form);
  await clickText(driver, ".doc-detail button", "Open and edit");
  await until(async () => (await text("document.querySelector('.pdf-editor .pdf-title .muted')?.textContent")) === "1 page · 1 of 5 filled", "the form's fields");
  await pageDrawn(driver);
  const field = (label: string, value: string) => setControl(driver, ".pdf-side label.pdf-field", label, value);

  // A character no embedded typeface holds is named in a sentence instead of a save.
  await field("Address", "東京都港区");
  await clickText(driver, ".pdf-actions button", "Save");
  await until(async () => (await text("document.querySelector('.pdf-editor .auth-error')?.textContent")) === cannotDraw("東"), "the sentence naming the character");

  await field("Reference", "REF-2041");
  await field("Address", polish);
  await field("Carrier", "Sea");
  // A passage typed onto the page with the Text tool, low on the page away from the fields.
  await clickText(driver, ".pdf-toolbar .pdf-tool", "Text");
  await driver.execute(
    `const page = document.querySelector('.pdf-editor .pdf-page');
     const box = page.getBoundingClientRect();
     page.dispatchEvent(new MouseEvent("click", { bubbles: true, clientX: box.left + box.width * 0.4, clientY: box.top + box.height * 0.85 }));
     return true;`,
  );
  await until(() => present(driver, "document.activeElement?.getAttribute('aria-label') === 'Text on the page'"), "typing on the page");
  // Typed into the new mark's input, the one control inside it.
  await setControl(driver, ".pdf-editor .pdf-mark", "", greek);
  await driver.execute("document.activeElement.blur(); return true;");
  expect(await text("document.querySelector('.pdf-mark-list .link-button')?.textContent")).toBe(greek);

  await clickText(driver, ".pdf-actions button", "Save");
  await until(async () => (await pill()) === "Saved", "Saved");
  expect(await text("document.querySelector('.pdf-editor .auth-error')?.textContent")).toBe("");
  // The saved file is opened again in its place.
  await until(async () => (await text("document.querySelector('.pdf-editor .pdf-side h3')?.textContent")) === "Saved as a flat copy", "the saved file opened");

  // The stored revision, opened again: a page without fields, holding the values and the stamp.
  await closeTool();
  await clickText(driver, ".doc-detail button", "Open and edit");
  await until(async () => (await text("document.querySelector('.pdf-editor .pdf-side h3')?.textContent")) === "This document has no form fields", "the stored revision");
  const stored = await downloaded();
  expect(stored.fields).toEqual([]);
  for (const value of ["REF-2041", polish, "Sea", greek]) expect(stored.pages[0], value).toContain(value);
  await closeTool();
});

test("a contract check's quoted passage is marked on its page when the contract is viewed from the payment", async () => {
  const driver = walk.session;
  const contract = "Carrier contract.pdf";
  await dropPdf(driver, contract, await makeLongPdf(75));
  await walk.standin.control("/payments/quote-contract", {
    paymentTitle: "Kessler road leg Hamburg–Rotterdam",
    filename: contract,
    pageNumber: 30,
    quote: "The carrier delivers\nthe goods to the CONSIGNEE named on page 30.",
  });
  expect(await pressByText(driver, ".appbar-switch-tab", "Business")).toBe(true);
  expect(await pressByText(driver, ".business-sidebar .nav-entry", "Money")).toBe(true);
  expect(await pressByText(driver, ".money-tab", "To pay")).toBe(true);
  await clickText(driver, ".payments-row-main", "Kessler");
  await clickText(driver, ".payments-checks .link-button", "View contract · p.30");
  // The clause's three text items on page 30; the blank one between "to the" and "consignee" gets no mark.
  const marks = "document.querySelectorAll('.preview-modal .pdf-page[data-page=\"30\"] .pdf-highlight')";
  await until(() => present(driver, `${marks}.length === 3`), "the passage marked on page 30");
  const placed = await driver.execute<{ page: number; tallest: number }>(
    `const scroller = document.querySelector('.preview-modal .preview-scroll');
     const page = document.querySelector('.preview-modal .pdf-page[data-page="30"]');
     return { page: Math.abs(page.getBoundingClientRect().top - scroller.getBoundingClientRect().top), tallest: Math.max(...[...${marks}].map((m) => m.getBoundingClientRect().height)) };`,
  );
  // The preview opened at the quoted page, and the marks cover the clause's lines.
  expect(placed.page).toBeLessThan(40);
  expect(placed.tallest).toBeGreaterThan(10);
  await driver.execute("document.querySelector('.preview-modal .icon-button[aria-label=\"Close\"]').click(); return true;");
});
