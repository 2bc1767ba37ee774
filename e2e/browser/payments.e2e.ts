import type { Page } from "playwright-core";
import { afterAll, beforeAll, expect, test } from "vitest";
import { demoIds } from "../../standin/src/state/seed.js";
import { signedIn } from "../support/businessPages.js";
import { useFrontendStack } from "../support/frontendDev.js";

// Payments reached from a reference's money card: sent to a department from the card, and from
// the payments view with a contract mismatch acknowledged, then marked paid.
const stack = useFrontendStack();
let page: Page;
const errors: string[] = [];

const books = () => stack.standin.state.books(demoIds.organization);
const payment = (title: string) => {
  const found = books().payments.find((p) => p.title.startsWith(title));
  if (!found) throw new Error(`no payment ${title}`);
  return found;
};
const referenceTitle = (referenceId: string | null) => stack.standin.state.world.references.find((r) => r.id === referenceId)?.title ?? "";

beforeAll(async () => {
  page = await signedIn(stack, "lhf-mira", errors);
});
afterAll(() => page?.context().close());

async function openReference(title: string) {
  await page.locator(".foot-nav").getByRole("button", { name: "Home" }).click();
  await page.locator(".stat-card.tone-purple").click();
  // The references screen comes back on the reference it showed last.
  const card = page.getByRole("button", { name: `Open ${title}`, exact: true });
  await card.or(page.locator(".payments-panel")).first().waitFor();
  if (await card.isVisible()) await card.click();
  await page.locator(".payments-panel").waitFor();
}

test("a reference's money card sends its payment to a department", async () => {
  const portside = payment("Portside storage");
  Object.assign(portside, { confirmed: true });
  await openReference(referenceTitle(portside.referenceId));
  await page.locator(".payments-card", { hasText: "Portside Terminals" }).getByRole("button", { name: "Send to Finance" }).click();
  const dialog = page.getByRole("dialog", { name: "Send payment" });
  await dialog.getByText(/^Recommended · /).waitFor();
  await dialog.getByRole("button", { name: "Send", exact: true }).click();
  await dialog.waitFor({ state: "detached" });
  await expect.poll(() => payment("Portside storage").status).toBe("SENT");
});

test("from the card to the payment: sent with the mismatch acknowledged, then marked paid", async () => {
  const nordvik = payment("Nordvik Timber");
  // On the reference the walk already knows how to reach.
  const referenceId = payment("Portside storage").referenceId;
  Object.assign(nordvik, { referenceId, confirmed: true, checkOutcome: "MISMATCH", expectedAmountMinor: 650_000, differenceMinor: 30_000 });
  await openReference(referenceTitle(referenceId));
  await page.locator(".payments-card", { hasText: "Nordvik Timber AB" }).getByRole("button", { name: "Review" }).click();
  const pane = page.locator(".payments-detail");
  await pane.getByRole("heading", { name: "Nordvik Timber AB" }).waitFor();
  await pane.getByText("Payment needs review").waitFor();
  await pane.getByRole("button", { name: "Send anyway" }).click();
  const dialog = page.getByRole("dialog", { name: "Send payment" });
  await dialog.getByRole("radio").first().waitFor();
  await dialog.getByRole("radio").first().check();
  const send = dialog.getByRole("button", { name: "Send", exact: true });
  expect(await send.isDisabled()).toBe(true);
  await dialog.getByText("This payment does not match the contract. Send it anyway.").click();
  await send.click();
  await dialog.waitFor({ state: "detached" });
  await pane.getByRole("button", { name: "Mark paid" }).click();
  const paid = page.getByRole("dialog", { name: "Mark paid" });
  await paid.getByRole("button", { name: "Mark paid" }).click();
  await paid.waitFor({ state: "detached" });
  await pane.locator(".payments-detail-meta .set-badge", { hasText: "Paid" }).waitFor();
  expect(payment("Nordvik Timber").status).toBe("PAID");
  expect(errors).toEqual([]);
});
