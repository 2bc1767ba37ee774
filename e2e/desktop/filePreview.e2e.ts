import { expect, test } from "vitest";
import { makeLongPdf, makeRichPdf } from "../../frontend/documents/testing/pdfFixtures.js";
import { desktopWalk } from "../support/desktopSignIn.js";
import type { DriverSession } from "../support/webdriver.js";

// The file preview in the host's web view: the renderer's worker, its character maps, standard
// fonts and image decoder all come from the embedded asset table, under the product's content
// policy, without one violation.
const subject = "Forms and clauses";

const base64 = (bytes: Uint8Array) => Buffer.from(bytes).toString("base64");

const walk = desktopWalk({
  prepare: async (standin) =>
    standin.control("/messages/deliver", {
      subject,
      fromAddress: "legal@carrier.example",
      bodyHtml: "<p>Both files attached.</p>",
      remoteContentBlocked: false,
      attachments: [
        { filename: "Rich.pdf", mimeType: "application/pdf", bytesBase64: base64(await makeRichPdf()) },
        { filename: "Clauses.pdf", mimeType: "application/pdf", bytesBase64: base64(await makeLongPdf(75)) },
      ],
    }),
});

const until = async (check: () => Promise<boolean>, what: string): Promise<void> => {
  const deadline = Date.now() + 30_000;
  while (!(await check())) {
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 200));
  }
};

const clickText = (driver: DriverSession, selector: string, text: string) =>
  driver.execute("[...document.querySelectorAll(arguments[0])].find((e) => e.textContent.includes(arguments[1])).click()", [selector, text]);

/** The colour at a point of a drawn page, given in points from the page's top left corner. */
const pixelAt = (driver: DriverSession, pageNumber: number, x: number, yTop: number) =>
  driver.execute<number[] | null>(
    `const canvas = document.querySelector('.pdf-page[data-page="' + arguments[0] + '"] canvas');
     if (!canvas || canvas.width === 0) return null;
     const ratio = canvas.width / parseFloat(canvas.style.width);
     const data = canvas.getContext("2d").getImageData(Math.round(arguments[1] * 1.35 * ratio), Math.round(arguments[2] * 1.35 * ratio), 1, 1).data;
     return [data[0], data[1], data[2]];`,
    [pageNumber, x, yTop],
  );

/** Whether any pixel of a band of a drawn page is dark. */
const inkIn = (driver: DriverSession, pageNumber: number, band: { x: number; yTop: number; width: number; height: number }) =>
  driver.execute<boolean>(
    `const canvas = document.querySelector('.pdf-page[data-page="' + arguments[0] + '"] canvas');
     if (!canvas || canvas.width === 0) return false;
     const k = 1.35 * canvas.width / parseFloat(canvas.style.width);
     const b = arguments[1];
     const data = canvas.getContext("2d").getImageData(b.x * k, b.yTop * k, b.width * k, b.height * k).data;
     return data.some((v, i) => i % 4 !== 3 && v < 100);`,
    [pageNumber, band],
  );

test("PDFs with an embedded face, a character map, a JPEG 2000 picture and a form preview without a policy violation", async () => {
  const driver = await walk.openSignedIn();
  await driver.execute(`window.violations = [];
    document.addEventListener("securitypolicyviolation", (e) => window.violations.push(e.violatedDirective + " " + e.blockedURI));`);
  await clickText(driver, ".sidebar button", "All inboxes");
  await until(() => driver.execute<boolean>("return [...document.querySelectorAll('.message-row')].some((r) => r.textContent.includes(arguments[0]))", [subject]), "the delivered row");
  await clickText(driver, ".message-row", subject);
  await until(() => driver.execute<boolean>("return !!document.querySelector('[aria-label=\"Preview Rich.pdf\"]')"), "the attachment strip");
  await driver.execute("document.querySelector('[aria-label=\"Preview Rich.pdf\"]').click()");

  await until(async () => (await pixelAt(driver, 1, 188, 218)) !== null, "the first page drawn");
  // The picture decodes to mid-grey: the decoder that stands in for WebAssembly loaded.
  await until(async () => {
    const [r = 0, g = 0, b = 0] = (await pixelAt(driver, 1, 188, 218)) ?? [];
    return Math.abs(r - 128) < 12 && Math.abs(g - 128) < 12 && Math.abs(b - 128) < 12;
  }, "the JPEG 2000 picture");
  expect(await inkIn(driver, 1, { x: 60, yTop: 66, width: 160, height: 18 })).toBe(true);
  expect(await inkIn(driver, 1, { x: 60, yTop: 104, width: 160, height: 22 })).toBe(true);

  const served = await driver.executeAsync<string[]>(
    `const done = arguments[arguments.length - 1];
     Promise.all(["/pdfjs/cmaps/UniGB-UCS2-H.bcmap", "/pdfjs/standard_fonts/LiberationSans-Regular.ttf", "/pdfjs/wasm/openjpeg_nowasm_fallback.js"].map(
       (path) => fetch(path).then((r) => r.text()).then((t) => path + (t.trimStart().toLowerCase().startsWith("<!doctype") ? " is the page" : " served")),
     )).then(done, (e) => done([String(e)]));`,
  );
  expect(served.every((line) => line.endsWith(" served"))).toBe(true);

  await driver.execute("document.querySelector('.modal .icon-button[aria-label=\"Close\"]').click()");
  await driver.execute("document.querySelector('[aria-label=\"Preview Clauses.pdf\"]').click()");
  await until(() => driver.execute<boolean>("return document.querySelectorAll('.pdf-page').length === 60"), "60 pages laid out");
  await driver.execute("const s = document.querySelector('.preview-scroll'); s.scrollTop = s.scrollHeight;");
  await until(async () => (await inkIn(driver, 60, { x: 60, yTop: 40, width: 120, height: 30 })), "page 60 drawn");

  expect(await driver.execute<string[]>("return window.violations")).toEqual([]);
  // Had the worker failed to start, the renderer would have loaded its worker code into the page.
  expect(await driver.execute<boolean>("return 'pdfjsWorker' in globalThis")).toBe(false);
});
