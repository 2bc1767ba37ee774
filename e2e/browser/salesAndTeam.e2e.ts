import { mkdirSync } from "node:fs";
import type { Page } from "playwright-core";
import { afterAll, beforeAll, expect, test } from "vitest";
import { business, entry, screenshots, signedIn } from "../support/businessPages.js";
import { useFrontendStack } from "../support/frontendDev.js";
import { artifactsDir } from "../support/paths.js";

// Sales lines and the team pages in the browser build, against the stand-in: the owner prices a
// quote in two lines, turns it into a booking and raises the receivable; then marks time away
// and finds it on the people board.
const stack = useFrontendStack();
let page: Page;
const errors: string[] = [];

beforeAll(async () => {
  mkdirSync(artifactsDir, { recursive: true });
  page = await signedIn(stack, "lhf-mira", errors);
  await page.emulateMedia({ reducedMotion: "reduce" });
  await page.keyboard.press("Control+Shift+M");
  await business(page).locator(".business-sidebar").waitFor();
});
afterAll(() => page?.context().close());

test("two lines on a quote, the booking made from it, and its receivable", async () => {
  await entry(page, "Operations").first().click();
  await business(page).locator(".business-tab", { hasText: /^Records$/ }).click();
  await business(page).locator(".chip-row .chip", { hasText: /^Quotes$/ }).click();
  await business(page).getByText("Reefer lane Gothenburg–Rotterdam, spring").first().click();
  const panel = business(page).locator(".sales-lines");
  await panel.getByText("Nothing priced yet").waitFor();
  const row = (index: number) => panel.locator(".sales-lines-table tbody tr").nth(index);
  await panel.getByRole("button", { name: /Add a line/ }).click();
  await row(0).getByLabel("Description").fill("Customs clearance");
  await row(0).getByLabel("Qty").fill("2");
  await panel.getByRole("button", { name: /Add a line/ }).click();
  await row(1).getByLabel("Description").fill("Handling");
  await row(1).getByLabel("Qty").fill("12,5");
  await row(1).getByLabel("Unit").fill("4");
  await expect.poll(() => panel.locator(".panel-head .muted").textContent()).toMatch(/240\.00 \+ .*47\.50 tax = .*287\.50$/);
  await screenshots(page, "sales-lines");
  await panel.getByRole("button", { name: "Convert to a booking" }).click();
  await business(page).locator(".record-head h1", { hasText: "Reefer lane Gothenburg–Rotterdam, spring" }).waitFor();
  const booking = business(page).locator(".sales-lines");
  await booking.getByRole("button", { name: "Raise the receivable" }).waitFor();
  await expect.poll(() => booking.locator(".sales-lines-table tbody tr").count()).toBe(2);
  await booking.getByRole("button", { name: "Raise the receivable" }).click();
  await booking.getByText("Receivable raised — it is in Finance → To collect.").waitFor();
  await business(page).locator(".record-head .link-button", { hasText: "Bookings" }).click();
  expect(errors).toEqual([]);
});

test("time away shows beside the person on the board", async () => {
  await entry(page, "People").first().click();
  await business(page).locator(".business-tab", { hasText: /^Team$/ }).click();
  const tabs = business(page).locator(".money-tabs");
  await tabs.getByRole("button", { name: "Away" }).click();
  await business(page).getByRole("button", { name: "Mark time away" }).click();
  await business(page).getByLabel("Note").fill("Dentist");
  await business(page).getByRole("button", { name: "Save", exact: true }).click();
  await business(page).locator(".panel-list > li", { hasText: "Dentist" }).waitFor();
  await screenshots(page, "team-away");
  await tabs.getByRole("button", { name: "People" }).click();
  const mira = business(page).locator(".people-board tr", { hasText: "Mira Lindqvist" });
  await mira.locator(".chip.is-overdue", { hasText: /^Away to / }).waitFor();
  await screenshots(page, "team-board");
  expect(errors).toEqual([]);
});
