import type { Locator, Page } from "playwright-core";
import { afterAll, beforeAll, expect, test } from "vitest";
import { CreateEventRequest, SaveAreaRequest, SaveBusinessRoleRequest, SaveCatalogueItemRequest, SaveLocationRequest, SendRequest } from "../../frontend/core/contract/index.js";
import { demoIds } from "../../standin/src/state/seed.js";
import { business, entry, signedIn } from "../support/businessPages.js";
import { useFrontendStack } from "../support/frontendDev.js";
import { closingQuestion, letWorkGo } from "../support/closingQuestion.js";
import { closeLeftovers, fieldsOf, noFaults, walkForm, type WalkedForm } from "../support/inputWalk.js";
import { settled } from "../support/pageWalk.js";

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
  if (await closingQuestion(on).isVisible()) await letWorkGo(on);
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

/** The dialog named `name` that pressing `button` opens. */
async function opened(on: Page, button: Locator, name: string) {
  await button.click();
  const dialog = on.getByRole("dialog", { name });
  await dialog.waitFor();
  return dialog;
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
    wire: { schema: SendRequest, fields: { Subject: "subject" } },
  },
  {
    name: "New payable or receivable",
    async open(on) {
      await inBusiness(on, "Money");
      return opened(on, business(on).getByRole("button", { name: "New payable or receivable" }), "New payable or receivable");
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
      return opened(on, business(on).locator(".registers").getByRole("button", { name: "Add", exact: true }).first(), "Add location");
    },
    close: closeWith("Escape"),
    submit: "Add location",
    write: { method: "PUT", path: /\/v1\/business\/locations$/ },
    valid: { Name: "Harbour depot" },
    wire: { schema: SaveLocationRequest, fields: { Name: "name", City: "city", "Short code": "code" } },
  },
  {
    name: "New meeting",
    async open(on) {
      if (await business(on).isVisible()) await on.keyboard.press("Control+Shift+M");
      // The account's settings, where an earlier form was walked, hide the work screens' navigation.
      const back = on.getByRole("button", { name: "Back to mail" });
      if (await back.isVisible()) await back.click();
      await on.locator(".foot-nav").getByRole("button", { name: "Calendar" }).click();
      return opened(on, on.getByRole("button", { name: "Book a meeting on this day" }), "New meeting");
    },
    close: closeWith("Escape"),
    submit: "Book it",
    write: { method: "POST", path: /\/v1\/calendar\/events$/ },
    valid: { Name: "Weekly review" },
    wire: { schema: CreateEventRequest, fields: { Name: "title", Where: "location", Notes: "description" } },
    // Times are chosen with the time control, not typed as text.
    skip: ["From", "To"],
  },
  {
    name: "Add department",
    async open(on) {
      await inBusiness(on, "Organization", "Structure");
      return opened(on, business(on).getByRole("button", { name: "Add department" }), "Add department");
    },
    close: closeWith("Escape"),
    submit: "Add department",
    write: { method: "POST", path: /\/v1\/org\/areas$/ },
    valid: { Name: "Harbour crew" },
    wire: { schema: SaveAreaRequest, fields: { Name: "name" } },
  },
  {
    name: "Add role",
    async open(on) {
      await inBusiness(on, "People", "Roles");
      return opened(on, business(on).getByRole("button", { name: "Add role" }), "Add role");
    },
    close: closeWith("Escape"),
    submit: "Add role",
    write: { method: "PUT", path: /\/v1\/business\/roles$/ },
    valid: { Name: "Night porter" },
    wire: { schema: SaveBusinessRoleRequest, fields: { Name: "name", "What it is for": "description" } },
  },
  {
    name: "Add item",
    async open(on) {
      await inBusiness(on, "Catalogue");
      return opened(on, business(on).getByRole("button", { name: "Add item" }), "Add item");
    },
    close: closeWith("Escape"),
    submit: "Add item",
    write: { method: "PUT", path: /\/v1\/business\/catalogue$/ },
    valid: { Name: "Pallet hire" },
    wire: { schema: SaveCatalogueItemRequest, fields: { Name: "name", "Your code": "code", Category: "category", Unit: "unit" } },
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

/** A place a person reaches from the window's navigation, where buttons open forms. */
interface Place {
  name: string;
  /** Goes there from wherever the page is. */
  go(on: Page): Promise<void>;
}

/** A form that a button of a place opens, in a dialog or drawn in the page. */
interface FoundForm {
  place: Place;
  button: string;
  name: string;
  /** The button that sends it: the dialog's primary button, the form's submit button. */
  submit: string;
  /** Its first field, which the walk fills as a person fills a name first, while it types the others. */
  first: string | undefined;
}

// "Add", "Add a task", "New department": a button that opens something to fill.
const ADDS = /^(Add|New)(\s|$)/;
// The window's own ways into compose, walked above as "New message".
const NOT_FORMS = new Set(["New message"]);

const sheetPlace = (sheet: string, page: string): Place => ({
  name: `${sheet} › ${page}`,
  async go(on) {
    if (await business(on).isVisible()) await on.keyboard.press("Control+Shift+M");
    await on.locator(".appbar-account:visible").click();
    await on.getByRole("menuitem", { name: sheet }).click();
    await on.getByRole("navigation", { name: sheet }).locator(".nav-entry", { hasText: page }).first().click();
    await on.locator(".settings-body > *").first().waitFor();
  },
});

const workPlace = (screen: string): Place => ({
  name: screen,
  async go(on) {
    await inMail(on);
    const back = on.getByRole("button", { name: "Back to mail" });
    if (await back.isVisible()) await back.click();
    await on.locator(".foot-nav").getByRole("button", { name: new RegExp(`^${screen}`) }).click();
  },
});

/** A mailbox's mail, whose side bar makes folders. */
const mailPlace: Place = {
  name: "Mail",
  async go(on) {
    await workPlace("Home").go(on);
    const mailboxes = on.locator(".mailbox-section .sidebar-section-head");
    if ((await mailboxes.getAttribute("aria-expanded")) === "false") await mailboxes.click();
    await on.locator(".mailbox-list li").nth(1).locator(".mailbox-row").click();
    await on.getByRole("button", { name: "New folder", exact: true }).waitFor();
  },
};

/** Every place of the window: a mailbox, the work screens, each Business page and tab, each page of the two sheets. */
async function places(on: Page): Promise<Place[]> {
  const found: Place[] = [mailPlace, ...["Home", "Calendar", "Requests"].map(workPlace)];
  await inBusiness(on, "Configuration");
  for (const heading of await business(on).locator(".business-nav-heading[aria-expanded=false]").all()) await heading.click();
  const entries = (await business(on).locator(".business-sidebar .nav-entry").evaluateAll((els) => els.map((el) => el.querySelector("span")?.textContent?.trim() ?? ""))).filter(Boolean);
  for (const entryLabel of entries) {
    await inBusiness(on, entryLabel);
    await settled(on, "body");
    const tabs = await business(on).locator(".business-tab, .money-tab").allTextContents();
    for (const tab of tabs.length > 0 ? tabs : [undefined]) found.push({ name: [entryLabel, tab].filter(Boolean).join(" › "), go: (page) => inBusiness(page, entryLabel, tab) });
  }
  for (const sheet of ["Zarim Settings", "Account"]) {
    await sheetPlace(sheet, "").go(on);
    const pages = await on.getByRole("navigation", { name: sheet }).locator(".nav-entry").allTextContents();
    found.push(...pages.map((page) => sheetPlace(sheet, page.trim())));
  }
  return found;
}

/**
 * Presses `button` of the page and gives what it opened to fill: a dialog, else a form that was
 * not in the page before the press; null when it opened neither.
 */
async function openedBy(on: Page, button: string): Promise<Locator | null> {
  await on.locator("form").evaluateAll((forms) => forms.forEach((form) => form.setAttribute("data-walk-before", "")));
  const target = on.getByRole("button", { name: button, exact: true }).first();
  // The place's page may still be drawing its first answer.
  await target.waitFor({ timeout: 3_000 }).catch(() => {});
  if (!(await target.isVisible()) || !(await target.isEnabled())) return null;
  await target.click();
  const dialog = on.locator("[role=dialog]:visible").first();
  const drawn = on.locator("form:visible:not([data-walk-before])").first();
  return dialog
    .or(drawn)
    .first()
    .waitFor({ timeout: 1_000 })
    .then(
      async () => ((await dialog.isVisible()) ? dialog : drawn),
      () => null,
    );
}

/** The accessible name of what a button opened, else the place and the button that opened it. */
const formName = (root: Locator, place: Place, button: string) =>
  root.evaluate((el, fallback) => el.getAttribute("aria-label") ?? document.getElementById(el.getAttribute("aria-labelledby") ?? "")?.textContent?.trim() ?? fallback, `${place.name} › ${button}`);

/** The button that sends what a button opened: a form's submit button, else its last primary button. */
const sendButton = async (root: Locator) => {
  const button = root.locator("button[type=submit]:visible, button.btn-primary:visible").last();
  return (await button.count()) > 0 ? ((await button.innerText({ timeout: 500 }).catch(() => "")).trim() || null) : null;
};

/** Every form that an Add or New button of a place opens, found by pressing each such button. */
async function formsBehindButtons(on: Page): Promise<FoundForm[]> {
  const found: FoundForm[] = [];
  for (const place of await places(on)) {
    await place.go(on);
    await settled(on, "body");
    const buttons = await on.getByRole("button", { name: ADDS }).evaluateAll((els) => els.filter((el) => (el as HTMLElement).offsetParent !== null).map((el) => (el as HTMLElement).innerText.trim()));
    for (const button of new Set(buttons.filter((text) => ADDS.test(text) && !NOT_FORMS.has(text)))) {
      // Afresh for each, as an earlier press may have left a form open in the page.
      await place.go(on);
      const root = await openedBy(on, button);
      const name = root && (await formName(root, place, button));
      const submit = root && (await sendButton(root));
      const first = root ? (await fieldsOf(root)).find((field) => field !== null)?.label : undefined;
      if (name && submit && !found.some((form) => form.name === name)) found.push({ place, button, name, submit, first });
      await closeLeftovers(on);
    }
  }
  return found;
}

/** A form found behind a button as a form of the walk, sending whatever write it makes. */
const foundForm = (form: FoundForm): WalkedForm => ({
  name: form.name,
  async open(on) {
    await form.place.go(on);
    const root = await openedBy(on, form.button);
    if (root) return root;
    // A case that was sent may leave the page on what it made (a company opened, say), which the
    // navigation keeps: the window drawn afresh starts from the place's own page.
    await on.reload();
    await on.locator(".app-frame .appbar").waitFor();
    await form.place.go(on);
    const again = await openedBy(on, form.button);
    if (!again) throw new Error(`${form.button} on ${form.place.name} opened nothing`);
    return again;
  },
  async close(on, root) {
    await closeLeftovers(on);
    const cancel = root.getByRole("button", { name: "Cancel", exact: true });
    if ((await root.isVisible()) && (await cancel.isVisible())) await cancel.click();
  },
  submit: form.submit,
  write: { method: /^(POST|PUT|PATCH)$/, path: /\/v1\// },
  valid: form.first === undefined ? {} : { [form.first]: "Walk" },
});

test.each(browserForms.map((form) => [form.name, form] as const))("%s: every field takes what is typed or says why", { timeout: 600_000 }, async (_name, form) => {
  noFaults(await walkForm(page, form));
  noFaults(errors);
});

// A form that a page gains joins the walk by itself; the walk then types it as it types the forms
// above, without values for its other fields.
test("every other form an Add or New button opens, anywhere in the window, takes what is typed or says why", { timeout: 1_500_000 }, async () => {
  const walked = new Set(browserForms.map((form) => form.name));
  const found = await formsBehindButtons(page);
  // The finding is sound when it finds the drawers walked above, a form of the settings, the
  // mail's folder name and a form drawn in the page behind a button named just "Add".
  expect(found.map((form) => form.name)).toEqual(expect.arrayContaining(["New payable or receivable", "Add item", "Add department", "Add role"]));
  expect(found.some((form) => form.place.name.startsWith("Zarim Settings"))).toBe(true);
  expect(found.map((form) => form.name)).toContain("Name for the new folder");
  expect(found.some((form) => form.button === "Add")).toBe(true);
  const others = found.filter((form) => !walked.has(form.name));
  const faults: string[] = [];
  for (const form of others) faults.push(...(await walkForm(page, foundForm(form))));
  noFaults(faults);
  noFaults(errors);
});
