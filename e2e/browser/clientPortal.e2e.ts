import { mkdirSync } from "node:fs";
import type { Page } from "playwright-core";
import { afterAll, beforeAll, expect, test } from "vitest";
import { demoIds } from "../../standin/src/state/seed.js";
import { business, entry, screenshots, signedIn } from "../support/businessPages.js";
import { useFrontendStack } from "../support/frontendDev.js";
import { artifactsDir } from "../support/paths.js";

// The client portal page in the browser build, against the stand-in: the owner of a workspace
// without a portal creates one, gives a company access with a login, shares a reference and
// brings a custom domain to verified; the reference's own portal card then shows the share.
const stack = useFrontendStack();
let page: Page;
const errors: string[] = [];

const pane = () => business(page).locator('[aria-label="Client portal"]');
const notice = () => pane().locator(".profile-notice");
const section = (title: string | RegExp) => pane().locator(".profile-section").filter({ has: page.getByRole("heading", { name: title, level: 3 }) });

beforeAll(async () => {
  mkdirSync(artifactsDir, { recursive: true });
  const books = stack.standin.state.books(demoIds.organization);
  books.portal = { portal: null, modules: [], relationships: [], accounts: [], shares: [] };
  books.portalDomains = [];
  page = await signedIn(stack, "lhf-mira", errors);
  await page.emulateMedia({ reducedMotion: "reduce" });
});
afterAll(() => page?.context().close());

test("the portal from its creation to a verified domain", async () => {
  await page.keyboard.press("Control+Shift+M");
  await entry(page, "Configuration").click();
  await business(page).getByRole("button", { name: "Client portal: Off" }).click();
  await entry(page, "Client portal").click();
  await pane().getByRole("heading", { name: "Give your clients their own portal" }).waitFor();
  await screenshots(page, "portal-create");
  await pane().getByLabel("Address").fill("harbour");
  await expect.poll(() => pane().locator(".portal-create code").textContent()).toBe("https://harbour.portal.zarim.invalid");
  await pane().getByRole("button", { name: "Create portal" }).click();
  await section(/^Client portal · \?c=harbour · Live$/).waitFor();

  const clients = section(/on the portal$/);
  const company = clients.getByLabel("Company");
  const offered = await company.locator("option").nth(1).textContent();
  await company.selectOption({ index: 1 });
  await clients.getByRole("button", { name: "Give portal access" }).click();
  await clients.locator("tbody tr", { hasText: offered ?? "" }).waitFor();
  await clients.getByRole("button", { name: `Add login for ${offered}` }).click();
  await clients.getByLabel("Their email").fill("ana@client.example");
  await clients.getByLabel("Their name").fill("Ana Berg");
  await clients.getByLabel("First password").fill("first pass");
  await clients.getByRole("button", { name: "Create login" }).dblclick();
  await expect.poll(() => notice().textContent()).toBe("Login created for ana@client.example. Hand over the first password yourself — Zarim does not email it.");
  await clients.locator("tbody tr", { hasText: "ana@client.example" }).waitFor();
  expect(await clients.locator("tbody tr", { hasText: "ana@client.example" }).count()).toBe(1);

  const shares = section("Shared with clients");
  await shares.getByLabel("Share with").selectOption({ label: offered ?? "" });
  const reference = await shares.getByLabel("What to share").locator("option").nth(1).textContent();
  await shares.getByLabel("What to share").selectOption({ index: 1 });
  await shares.getByLabel("Client sees the dates").uncheck();
  await shares.getByRole("button", { name: "Share", exact: true }).click();
  await expect.poll(() => notice().textContent()).toBe("Shared. It appears on their portal immediately.");
  await shares.locator("tbody tr").first().waitFor();

  const domain = section("Custom domain");
  await domain.getByLabel("Host name").fill("clients.harbour.example");
  await domain.getByRole("button", { name: "Add domain" }).click();
  const row = domain.locator("tbody tr", { hasText: "clients.harbour.example" });
  await expect.poll(() => row.locator("td").nth(1).textContent()).toBe("Waiting for DNS");
  await row.getByRole("button", { name: "Verify" }).click();
  await expect.poll(() => notice().textContent()).toBe("Domain verified — it now serves the portal.");
  await expect.poll(() => row.locator("td").nth(1).textContent()).toBe("Active");

  const preview = section("Preview as a client");
  await preview.getByLabel("Preview as").selectOption({ label: offered ?? "" });
  await preview.getByRole("heading", { name: "They see 1 shared item of work", level: 4 }).waitFor();
  await pane().locator("h3").first().scrollIntoViewIfNeeded();
  await screenshots(page, "portal");
  await preview.scrollIntoViewIfNeeded();
  await screenshots(page, "portal-preview");

  // The reference's own portal card reads the same records.
  const title = (await shares.locator("tbody tr td").first().textContent()) ?? "";
  expect(reference).toContain(title);
  await page.keyboard.press("Control+Shift+M");
  await page.locator(".foot-nav").getByRole("button", { name: "Home" }).click();
  await page.locator(".stat-card.tone-purple").click();
  await page.getByPlaceholder("Filter by name, code, booking…").fill(title);
  await page.getByRole("button", { name: `Open ${title}` }).click();
  const card = page.locator(".ref-panel", { has: page.locator(".status-chip", { hasText: "Visible to the client" }) });
  await card.getByText(`${offered} sees this job on their portal.`, { exact: true }).waitFor();
  expect(errors).toEqual([]);
});
