import { resolve } from "node:path";
import type { Page } from "playwright-core";
import { afterAll, beforeAll, expect, test } from "vitest";
import { makeLongPdf } from "../../frontend/documents/testing/pdfFixtures.js";
import { demoIds } from "../../standin/src/state/seed.js";
import { openDeliveredMessage, useFrontendStack } from "../support/frontendDev.js";
import { artifactsDir } from "../support/paths.js";

// An invoice that arrives by mail becomes a payment: the attachment is read, its figures are
// checked beside the document, the payment is confirmed and sent on to a department.
const stack = useFrontendStack();
let page: Page;
const errors: string[] = [];
const subject = "Harbour dues, November";
const filename = "Invoice 4471 harbour dues 1,250.00.pdf";

const world = () => stack.standin.state.world;
const books = () => stack.standin.state.books(demoIds.organization);

function knownSupplier() {
  const found = world().contacts.find((c) => c.organizationId === demoIds.organization && c.company && c.emails.length > 0);
  if (!found?.company) throw new Error("no seeded contact with a company");
  return { id: found.id, company: found.company, address: found.emails[0] ?? "" };
}

beforeAll(async () => {
  stack.standin.controls.deliverMessage({
    subject,
    fromAddress: knownSupplier().address,
    bodyHtml: "<p>Please find our invoice attached.</p>",
    remoteContentBlocked: false,
    attachments: [{ filename, mimeType: "application/pdf", bytes: await makeLongPdf(1) }],
  });
  const context = await stack.browser.newContext({ ignoreHTTPSErrors: true, viewport: { width: 1280, height: 800 } });
  page = await context.newPage();
  page.on("pageerror", (e) => errors.push(e.message));
});
afterAll(() => page?.context().close());

test("an attachment is read, corrected, confirmed and sent to a department", async () => {
  const supplier = knownSupplier();
  await openDeliveredMessage(page, stack, subject);
  await page.getByRole("button", { name: `Send ${filename} to Finance`, exact: true }).click();
  const drawer = page.getByRole("dialog", { name: "Send to Finance" });
  await drawer.locator(".send-finance-form").waitFor();
  expect(await drawer.getByLabel("Payee").inputValue()).toBe(supplier.company);
  expect(await drawer.getByLabel("Total").inputValue()).toBe("1250.00");
  expect(await drawer.getByLabel("Document number").inputValue()).toBe("4471");
  await drawer.getByText("Read with low confidence — check every figure against the document.").waitFor();
  await drawer.locator(".send-finance-preview .pdf-page canvas").first().waitFor();
  for (const theme of ["light", "dark"] as const) {
    await page.evaluate((value) => document.documentElement.setAttribute("data-theme", value), theme);
    await page.waitForTimeout(400);
    await page.screenshot({ path: resolve(artifactsDir, `send-to-finance-${theme}.png`) });
  }
  await page.evaluate(() => document.documentElement.setAttribute("data-theme", "light"));

  await drawer.getByLabel("Of which tax").fill("250");
  await drawer.getByLabel("Due", { exact: true }).fill("2026-12-31");
  await drawer.getByRole("button", { name: "Confirm and choose where it goes" }).click();
  const dialog = page.getByRole("dialog", { name: "Send payment" });
  await dialog.getByText("Send this payment").waitFor();
  await drawer.waitFor({ state: "detached" });
  const created = books().payments.find((p) => p.counterpartyName === supplier.company && p.amountMinor === 125_000);
  expect(created).toMatchObject({ taxMinor: 25_000, subtotalMinor: 100_000, dueDate: "2026-12-31", counterpartyContactId: supplier.id, status: "PENDING" });

  await dialog.getByText(/^Recommended · /).waitFor();
  await page.screenshot({ path: resolve(artifactsDir, "send-to-finance-then-department.png") });
  await dialog.getByRole("button", { name: "Send", exact: true }).click();
  await dialog.waitFor({ state: "detached" });
  await expect.poll(() => books().payments.find((p) => p.id === created?.id)?.status).toBe("SENT");
  expect(errors).toEqual([]);
});
