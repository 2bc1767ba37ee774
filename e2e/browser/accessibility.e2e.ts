import type { Locator, Page } from "playwright-core";
import { afterAll, beforeAll, expect, test } from "vitest";
import { makeArtworkPdf, makeFormPdf } from "../../frontend/documents/testing/pdfFixtures.js";
import { demoIds } from "../../standin/src/state/seed.js";
import { axeFindings, type AxeFinding } from "../support/axe.js";
import { signInBrowser } from "../support/browserSignIn.js";
import { business, entry } from "../support/businessPages.js";
import { useFrontendStack } from "../support/frontendDev.js";
import { frames } from "../support/pageFrames.js";
import { businessScope, settled, walkBusiness, walkSheet, type PagePath } from "../support/pageWalk.js";

// The WCAG 2.1 A and AA rules of axe on every main screen and dialog, in both themes, as the
// owner against the stand-in's demo data. Only the contrast of the design's token values passes.
const stack = useFrontendStack();
let page: Page;
const errors: string[] = [];

interface Found extends AxeFinding {
  screen: string;
}
const found: Found[] = [];

beforeAll(async () => {
  const context = await stack.browser.newContext({ ignoreHTTPSErrors: true, viewport: { width: 1440, height: 900 } });
  page = await context.newPage();
  page.on("pageerror", (e) => errors.push(e.message));
  await page.emulateMedia({ reducedMotion: "reduce" });
});
afterAll(() => page?.context().close());

/** Runs the rules on what is shown now, in both themes, and keeps what they find under `screen`. */
async function audit(screen: string) {
  // A pointer resting on a control would colour it as hovered.
  await page.mouse.move(640, 0);
  for (const theme of ["light", "dark"] as const) {
    await page.evaluate((value) => document.documentElement.setAttribute("data-theme", value), theme);
    await frames(page);
    for (const finding of await axeFindings(page)) found.push({ ...finding, screen: `${screen} (${theme})` });
  }
  await page.evaluate(() => document.documentElement.setAttribute("data-theme", "light"));
}

/** One line a fault: the rule, what is wrong, the first node and the screens it was seen on; the same fault on other nodes and screens once. */
function report(): string[] {
  const faults = new Map<string, { targets: Set<string>; screens: Set<string> }>();
  for (const { rule, impact, target, summary, screen } of found) {
    const key = `${rule} [${impact}] ${summary}`;
    const fault = faults.get(key) ?? { targets: new Set(), screens: new Set() };
    fault.targets.add(target);
    fault.screens.add(screen);
    faults.set(key, fault);
  }
  const some = (items: Set<string>) => [...items].slice(0, 3).join(", ") + (items.size > 3 ? ` +${items.size - 3}` : "");
  return [...faults].map(([key, { targets, screens }]) => `${key} :: ${some(targets)} @ ${some(screens)}`);
}

/** Expects nothing found since the last call, and starts afresh. */
function nothingFound() {
  const lines = report();
  found.length = 0;
  expect(lines).toEqual([]);
  expect(errors).toEqual([]);
}

const footNav = (name: string) => page.locator(".foot-nav").getByRole("button", { name: new RegExp(`^${name}`) });
const homeLink = (name: string) => page.getByRole("navigation", { name: "Elsewhere in Zarim" }).getByRole("button", { name: new RegExp(`^${name}`) });

/** Opens a popover or dialog with `open`, audits it as `screen`, and closes it with `close` (Escape unless given). */
async function auditOpened(screen: string, open: () => Promise<void>, shown: Locator, close = () => page.keyboard.press("Escape")) {
  await open();
  await shown.waitFor();
  await frames(page, 3);
  await audit(screen);
  await close();
  await shown.waitFor({ state: "detached" });
}

test("the sign-in screen", async () => {
  await page.goto(stack.frontend.url);
  await page.getByLabel("Username").waitFor();
  await audit("sign-in");
  await signInBrowser(page, stack.frontend.url, "lhf-mira", stack.standin.signIn.password);
  nothingFound();
});

test("mail: the list with a message and its attachments in the reader, compose, and the frame's menus and popovers", async () => {
  const subject = "Signed delivery note";
  stack.standin.controls.deliverMessage({
    subject,
    fromAddress: "dispatch@carrier.example",
    bodyHtml: "<p>The delivery note, signed.</p>",
    remoteContentBlocked: false,
    attachments: [{ filename: "Delivery note.pdf", mimeType: "application/pdf", bytes: await makeFormPdf() }],
  });
  await page.getByText("All inboxes", { exact: true }).first().click();
  const row = page.locator(".message-row", { hasText: subject }).first();
  await row.click();
  await page.getByRole("button", { name: "Preview Delivery note.pdf", exact: true }).waitFor();
  await page.locator(".pane-context").waitFor();
  await audit("mail");

  await auditOpened("message menu", () => row.click({ button: "right" }), page.locator(".context-menu"));

  await auditOpened("compose", () => page.keyboard.press("c"), page.getByRole("dialog", { name: "New message" }));
  await auditOpened("command palette", () => page.keyboard.press("Control+k"), page.getByRole("dialog"));
  await auditOpened("account menu", () => page.locator(".appbar-account").click(), page.getByRole("menu"));
  await auditOpened("help menu", () => page.getByRole("button", { name: "Keyboard shortcuts and help" }).click(), page.getByRole("menu"));
  const openSupport = async () => {
    await page.getByRole("button", { name: "Keyboard shortcuts and help" }).click();
    await page.getByRole("menuitem", { name: "Help and support" }).click();
  };
  await auditOpened("help and support", openSupport, page.getByRole("dialog", { name: "Help and support" }));
  await auditOpened("notifications", () => page.getByRole("button", { name: /^Notifications/ }).click(), page.getByRole("dialog", { name: "Notifications" }));
  nothingFound();
});

test("mail: the outbox after a send, with the sent row among the waiting ones", async () => {
  await page.keyboard.press("c");
  const compose = page.getByRole("dialog", { name: "New message" });
  await compose.waitFor();
  await page.keyboard.type("ann@client.example");
  await compose.getByLabel("Subject").click();
  await page.keyboard.type("Pallets for Thursday");
  const sentBefore = stack.standin.state.world.outbox.length;
  await page.keyboard.press("Control+Enter");
  await compose.waitFor({ state: "detached" });
  await expect.poll(() => stack.standin.state.world.outbox.length).toBe(sentBefore + 1);
  const sent = () => stack.standin.state.world.outbox.find((item) => item.subject === "Pallets for Thursday")?.state;
  for (let step = 0; step < 3 && sent() !== "SENT"; step++) stack.standin.controls.advanceOutbox();
  expect(sent()).toBe("SENT");
  await page.getByText("Outbox", { exact: true }).first().click();
  await page.locator(".outbox-row.tone-ok", { hasText: "Pallets for Thursday" }).waitFor();
  await audit("outbox");
  nothingFound();
});

test("home, my work, review, requests, calendar and Ask", async () => {
  await footNav("Home").click();
  await page.locator(".home-view").waitFor();
  await expect.poll(() => page.locator(".stat-card[aria-busy=true]").count()).toBe(0);
  await audit("home");

  await homeLink("My work").click();
  await page.getByLabel("New task").waitFor();
  await settled(page, ".app-frame");
  await audit("my work");

  await footNav("Home").click();
  await homeLink("Review").click();
  await page.locator(".suggestion-card").first().waitFor();
  await audit("review");

  await footNav("Requests").click();
  await page.getByRole("button", { name: "Ask someone" }).waitFor();
  await audit("requests");

  await footNav("Calendar").click();
  await page.locator(".calendar-view, .calendar").first().waitFor();
  await settled(page, ".app-frame");
  await audit("calendar");
  await auditOpened("new meeting", () => page.getByRole("button", { name: "New meeting" }).click(), page.getByRole("dialog"));

  await footNav("Ask Zarim").click();
  await page.getByLabel("Question").fill("What is waiting on a supplier?");
  await page.getByRole("button", { name: "Ask", exact: true }).click();
  await expect.poll(() => page.locator(".ask-view, .ask-thread").first().textContent()).toContain("What is waiting on a supplier?");
  await expect.poll(() => page.getByRole("button", { name: "Ask", exact: true }).isVisible()).toBe(true);
  await audit("ask");
  nothingFound();
});

test("references: the list, the new-reference dialog, a reference and its send-payment dialog", async () => {
  await footNav("Home").click();
  await page.locator(".stat-card.tone-purple").click();
  await page.locator(".card-hit").first().waitFor();
  await settled(page, ".app-frame");
  await audit("references");
  const creating = page.getByRole("dialog");
  await auditOpened("new reference", () => page.locator(".reference-card.is-new").click(), creating, () => creating.getByRole("button", { name: "Close" }).click());

  // The reference of a payment that is ready to be sent on, so its card offers the send.
  const payment = stack.standin.state.books(demoIds.organization).payments.find((p) => p.title.startsWith("Portside storage"));
  Object.assign(payment ?? {}, { confirmed: true });
  const title = stack.standin.state.world.references.find((r) => r.id === payment?.referenceId)?.title ?? "";
  await page.getByRole("button", { name: `Open ${title}`, exact: true }).click();
  await page.locator(".payments-panel").waitFor();
  await settled(page, ".app-frame");
  await audit("reference");
  const send = page.locator(".payments-card", { hasText: "Portside Terminals" }).getByRole("button", { name: "Send to Finance" });
  await auditOpened("send payment", () => send.click(), page.getByRole("dialog", { name: "Send payment" }));
  nothingFound();
});

test("documents: the library, a PDF in the editor, the designer, the generator and the preview", async () => {
  const name = "Customs form.pdf";
  await footNav("Home").click();
  await homeLink("Documents").click();
  const library = page.locator(".documents");
  await library.locator(".doc-table").waitFor();
  await library.locator("input[type=file]").setInputFiles({ name, mimeType: "application/pdf", buffer: Buffer.from(await makeFormPdf()) });
  const row = library.locator(".doc-table tbody tr", { hasText: name });
  await row.click();
  await library.locator(".doc-detail").waitFor();
  await audit("documents");

  await row.dblclick();
  const editor = page.getByRole("dialog", { name: `Editing ${name}` });
  await editor.getByText("1 page · 5 of 7 filled").waitFor({ timeout: 20_000 });
  await audit("pdf editor");
  await editor.getByRole("button", { name: "Close" }).click();
  await editor.waitFor({ state: "detached" });

  await library.locator(".doc-detail").getByRole("button", { name: "Preview" }).click();
  const preview = page.getByRole("dialog", { name: new RegExp(name) });
  await expect.poll(() => preview.locator(".preview-pages canvas").count(), { timeout: 20_000 }).toBeGreaterThan(0);
  await audit("preview");
  await page.keyboard.press("Escape");
  await preview.waitFor({ state: "detached" });

  // Artwork made a form in the designer, with the boxes it found reviewed, saved as a template that the generator fills in.
  const artwork = "Bill of lading.pdf";
  await library.locator("input[type=file]").setInputFiles({ name: artwork, mimeType: "application/pdf", buffer: Buffer.from(await makeArtworkPdf()) });
  await library.locator(".doc-table tbody tr", { hasText: artwork }).click();
  await library.locator(".doc-detail").getByRole("button", { name: "Make this a form" }).click();
  const designer = page.getByRole("dialog", { name: `Designing ${artwork}` });
  const find = designer.getByRole("button", { name: "Find the boxes" });
  await expect.poll(() => find.isEnabled(), { timeout: 20_000 }).toBe(true);
  await audit("template designer");
  await find.click();
  const review = page.getByRole("dialog", { name: "Boxes found on this document" });
  await review.waitFor();
  await audit("boxes found");
  await review.getByRole("button", { name: /^Use \d+ boxes$/ }).click();
  await review.waitFor({ state: "detached" });
  await designer.getByRole("button", { name: "Save template" }).click();
  await designer.waitFor({ state: "detached" });
  await library.locator(".template-card", { hasText: "Bill of lading" }).getByRole("button", { name: "Fill in" }).click();
  const generator = page.getByRole("dialog", { name: "Filling in Bill of lading" });
  await generator.getByRole("button", { name: "Show me" }).waitFor({ timeout: 20_000 });
  await audit("document generator");
  await page.keyboard.press("Escape");
  await generator.waitFor({ state: "detached" });
  nothingFound();
}, 180_000);

const pathName = (path: PagePath) => path.join(" › ");

test("every Business page and each of its tabs", { timeout: 900_000 }, async () => {
  await walkBusiness(page, (path) => audit(pathName(path)));
  nothingFound();
});

test("Business: a record, a payment and the new-payable dialog", async () => {
  await entry(page, "Operations").click();
  await business(page).locator(".business-tab", { hasText: "Records" }).click();
  const record = business(page).locator(".record-table .col-title").first();
  const title = (await record.textContent())?.trim() ?? "";
  await record.click();
  await business(page).getByRole("heading", { name: title, level: 1 }).waitFor();
  await settled(page, businessScope);
  await audit("record");

  await entry(page, "Money").click();
  await business(page).locator(".money-tab", { hasText: "To pay" }).click();
  await business(page).locator(".payments-row-main").first().click();
  await business(page).locator(".payments-detail h2").first().waitFor();
  await settled(page, businessScope);
  await audit("payment");
  const creating = page.getByRole("dialog", { name: "New payable or receivable" });
  await auditOpened("new payable", () => business(page).getByRole("button", { name: "New payable or receivable" }).click(), creating, () =>
    creating.getByRole("button", { name: "Close" }).click(),
  );

  // A drawer with a danger button: a role's, with "Delete role".
  await entry(page, "People").click();
  await business(page).locator(".business-tab", { hasText: "Roles" }).click();
  const drawer = page.locator(".drawer");
  await auditOpened("role drawer", () => business(page).locator(".person-row").first().click(), drawer, () => drawer.getByRole("button", { name: "Close" }).first().click());
  nothingFound();
});

test("every settings page and every account page", { timeout: 600_000 }, async () => {
  const visit = async (path: PagePath) => {
    await settled(page, ".settings-view");
    await audit(pathName(path));
  };
  await walkSheet(page, "Zarim Settings", "settings", visit);
  await walkSheet(page, "Account", "account", visit);
  nothingFound();
});
