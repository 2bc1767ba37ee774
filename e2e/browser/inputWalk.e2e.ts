import type { Locator, Page } from "playwright-core";
import { afterAll, beforeAll, test } from "vitest";
import { demoIds } from "../../standin/src/state/seed.js";
import { business, entry, signedIn } from "../support/businessPages.js";
import { useFrontendStack } from "../support/frontendDev.js";
import { noFaults, walkForm, type WalkedForm } from "../support/inputWalk.js";

// What a person types into the forms, walked through each field's cases with the keyboard in
// Chromium, as the owner, on one stand-in and one session.
const stack = useFrontendStack();
let page: Page;
const errors: string[] = [];

beforeAll(async () => {
  // The catalogue's and the client portal's pages are listed once their modules are on.
  stack.standin.state.world.organizations.find((o) => o.id === demoIds.organization)?.modules.push("catalogue", "portal");
  page = await signedIn(stack, "lhf-mira", errors);
  page.setDefaultTimeout(15_000);
  await page.emulateMedia({ reducedMotion: "reduce" });
  // A form closed with work in it asks first; the walk always lets it go.
  page.on("dialog", (question) => void question.accept());
});
afterAll(() => page?.context().close());

const closeWith = (key: string) => async (on: Page, root: Locator) => {
  await on.keyboard.press(key);
  await root.waitFor({ state: "detached" });
};

/** Back in the mail workspace, with the focus nowhere in particular. */
async function inMail(on: Page) {
  if (await business(on).isVisible()) await on.keyboard.press("Control+Shift+M");
  await on.evaluate(() => (document.activeElement as HTMLElement | null)?.blur());
}

/** The Business workspace's page under `label`, with `tab` chosen where it has tabs. */
async function inBusiness(on: Page, label: string, tab?: string) {
  if (!(await business(on).isVisible())) await on.keyboard.press("Control+Shift+M");
  await entry(on, label).click();
  if (tab) await business(on).locator(".business-tab, .money-tab", { hasText: tab }).first().click();
}

const browserForms: WalkedForm[] = [
  {
    name: "New message",
    async open(on) {
      await inMail(on);
      await on.keyboard.press("c");
      const dialog = on.getByRole("dialog", { name: "New message" });
      await dialog.waitFor();
      return dialog;
    },
    close: closeWith("Escape"),
    submit: "Send",
    write: { method: "POST", path: /\/v1\/messages\/send$/ },
    valid: { To: "ann@client.example", Subject: "Pallets" },
  },
  {
    name: "New payable or receivable",
    async open(on) {
      await inBusiness(on, "Money");
      await business(on).getByRole("button", { name: "New payable or receivable" }).click();
      const dialog = on.getByRole("dialog", { name: "New payable or receivable" });
      await dialog.waitFor();
      return dialog;
    },
    close: async (on, root) => {
      await root.getByRole("button", { name: "Close" }).click();
      await root.waitFor({ state: "detached" });
    },
    submit: "Save",
    write: { method: "POST", path: /\/v1\/payments$/ },
    valid: { "Who is being paid": "Hotel Mar", Amount: "120" },
  },
  {
    name: "A reference's payable added by hand",
    async open(on) {
      if (await business(on).isVisible()) await on.keyboard.press("Control+Shift+M");
      await on.locator(".foot-nav").getByRole("button", { name: "Home" }).click();
      await on.locator(".stat-card.tone-purple").click();
      // The references screen comes back on the reference it showed last.
      const card = on.locator(".reference-card, [aria-label^='Open ']").first();
      await card.or(on.locator(".payments-panel")).first().waitFor();
      if (!(await on.locator(".payments-panel").isVisible())) await card.click();
      await on.locator(".payments-panel").getByRole("button", { name: "Add", exact: true }).click();
      const form = on.locator("form.payments-add");
      await form.waitFor();
      return form;
    },
    close: async (_on, root) => {
      await root.getByRole("button", { name: "Cancel" }).click();
      await root.waitFor({ state: "detached" });
    },
    submit: "Add payable",
    write: { method: "POST", path: /\/v1\/payments$/ },
    valid: { "Pay to": "Hotel Sol", Amount: "120" },
  },
  {
    name: "New contact",
    async open(on) {
      await inBusiness(on, "Companies", "People");
      await business(on).getByRole("button", { name: "New contact" }).click();
      const form = on.getByRole("form", { name: "New contact" });
      await form.waitFor();
      return form;
    },
    close: async (_on, root) => {
      await root.getByRole("button", { name: "Cancel" }).click();
      await root.waitFor({ state: "detached" });
    },
    submit: "Create contact",
    write: { method: "POST", path: /\/v1\/contacts$/ },
    valid: { Name: "Ann Berg" },
  },
  {
    name: "Sync failure email",
    async open(on) {
      if (await business(on).isVisible()) await on.keyboard.press("Control+Shift+M");
      await on.locator(".appbar-account:visible").click();
      await on.getByRole("menuitem", { name: "Account" }).click();
      await on.getByRole("navigation", { name: "Account" }).locator(".nav-entry", { hasText: "Notifications" }).click();
      const panel = on.locator(".set-panel", { hasText: "Sync failure email" });
      await panel.getByLabel("Minutes before emailing").waitFor();
      return panel;
    },
    close: async () => {},
    write: { method: "PUT", path: /\/v1\/notifications\/sync-failure-email$/ },
    valid: {},
  },
  {
    name: "Client portal branding",
    async open(on) {
      // Drawn afresh from what is stored, as the section keeps what was typed while it stays.
      await inBusiness(on, "Configuration");
      await inBusiness(on, "Client portal");
      const pane = business(on).locator('[aria-label="Client portal"]');
      const address = pane.getByLabel("Address");
      const branding = pane.locator(".profile-section").filter({ has: on.getByRole("heading", { name: "Branding", level: 3 }) });
      await address.or(branding).first().waitFor();
      if (await address.isVisible()) {
        await address.pressSequentially("harbour");
        await pane.getByRole("button", { name: "Create portal" }).click();
      }
      await branding.waitFor();
      return branding;
    },
    close: async () => {},
    submit: "Save branding",
    write: { method: "PATCH", path: /\/v1\/business\/portal$/ },
    valid: { Name: "Mira Lindqvist" },
  },
  {
    name: "Add location",
    async open(on) {
      await inBusiness(on, "Organization", "Registers");
      await business(on).locator(".registers").getByRole("button", { name: "Add", exact: true }).first().click();
      const drawer = on.getByRole("dialog", { name: "Add location" });
      await drawer.waitFor();
      return drawer;
    },
    close: closeWith("Escape"),
    submit: "Add location",
    write: { method: "PUT", path: /\/v1\/business\/locations$/ },
    valid: { Name: "Harbour depot" },
  },
  {
    name: "Add department",
    async open(on) {
      await inBusiness(on, "Organization", "Structure");
      await business(on).getByRole("button", { name: "Add department" }).click();
      const drawer = on.getByRole("dialog", { name: "Add department" });
      await drawer.waitFor();
      return drawer;
    },
    close: closeWith("Escape"),
    submit: "Add department",
    write: { method: "POST", path: /\/v1\/org\/areas$/ },
    valid: { Name: "Harbour crew" },
  },
  {
    name: "Add role",
    async open(on) {
      await inBusiness(on, "People", "Roles");
      await business(on).getByRole("button", { name: "Add role" }).click();
      const drawer = on.getByRole("dialog", { name: "Add role" });
      await drawer.waitFor();
      return drawer;
    },
    close: closeWith("Escape"),
    submit: "Add role",
    write: { method: "PUT", path: /\/v1\/business\/roles$/ },
    valid: { Name: "Night porter" },
  },
  {
    name: "Add item",
    async open(on) {
      await inBusiness(on, "Catalogue");
      await business(on).getByRole("button", { name: "Add item" }).click();
      const drawer = on.getByRole("dialog", { name: "Add item" });
      await drawer.waitFor();
      return drawer;
    },
    close: closeWith("Escape"),
    submit: "Add item",
    write: { method: "PUT", path: /\/v1\/business\/catalogue$/ },
    valid: { Name: "Pallet hire" },
  },
  {
    name: "Objects and fields: new field",
    async open(on) {
      await inBusiness(on, "Configuration", "Record types");
      const form = business(on).locator(".objects-fields");
      await form.getByPlaceholder("New field, e.g. Registration").waitFor();
      return form;
    },
    close: async () => {},
    submit: "Add field",
    write: { method: "POST", path: /\/v1\/management\/objects\/[^/]+\/fields$/ },
    valid: {},
  },
];

test.each(browserForms.map((form) => [form.name, form] as const))("%s: every field takes what is typed or says why", { timeout: 600_000 }, async (_name, form) => {
  noFaults(await walkForm(page, form));
  noFaults(errors);
});
