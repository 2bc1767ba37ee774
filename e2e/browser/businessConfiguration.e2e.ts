import { mkdirSync } from "node:fs";
import { readFile } from "node:fs/promises";
import type { Page } from "playwright-core";
import { afterAll, beforeAll, expect, test } from "vitest";
import { business, entry, screenshots, signedIn } from "../support/businessPages.js";
import { useFrontendStack } from "../support/frontendDev.js";
import { artifactsDir } from "../support/paths.js";

// The registers, the audit trail, the reports and the work configuration of the Business
// workspace in the browser build, against the stand-in, each reached from the side bar.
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

const tab = (label: string) => business(page).locator(".business-tab", { hasText: label });

test("the registers open under Organization, with the location drawer", async () => {
  await entry(page, "Organization").click();
  await tab("Registers").click();
  await business(page).locator(".registers .register-row").first().waitFor();
  await screenshots(page, "registers");
  await business(page).getByRole("button", { name: /Gothenburg office/ }).click();
  await page.getByRole("dialog", { name: "Edit location" }).waitFor();
  await screenshots(page, "location-drawer");
  await page.keyboard.press("Escape");
  await page.getByRole("dialog", { name: "Edit location" }).waitFor({ state: "detached" });
});

test("the audit trail lists its events and downloads the CSV of the group shown", async () => {
  await entry(page, "Audit trail").click();
  await business(page).locator(".audit-list .audit-row").first().waitFor();
  // The list draws the rows near the view; each row tells how many the list holds.
  expect(await business(page).locator(".audit-list .audit-row").first().getAttribute("aria-setsize")).toBe("200");
  await screenshots(page, "audit");
  await business(page).locator(".audit-filters .chip", { hasText: /^payments$/ }).click();
  const download = page.waitForEvent("download");
  await business(page).getByRole("button", { name: "Export CSV" }).click();
  const file = await download;
  expect(file.suggestedFilename()).toBe(`audit-${new Date().toISOString().slice(0, 10)}.csv`);
  const text = await readFile((await file.path()) ?? "", "utf8");
  expect(text.startsWith("When,Action,Actor,Target type,Target id\r\n")).toBe(true);
  expect(text.split("\r\n").slice(1).every((line) => line.split(",")[1]?.startsWith("payments."))).toBe(true);
});

test("the reports draw their bars and open the rows of a known report", async () => {
  await entry(page, "Reports").click();
  await business(page).locator(".report").first().waitFor();
  await screenshots(page, "reports");
  const people = business(page).locator(".report", { hasText: "People by department" });
  expect(await people.locator(".report-fill").evaluateAll((fills) => fills.map((f) => (f as HTMLElement).style.width))).toEqual(["100%", "2%"]);
});

test("each configuration sub-page opens from the work configuration and returns to it", async () => {
  await entry(page, "Configuration").click();
  await tab("Work").click();
  const overview = business(page).getByRole("heading", { level: 1, name: "Work configuration" });
  await overview.waitFor();
  await business(page).locator(".set-tree-node").first().waitFor();
  await screenshots(page, "work-configuration");
  for (const [button, heading, shot] of [
    ["Open references", "References", "work-references"],
    ["Payment routing", "Payment routing", "work-payments"],
    ["Manage contacts", "Company contacts", "work-contacts"],
    ["Manage templates", "Document templates", "work-templates"],
  ] as const) {
    await business(page).getByRole("button", { name: button, exact: true }).click();
    await business(page).getByRole("heading", { level: 1, name: heading }).waitFor();
    // The sub-page is read when it opens: the shot waits until nothing in the pane is loading.
    await expect.poll(() => business(page).locator('[aria-busy="true"]').count(), { timeout: 30_000 }).toBe(0);
    await screenshots(page, shot);
    await business(page).getByRole("button", { name: "Work configuration" }).click();
    await overview.waitFor();
  }
  expect(errors).toEqual([]);
});
