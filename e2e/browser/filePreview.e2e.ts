import { mkdir } from "node:fs/promises";
import type { Page } from "playwright-core";
import { afterAll, beforeAll, expect, test } from "vitest";
import { PDF_TOO_HEAVY } from "../../frontend/documents/pdf/pdfSentences.js";
import { makeLongPdf, makeStallingPdf } from "../../frontend/documents/testing/pdfFixtures.js";
import { openDeliveredMessage, useFrontendStack } from "../support/frontendDev.js";
import { closeLeftovers } from "../support/inputWalk.js";
import { artifactsDir } from "../support/paths.js";

// The file preview in Chromium: a long PDF drawn page by page as it scrolls, a passage marked,
// a text file holding markup shown as text, and a PDF whose drawing holds the renderer's worker
// for a minute kept from holding up the next file.
const stack = useFrontendStack();
let page: Page;
let longPdf: Uint8Array;
const subject = "Signed clauses";
const markup = '<b id="bold">bold</b><img src="x" onerror="window.ran = true">';

beforeAll(async () => {
  longPdf = await makeLongPdf(75);
  stack.standin.controls.deliverMessage({
    subject,
    fromAddress: "legal@carrier.example",
    bodyHtml: "<p>The clauses, signed.</p>",
    remoteContentBlocked: false,
    attachments: [
      { filename: "Clauses.pdf", mimeType: "application/pdf", bytes: longPdf },
      { filename: "notes.txt", mimeType: "text/plain", bytes: new TextEncoder().encode(markup) },
    ],
  });
  const context = await stack.browser.newContext({ ignoreHTTPSErrors: true, viewport: { width: 1440, height: 900 } });
  page = await context.newPage();
});
afterAll(async () => {
  await page?.context().close();
});

/** Whether the canvas of a page holds anything but white. */
const pageDrawn = (n: number) =>
  page.evaluate((number) => {
    const canvas = document.querySelector<HTMLCanvasElement>(`.pdf-page[data-page="${number}"] canvas`);
    const context = canvas?.getContext("2d");
    if (!canvas || !context || canvas.width === 0) return false;
    const { data } = context.getImageData(0, 0, canvas.width, Math.floor(canvas.height / 8));
    return data.some((value, i) => i % 4 !== 3 && value < 128);
  }, n);

test("an attachment's 75-page PDF shows 60 pages, drawn as they come into view", async () => {
  await openDeliveredMessage(page, stack, subject);
  await page.getByRole("button", { name: "Preview Clauses.pdf", exact: true }).click();
  const dialog = page.getByRole("dialog", { name: "Preview of Clauses.pdf" });
  await dialog.waitFor();
  await expect.poll(() => page.locator(".pdf-page").count(), { timeout: 30_000 }).toBe(60);
  expect(await page.locator(".pdf-page").last().getAttribute("data-page")).toBe("60");
  await expect.poll(() => pageDrawn(1), { timeout: 20_000 }).toBe(true);
  await mkdir(artifactsDir, { recursive: true });
  await page.screenshot({ path: `${artifactsDir}/file-preview-pdf.png` });

  await page.locator(".preview-scroll").evaluate((scroller) => scroller.scrollTo({ top: scroller.scrollHeight }));
  await expect.poll(() => pageDrawn(60), { timeout: 20_000 }).toBe(true);
  expect(await pageDrawn(1)).toBe(false);
  expect(await page.locator(".pdf-page canvas").count()).toBeLessThan(15);
  await page.keyboard.press("Escape");
  await dialog.waitFor({ state: "detached" });

  await page.getByRole("button", { name: "Preview notes.txt", exact: true }).click();
  const text = page.locator("pre.preview-text");
  await text.waitFor();
  expect(await text.textContent()).toBe(markup);
  expect(await page.locator("#bold").count()).toBe(0);
  expect(await page.evaluate(() => (window as { ran?: boolean }).ran ?? false)).toBe(false);
});

test("a passage is marked on its page, and the preview opens at the page asked for", async () => {
  const bytes = Buffer.from(longPdf).toString("base64");
  const highlight = "The carrier delivers\nthe goods to the CONSIGNEE named on page 30.";
  await page.evaluate(`(async () => {
    const { mountPreview } = await import("/documents/testing/mountPreview.tsx");
    const bytes = Uint8Array.from(atob(${JSON.stringify(bytes)}), (c) => c.charCodeAt(0));
    mountPreview({ filename: "Clauses.pdf", mimeType: "application/pdf", bytes, initialPage: 30, highlight: ${JSON.stringify(highlight)} });
  })()`);
  const marks = page.locator('.pdf-page[data-page="30"] .pdf-highlight');
  // The clause's three text items; the blank one between "to the" and "consignee" gets no mark.
  await expect.poll(() => marks.count(), { timeout: 30_000 }).toBe(3);
  const placed = await page.evaluate(() => {
    const scroller = document.querySelector(".preview-scroll") as HTMLElement;
    const target = document.querySelector('.pdf-page[data-page="30"]') as HTMLElement;
    return Math.abs(target.getBoundingClientRect().top - scroller.getBoundingClientRect().top);
  });
  expect(placed).toBeLessThan(40);
  const box = await marks.first().boundingBox();
  expect(box?.height).toBeGreaterThan(10);
});

/** Runs `body` in the page with `bytes` decoded into `bytes`, as a page script (the test's own imports are not the page's). */
const withBytes = (bytes: Uint8Array, body: string) =>
  page.evaluate(`(async () => {
    const bytes = Uint8Array.from(atob(${JSON.stringify(Buffer.from(bytes).toString("base64"))}), (c) => c.charCodeAt(0));
    ${body}
  })()`);

/** Mounts the preview of a PDF by itself, as a host would pass its bytes. */
const previewPdf = (filename: string, bytes: Uint8Array) =>
  withBytes(
    bytes,
    `const { mountPreview } = await import("/documents/testing/mountPreview.tsx");
     mountPreview({ filename: ${JSON.stringify(filename)}, mimeType: "application/pdf", bytes });`,
  );

test("a PDF that holds the renderer's worker lets the next file open at once, closed or left past the bound; the editor says it is too heavy", { timeout: 120_000 }, async () => {
  await closeLeftovers(page);
  const stalling = await makeStallingPdf();
  const harmless = await makeLongPdf(2);
  // Drawn alone it takes about a second; behind the stalling file's work it would wait a minute.
  const opensAtOnce = async () => {
    await previewPdf("Harmless.pdf", harmless);
    await expect.poll(() => pageDrawn(1), { timeout: 10_000 }).toBe(true);
    await page.keyboard.press("Escape");
    await page.getByRole("dialog", { name: "Preview of Harmless.pdf" }).waitFor({ state: "detached" });
  };

  await previewPdf("Stalling.pdf", stalling);
  const preview = page.getByRole("dialog", { name: "Preview of Stalling.pdf" });
  await preview.waitFor();
  // Long enough into its drawing that the work is taken to be stuck.
  await page.waitForTimeout(5_000);
  await page.keyboard.press("Escape");
  await preview.waitFor({ state: "detached" });
  await opensAtOnce();

  await withBytes(
    stalling,
    `const tools = await import("/documents/testing/mountDocumentTools.tsx");
     tools.mountEditor(await tools.storePdf(bytes, "Stalling.pdf"), "Stalling.pdf");`,
  );
  const editor = page.getByRole("dialog", { name: "Editing Stalling.pdf" });
  await editor.getByText(PDF_TOO_HEAVY).waitFor({ timeout: 30_000 });
  await opensAtOnce();
  await editor.getByRole("button", { name: "Close" }).first().click();
  await editor.waitFor({ state: "detached" });
});
