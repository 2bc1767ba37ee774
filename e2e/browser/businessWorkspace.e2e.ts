import { mkdirSync } from "node:fs";
import { resolve } from "node:path";
import type { Page } from "playwright-core";
import { afterAll, beforeAll, expect, test } from "vitest";
import { business, entry, screenshots as photograph, signedIn } from "../support/businessPages.js";
import { useFrontendStack } from "../support/frontendDev.js";
import { artifactsDir } from "../support/paths.js";

// The Business workspace in the browser build, against the stand-in: the owner walks its first
// pages and renames a thing; a member sees what the server gives a member.
const stack = useFrontendStack();
let page: Page;
const errors: string[] = [];

const screenshots = (name: string) => photograph(page, name);

beforeAll(async () => {
  mkdirSync(artifactsDir, { recursive: true });
  page = await signedIn(stack, "lhf-mira", errors);
  await page.emulateMedia({ reducedMotion: "reduce" });
});
afterAll(() => page?.context().close());

test("the shortcut opens the Business workspace on its overview, and switches back", async () => {
  await page.keyboard.press("Control+Shift+M");
  await business(page).locator(".business-sidebar").waitFor();
  await business(page).getByRole("heading", { name: "Lindqvist & Hale Freight" }).waitFor();
  await business(page).locator(".stat-tile").first().waitFor();
  await business(page).locator(".launcher-card").first().waitFor();
  await screenshots("overview");
  await page.keyboard.press("Control+Shift+M");
  await expect.poll(() => business(page).getAttribute("class")).toContain("is-hidden");
  await page.keyboard.press("Control+Shift+M");
  await expect.poll(() => business(page).getAttribute("class")).not.toContain("is-hidden");
});

test("the business profile saves a name for references", async () => {
  await entry(page, "Organization").click();
  await business(page).locator(".business-tab", { hasText: "Business profile" }).click();
  await business(page).locator(".profile-view").waitFor();
  await screenshots("profile");
  await business(page).getByLabel("Reference, one").fill("Consignment");
  await business(page).getByLabel("Reference, several").fill("Consignments");
  await business(page).getByRole("button", { name: "Save terminology" }).click();
  await business(page).getByText("Terminology saved. New names appear as screens reload.").waitFor();
});

test("the modules page switches a module on and the side bar gains its page", async () => {
  await entry(page, "Configuration").click();
  await business(page).locator(".module-settings").waitFor();
  await screenshots("modules");
  await business(page).getByRole("button", { name: "Purchasing: Off" }).click();
  await entry(page, "Purchase orders").waitFor();
});

test("the areas page shows the areas with their people", async () => {
  await entry(page, "Operations").click();
  await business(page).locator(".business-tab", { hasText: "Areas" }).click();
  await business(page).locator(".area-card").first().waitFor();
  await screenshots("areas");
  await business(page).getByRole("button", { name: "Edit" }).first().click();
  await business(page).locator(".area-card.is-editing").waitFor();
  await screenshots("area-editor");
  await business(page).getByRole("button", { name: "Cancel" }).click();
});

test("the structure pages: units renamed through the prompt, the reporting chart, an employee's record and the company", async () => {
  await entry(page, "Departments").click();
  const finance = business(page).locator(".org-tree-row", { hasText: "Finance" });
  await finance.waitFor();
  await business(page).locator(".org-tree-name", { hasText: "Sea freight desk" }).click();
  await business(page).getByLabel("Inside").waitFor();
  await screenshots("units");
  page.once("dialog", (dialog) => void dialog.accept("Treasury"));
  await finance.getByRole("button", { name: "Rename" }).click();
  await business(page).locator(".org-tree-row", { hasText: "Treasury" }).waitFor();

  await entry(page, "Positions").click();
  await business(page).locator(".org-tree-row").first().waitFor();
  await screenshots("positions");

  await entry(page, "People").click();
  await business(page).locator(".business-tab", { hasText: "Employees" }).click();
  await business(page).locator(".set-person", { hasText: "Priya Nair" }).click();
  await business(page).getByLabel("Title shown").waitFor();
  await screenshots("employment-record");
  await business(page).getByRole("button", { name: "People" }).first().click();

  await entry(page, "Organization").click();
  await business(page).locator(".business-tab", { hasText: "Company" }).click();
  await business(page).locator(".set-tiles").waitFor();
  await screenshots("company");
});

test("the saved name shows in the mail workspace once the session is read again", async () => {
  await page.reload();
  await page.locator(".app-frame .appbar").waitFor();
  await page.locator(".home-links").getByText("Consignments").waitFor();
  expect(errors).toEqual([]);
});

test("a member sees only what the server gives a member", async () => {
  const member = await signedIn(stack, "lhf-priya", errors);
  await member.keyboard.press("Control+Shift+M");
  await business(member).locator(".business-nav-section").first().waitFor();
  const entries = await business(member).locator(".business-sidebar .nav-entry").allTextContents();
  expect(entries).toEqual(["Overview", "Operations", "Documents"]);
  await entry(member, "Operations").click();
  await business(member).locator(".business-tab", { hasText: "Areas" }).click();
  await business(member).locator(".area-card").first().waitFor();
  expect(await business(member).getByRole("button", { name: "New area" }).count()).toBe(0);
  await member.screenshot({ path: resolve(artifactsDir, "business-member-areas.png") });
  await member.context().close();
  expect(errors).toEqual([]);
});

test("the owner gives a department a level and sees it as the source of a person's access", async () => {
  await page.keyboard.press("Control+Shift+M");
  await entry(page, "Organization").click();
  await business(page).locator(".setup-steps").waitFor();
  await screenshots("setup");
  await business(page).locator(".business-tab", { hasText: "Structure" }).click();
  await business(page).locator(".org-branch").first().waitFor();
  await screenshots("structure");
  await business(page).locator(".business-tab", { hasText: "Access" }).click();
  const salesFinance = business(page).locator(".matrix tbody tr", { hasText: "Sales" }).locator(".matrix-cell").nth(
    await business(page).locator(".matrix thead th").evaluateAll((heads) => heads.findIndex((head) => head.firstChild?.textContent === "Finance") - 1),
  );
  await expect.poll(() => salesFinance.textContent()).toBe("None");
  await screenshots("access");
  await salesFinance.click();
  await business(page).getByRole("dialog", { name: "Finance access for Sales" }).waitFor();
  await screenshots("access-cell");
  await business(page).locator(".level-option", { hasText: /^View/ }).click();
  await expect.poll(() => salesFinance.textContent()).toBe("View");

  await entry(page, "People").click();
  await business(page).locator(".business-tab", { hasText: "Directory" }).click();
  await business(page).locator(".set-people").waitFor();
  await screenshots("directory");
  await business(page).locator(".business-tab", { hasText: /^Access$/ }).click();
  await business(page).locator(".person-row", { hasText: "Mira Lindqvist" }).click();
  const drawer = business(page).getByRole("dialog", { name: "Access for Mira Lindqvist" });
  await drawer.locator(".source-list li", { hasText: "Sales" }).filter({ hasText: "finance · VIEW" }).waitFor();
  await screenshots("person-access");
  await drawer.getByRole("button", { name: "Close" }).click();

  // The member of the next test is let into the Organization page by an exception of her own.
  await business(page).locator(".person-row", { hasText: "Priya Nair" }).click();
  const hers = business(page).getByRole("dialog", { name: "Access for Priya Nair" });
  await hers.locator("summary", { hasText: "Organization" }).click();
  await hers.getByRole("button", { name: "Grant organization.view" }).click();
  await expect.poll(() => hers.getByRole("button", { name: "Grant organization.view" }).getAttribute("class")).toBe("chip is-on");
  await hers.getByRole("button", { name: "Close" }).click();
  await business(page).locator(".business-tab", { hasText: "Roles" }).click();
  await business(page).locator(".person-row").first().waitFor();
  await screenshots("roles");
  expect(errors).toEqual([]);
});

test("a member who may open the access grid is refused a change and told why", async () => {
  const member = await signedIn(stack, "lhf-priya", errors);
  await member.keyboard.press("Control+Shift+M");
  await entry(member, "Organization").click();
  await business(member).locator(".business-tab", { hasText: "Access" }).click();
  const first = business(member).locator(".matrix-cell").first();
  const before = await first.textContent();
  await first.click();
  await business(member).locator(".level-option", { hasText: /^Admin/ }).click();
  await business(member).locator(".banner-warn", { hasText: "Only an owner or administrator can do that" }).waitFor();
  expect(await first.textContent()).toBe(before);
  await member.screenshot({ path: resolve(artifactsDir, "business-member-access-refused.png") });
  await member.context().close();
  expect(errors).toEqual([]);
});

test("the money area shows its summary, decides, and makes a payment run whose file downloads", async () => {
  await entry(page, "Money").click();
  await business(page).locator(".money-view .kpi-row").waitFor();
  await screenshots("money-summary");
  await business(page).locator(".money-tab", { hasText: "Decisions" }).click();
  await business(page).locator(".approval-row").first().waitFor();
  await screenshots("money-decisions");
  await business(page).locator(".money-tab", { hasText: "Cash flow" }).click();
  await business(page).locator(".cashflow-bars").first().waitFor();
  await screenshots("money-cashflow");
  await business(page).locator(".money-tab", { hasText: "Invoices & proformas" }).click();
  await business(page).locator(".record-table tbody tr").first().waitFor();
  await screenshots("money-documents");

  await business(page).locator(".money-tab", { hasText: "Payment runs" }).click();
  await business(page).getByLabel("Include Clearway customs clearance").check();
  await business(page).getByLabel("Batch name").fill("Été 2026 / Q1");
  await business(page).getByRole("button", { name: "Create run" }).click();
  await business(page).locator(".banner-info", { hasText: "Été 2026 / Q1 created with 1 item." }).waitFor();
  await screenshots("money-runs");
  const run = business(page).locator(".panel-list li", { hasText: "Été 2026 / Q1" });
  const download = page.waitForEvent("download");
  await run.getByRole("button", { name: "Export CSV" }).click();
  const file = await download;
  expect(file.suggestedFilename()).toBe("t-2026-q1.csv");
  const text = await new Promise<string>((done, fail) => {
    void file.createReadStream().then((stream) => {
      const parts: Buffer[] = [];
      stream.on("data", (part: Buffer) => parts.push(part));
      stream.on("end", () => done(Buffer.concat(parts).toString("utf8")));
      stream.on("error", fail);
    });
  });
  expect(text.split("\r\n")[0]).toBe("Reference,Payee,Document,Amount,Currency,Due date");
  expect(text).toContain('"Clearway customs clearance","Clearway Customs Brokers"');
  await run.locator(".status-chip", { hasText: "exported" }).waitFor();

  await entry(page, "Approvals").click();
  await business(page).locator(".view-pane .segmented").waitFor();
  await screenshots("approvals");
  expect(errors).toEqual([]);
});

test("a new record type gets three fields and a spreadsheet of records; one is edited, linked and shows its history", async () => {
  const shown = (await business(page).count()) > 0 && !(await business(page).getAttribute("class"))?.includes("is-hidden");
  if (!shown) await page.keyboard.press("Control+Shift+M");
  await business(page).locator(".business-sidebar").waitFor();
  await entry(page, "Configuration").click();
  await business(page).locator(".business-tab", { hasText: "Record types" }).click();
  await business(page).getByPlaceholder("Singular, e.g. Vehicle").fill("Vehicle");
  await business(page).getByPlaceholder("Code prefix, e.g. VEH").fill("veh");
  await business(page).getByRole("button", { name: "Create object" }).click();
  await business(page).locator(".objects-list .choice", { hasText: "Vehicles" }).click();
  await business(page).getByRole("heading", { name: "Vehicle fields" }).waitFor();
  for (const [label, kind] of [["Registration", "Text"], ["Seats", "Number"], ["Depot", "Relation"]] as const) {
    await business(page).getByPlaceholder("New field, e.g. Registration").fill(label);
    await business(page).getByLabel("Kind of field").selectOption({ label: kind });
    await business(page).getByRole("button", { name: "Add field" }).click();
    await business(page).locator(".objects-fields tbody tr", { hasText: label }).waitFor();
  }
  await screenshots("objects");

  await business(page).locator(".business-tab", { hasText: "Imports" }).click();
  await business(page).getByLabel("Record type").selectOption({ label: "Vehicles" });
  const csv = "Name;Registration;Seats\r\nVan 1;ABC 123;3\r\nVan 2;XYZ 789;2\r\n\"Bus; long\";BUS 1;lots\r\n";
  await business(page).getByLabel("Spreadsheet file").setInputFiles({ name: "vehicles.csv", mimeType: "text/csv", buffer: Buffer.from(csv) });
  await business(page).locator(".import-head", { hasText: "3 rows" }).waitFor();
  await business(page).getByRole("button", { name: "Check the rows" }).click();
  await business(page).getByText("2 new · 0 to update · 0 already there · 1 need review").waitFor();
  await business(page).getByText("Seats “lots” is not a number").waitFor();
  await screenshots("import");
  await business(page).getByRole("button", { name: "Import 2 rows" }).click();
  await business(page).locator(".home-banner", { hasText: "2 created, 0 updated" }).waitFor();

  await entry(page, "Operations").click();
  await business(page).locator(".business-tab", { hasText: "Records" }).click();
  await business(page).locator(".chip", { hasText: "Vehicles" }).click();
  await business(page).locator(".record-table .col-title", { hasText: "Van 1" }).waitFor();
  await screenshots("records");
  await business(page).locator(".record-table .col-title", { hasText: "Van 1" }).click();
  await business(page).getByRole("heading", { name: "Van 1", level: 1 }).waitFor();
  await business(page).locator(".trust-chip", { hasText: "Imported" }).waitFor();
  const seats = business(page).locator(".field-row", { hasText: "Seats" });
  await seats.getByRole("button", { name: "3" }).click();
  await seats.getByRole("textbox").fill("4");
  await seats.getByRole("textbox").press("Enter");
  await seats.getByRole("button", { name: "4" }).waitFor();
  const depot = business(page).locator(".field-row", { hasText: "Depot" });
  await depot.getByRole("button", { name: "Add" }).click();
  await depot.getByPlaceholder("Search").fill("Van 2");
  await depot.locator(".choice", { hasText: "Van 2" }).click();
  await depot.getByRole("button", { name: "Van 2" }).waitFor();
  await business(page).locator(".record-related", { hasText: "Van 2 · depot" }).waitFor();
  const activity = business(page).locator(".record-activity");
  await activity.locator(".change-list li", { hasText: "depot" }).filter({ hasText: "Van 2" }).waitFor();
  await activity.locator(".change-list li", { hasText: "seats" }).filter({ hasText: "3" }).filter({ hasText: "4" }).waitFor();
  await business(page).locator(".trust-chip", { hasText: "Human verified" }).waitFor();
  await screenshots("record");
  expect(errors).toEqual([]);
});

test("the review queue takes a decision and finds the planted duplicate", async () => {
  // The record of the test before stands ahead of the navigation until it is closed.
  await business(page).locator(".record-head").getByRole("button", { name: "Vehicles" }).click();
  await entry(page, "Overview").click();
  await business(page).locator(".panel-list li", { hasText: "Records to review" }).getByRole("button", { name: "Open" }).click();
  await business(page).getByRole("heading", { name: "Review", level: 1 }).waitFor();
  await business(page).locator(".review-item").first().waitFor();
  await screenshots("review");
  await business(page).getByRole("button", { name: "Check for duplicates" }).click();
  await business(page).getByText("1 possible duplicate added below.").waitFor();
  await business(page).locator(".review-item", { hasText: "Skagerrak Haulage looks like a copy of Skagerrak Haulage Ltd" }).getByRole("button", { name: "Reject" }).click();
  await business(page).locator(".review-item", { hasText: "Skagerrak Haulage" }).waitFor({ state: "detached" });
  expect(errors).toEqual([]);
});
