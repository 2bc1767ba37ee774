import { mkdir } from "node:fs/promises";
import { resolve } from "node:path";
import type { Page } from "playwright-core";
import { afterAll, beforeAll, expect, test } from "vitest";
import { EditablePdf } from "../../frontend/documents/pdf/pdfWriter.js";
import { makeFormPdf } from "../../frontend/documents/testing/pdfFixtures.js";
import { useFrontendStack } from "../support/frontendDev.js";
import { transitionsDone } from "../support/pageFrames.js";
import { artifactsDir } from "../support/paths.js";

// The documents library in Chromium against the stand-in: a PDF added with the button counting
// the upload, opened in the editor, filled, saved as a revision, and previewed.
const stack = useFrontendStack();
let page: Page;
const errors: string[] = [];
const name = "Customs form.pdf";

beforeAll(async () => {
  await mkdir(artifactsDir, { recursive: true });
  const context = await stack.browser.newContext({ ignoreHTTPSErrors: true, viewport: { width: 1280, height: 800 } });
  page = await context.newPage();
  page.on("pageerror", (e) => errors.push(e.message));
  await page.goto(stack.frontend.url);
  await page.getByLabel("Username").fill("lhf-mira");
  await page.getByLabel("Password", { exact: true }).fill(stack.standin.signIn.password);
  await page.getByRole("button", { name: "Sign in" }).click();
  await page.getByRole("button", { name: "I have read this" }).click();
  await page.getByRole("heading", { name: "What Zarim records about your work" }).waitFor({ state: "detached" });
});
afterAll(() => page?.context().close());

async function shots(shot: string) {
  for (const theme of ["light", "dark"]) {
    await page.evaluate((t) => document.documentElement.setAttribute("data-theme", t), theme);
    await transitionsDone(page);
    await page.screenshot({ path: resolve(artifactsDir, `documents-${shot}-${theme}.png`) });
  }
  await page.evaluate(() => document.documentElement.setAttribute("data-theme", "light"));
}

test("add a PDF, fill it in the editor, save a revision and preview it", async () => {
  await page.locator(".foot-nav").getByRole("button", { name: "Home" }).click();
  await page.getByRole("navigation", { name: "Elsewhere in Zarim" }).getByRole("button", { name: "Documents" }).click();
  const library = page.locator(".documents");
  await library.locator(".doc-table").waitFor();

  stack.standin.controls.addFault({ op: "uploadFile", kind: "delay", ms: 800, times: 1 });
  await library.locator("input[type=file]").setInputFiles({ name, mimeType: "application/pdf", buffer: Buffer.from(await makeFormPdf()) });
  await library.getByRole("button", { name: "Adding 1…" }).waitFor();
  const row = library.locator(".doc-table tbody tr", { hasText: name });
  await row.waitFor();
  await row.click();
  await library.locator(".doc-detail").waitFor();
  await shots("library");

  await row.dblclick();
  const editor = page.getByRole("dialog", { name: `Editing ${name}` });
  await editor.getByText("1 page · 5 of 7 filled").waitFor({ timeout: 20_000 });
  await editor.locator(".pdf-side").getByLabel("Customer name").fill("Nordic Freight AB");
  await editor.getByRole("button", { name: /Sign/ }).click();
  await editor.locator(".pdf-page").click({ position: { x: 400, y: 900 } });
  await editor.getByPlaceholder("Type here").fill("Ana Costa");
  await editor.getByPlaceholder("Type here").press("Enter");
  await editor.getByText("1 page · 5 of 7 filled · unsaved changes").waitFor();
  await shots("editor");
  await editor.getByRole("button", { name: "Save" }).click();
  await editor.locator(".ok-pill", { hasText: "Saved" }).waitFor();
  await editor.getByText("Saved as a flat copy").waitFor();
  await editor.getByRole("button", { name: "Close" }).click();

  const stored = stack.standin.state.world.files.find((f) => f.filename === name);
  expect(stored?.bytes).toBeTruthy();
  expect((await EditablePdf.open(new Uint8Array(stored?.bytes ?? []))).fields()).toEqual([]);

  await library.locator(".doc-detail").getByRole("button", { name: "Preview" }).click();
  const preview = page.getByRole("dialog", { name: new RegExp(name) });
  await expect.poll(() => preview.locator(".preview-pages canvas").count(), { timeout: 20_000 }).toBeGreaterThan(0);
  await page.screenshot({ path: resolve(artifactsDir, "documents-preview-light.png") });
  expect(errors).toEqual([]);
}, 180_000);
