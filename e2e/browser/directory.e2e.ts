import { mkdirSync } from "node:fs";
import type { Page } from "playwright-core";
import { afterAll, beforeAll, expect, test } from "vitest";
import { screenshots, signedIn } from "../support/businessPages.js";
import { useFrontendStack } from "../support/frontendDev.js";
import { artifactsDir } from "../support/paths.js";

// The directory in the browser build, against the stand-in: the owner makes a company and two
// people with one address, merges them as the directory proposes, and opens the company's page.
const stack = useFrontendStack();
let page: Page;
const errors: string[] = [];

const business = () => page.locator('[data-pane="management"]');
const directoryTab = (label: string) => business().locator(".money-tab", { hasText: label });

async function newContact(name: string, address: string, company: string) {
  await business().getByRole("button", { name: "New contact" }).click();
  await business().getByRole("textbox", { name: "Name" }).fill(name);
  await business().getByRole("textbox", { name: "Company", exact: true }).fill(company);
  await business().getByRole("textbox", { name: "Email addresses" }).fill(address);
  await business().getByRole("button", { name: "Create contact" }).click();
  await business().locator("td > strong", { hasText: name }).first().waitFor();
}

beforeAll(async () => {
  mkdirSync(artifactsDir, { recursive: true });
  page = await signedIn(stack, "lhf-mira", errors);
  await page.emulateMedia({ reducedMotion: "reduce" });
  await page.keyboard.press("Control+Shift+M");
  await business().locator(".business-sidebar").waitFor();
});
afterAll(() => page?.context().close());

test("a new company opens on its own page and joins the list", async () => {
  await business().locator(".business-sidebar .nav-entry", { hasText: /^Companies/ }).click();
  await business().locator(".companies-view .data-table").waitFor();
  await screenshots(page, "directory-companies");
  await business().getByRole("button", { name: "New company" }).click();
  await business().getByRole("textbox", { name: "Name" }).fill("Harbour Cafe");
  await business().getByRole("textbox", { name: "Country" }).fill("ES");
  await business().getByRole("checkbox", { name: "Customer" }).check();
  await business().getByRole("button", { name: "Create company" }).click();
  await business().getByRole("heading", { name: "Harbour Cafe" }).waitFor();
  await business().getByRole("button", { name: "Directory" }).click();
  await business().locator(".companies-view td", { hasText: "Harbour Cafe" }).waitFor();
});

test("a second person with the same address is proposed as a duplicate, and keeping the first merges them", async () => {
  await directoryTab("People").click();
  await business().getByRole("heading", { name: "Contacts" }).waitFor();
  await newContact("Lena Holm", "lena@harbour.example", "Harbour Cafe");
  await newContact("L. Holm", "lena@harbour.example, l.holm@harbour.example", "Harbour Cafe");
  const proposal = business().locator(".duplicate-list > li", { hasText: "Lena Holm and L. Holm — same address" });
  await proposal.waitFor();
  await screenshots(page, "directory-contacts");
  await proposal.getByRole("button", { name: "Keep Lena Holm" }).click();
  await proposal.waitFor({ state: "detached" });
  await expect.poll(() => business().locator("td > strong", { hasText: "L. Holm" }).count()).toBe(0);
  const lena = business().locator("tr", { has: page.locator("td > strong", { hasText: "Lena Holm" }) });
  await expect.poll(() => lena.textContent()).toContain("lena@harbour.example, l.holm@harbour.example");
});

test("the company's page lists the person linked to it", async () => {
  await directoryTab("Companies").click();
  await business().getByRole("searchbox", { name: "Filter companies" }).fill("Harbour Cafe");
  await business().locator(".companies-view tbody tr", { hasText: "Harbour Cafe" }).click();
  await business().getByRole("button", { name: "Contacts (1)" }).click();
  await business().locator(".company-workspace strong", { hasText: "Lena Holm" }).waitFor();
  await business().locator(".company-workspace .business-tab", { hasText: "Overview" }).click();
  await screenshots(page, "company-workspace");
});

test("the mail workspace's contacts screen is the same list, merge included", async () => {
  await page.keyboard.press("Control+Shift+M");
  await expect.poll(() => business().getAttribute("class")).toContain("is-hidden");
  // Workspaces without the Business module reach it from the command palette; here the view is set directly.
  await page.evaluate(`import("/core/stores/index.ts").then((stores) => stores.useNavigationStore.getState().setView("contacts"))`);
  const mail = page.locator(".app-frame .work-view", { has: page.getByRole("heading", { name: "Contacts" }) });
  await mail.locator("td > strong", { hasText: "Lena Holm" }).waitFor();
  expect(await mail.locator("td > strong", { hasText: "L. Holm" }).count()).toBe(0);
  await screenshots(page, "mail-contacts", ".app-frame");
  await page.keyboard.press("Control+Shift+M");
  await expect.poll(() => business().getAttribute("class")).not.toContain("is-hidden");
});

test("locations list the places with their owners", async () => {
  await directoryTab("Locations").click();
  await business().locator(".locations-view .data-table").waitFor();
  await business().locator(".locations-view tbody tr").first().click();
  await business().getByRole("button", { name: "Save changes" }).waitFor();
  await screenshots(page, "directory-locations");
  expect(errors).toEqual([]);
});
