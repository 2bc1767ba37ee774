import { mkdir, readFile } from "node:fs/promises";
import type { Page } from "playwright-core";
import { afterAll, beforeAll, expect, test } from "vitest";
import { makeArtworkPdf } from "../../frontend/documents/testing/pdfFixtures.js";
import { openDeliveredMessage, useFrontendStack } from "../support/frontendDev.js";
import { artifactsDir } from "../support/paths.js";

// A template designed over the artwork in Chromium against the stand-in, then filled from a saved
// set, previewed and downloaded; the download is read back for the value at its box.
const stack = useFrontendStack();
let page: Page;
const subject = "Delivery note artwork";

beforeAll(async () => {
  stack.standin.controls.deliverMessage({ subject, fromAddress: "ops@carrier.example", bodyHtml: "<p>Artwork.</p>", remoteContentBlocked: false, attachments: [] });
  const context = await stack.browser.newContext({ ignoreHTTPSErrors: true, viewport: { width: 1440, height: 900 }, acceptDownloads: true });
  page = await context.newPage();
});
afterAll(async () => {
  await page?.context().close();
});

test("design on the artwork, save, fill from a saved set, preview and download", async () => {
  await openDeliveredMessage(page, stack, subject);
  const artwork = Buffer.from(await makeArtworkPdf()).toString("base64");
  await page.evaluate(`(async () => {
    window.tools = await import("/documents/testing/mountDocumentTools.tsx");
    const bytes = Uint8Array.from(atob(${JSON.stringify(artwork)}), (c) => c.charCodeAt(0));
    const fileId = await window.tools.storePdf(bytes, "Delivery note.pdf");
    window.tools.mountDesigner(fileId, "Delivery note.pdf");
  })()`);

  const designer = page.getByRole("dialog", { name: "Designing Delivery note.pdf" });
  await designer.waitFor();
  const find = designer.getByRole("button", { name: "Find the boxes" });
  await expect.poll(() => find.isEnabled(), { timeout: 20_000 }).toBe(true);
  await find.click();
  const review = page.getByRole("dialog", { name: "Boxes found on this document" });
  await review.getByRole("button", { name: "Use 6 boxes" }).click();
  await review.waitFor({ state: "detached" });
  await designer.locator(".designer-list-row", { hasText: "Name" }).click();
  await designer.getByPlaceholder("Provider").fill("Customer");
  await expect.poll(() => designer.getByText("Template · 6 boxes · 1 group").count()).toBe(1);
  await mkdir(artifactsDir, { recursive: true });
  await page.screenshot({ path: `${artifactsDir}/template-designer.png` });
  await designer.getByRole("button", { name: "Save template" }).click();
  await designer.waitFor({ state: "detached" });
  const templateId = (await page.evaluate("window.documentTools.savedTemplateId")) as string;
  expect(templateId).toBeTruthy();

  await page.evaluate(`window.tools.mountGenerator(${JSON.stringify(templateId)})`);
  const generator = page.getByRole("dialog", { name: "Filling in Delivery note" });
  await generator.getByRole("button", { name: "Manage" }).click();
  const sets = page.getByRole("dialog", { name: "Saved customer sets" });
  await sets.getByRole("button", { name: "Add a customer" }).click();
  // The set's own name, then the box labelled Name.
  const inputs = sets.locator("label.field input");
  await inputs.nth(0).fill("Nordic Freight");
  await inputs.nth(1).fill("Nordic Freight AB");
  await sets.getByRole("button", { name: "Add it" }).click();
  await sets.getByText("Nordic Freight AB").waitFor();
  await sets.getByRole("button", { name: "Close" }).click();
  await generator.getByRole("combobox", { name: "Customer" }).selectOption({ label: "Nordic Freight" });
  await generator.getByText(/came from a saved set/).waitFor();
  expect(await generator.getByLabel("Name", { exact: true }).inputValue()).toBe("Nordic Freight AB");

  await generator.getByRole("button", { name: "Show me" }).click();
  await expect
    .poll(() => generator.locator(".generator-preview .pdf-page canvas").count(), { timeout: 20_000 })
    .toBeGreaterThan(0);
  await page.screenshot({ path: `${artifactsDir}/document-generator.png` });

  const download = page.waitForEvent("download");
  await generator.getByRole("button", { name: "Download" }).click();
  const file = await download;
  expect(file.suggestedFilename()).toBe("Delivery note - Order 4711.pdf");
  const path = await file.path();
  const downloaded = (await readFile(path)).toString("base64");
  // Read back with the application's own reader, in the page.
  const [x, y] = (await page.evaluate(`(async () => {
    const { openPdf } = await import("/documents/pdf/pdfReader.ts");
    const opening = openPdf(Uint8Array.from(atob(${JSON.stringify(downloaded)}), (c) => c.charCodeAt(0)));
    const items = await (await (await opening.promise).page(1)).textItems();
    await opening.destroy();
    const value = items.find((item) => item.str === "Nordic Freight AB");
    return value ? [value.transform[4], value.transform[5]] : [-1, -1];
  })()`)) as [number, number];
  // The Name box: 60..320 across, 692..722 up from the foot of the page.
  expect(x >= 60 && x <= 320 && y >= 692 && y <= 722).toBe(true);
  await generator.getByText("Downloaded").waitFor();
});
