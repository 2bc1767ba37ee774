import { mkdirSync } from "node:fs";
import { resolve } from "node:path";
import type { Locator, Page } from "playwright-core";
import { afterAll, afterEach, beforeAll, expect, test } from "vitest";
import { makeFormPdf } from "../../frontend/documents/testing/pdfFixtures.js";
import { demoIds } from "../../standin/src/state/seed.js";
import { business, signedIn } from "../support/businessPages.js";
import { letWorkGo } from "../support/closingQuestion.js";
import { useFrontendStack } from "../support/frontendDev.js";
import { focusRing } from "../support/focusRing.js";
import { artifactsDir } from "../support/paths.js";

// The everyday tasks with the keyboard alone, against the stand-in: Tab, the arrows, Enter, Escape
// and the product's own shortcuts. Nothing is clicked; what a step did is read back from the page
// and from the stand-in's state.
const stack = useFrontendStack();
let page: Page;
const errors: string[] = [];

beforeAll(async () => {
  mkdirSync(artifactsDir, { recursive: true });
  page = await signedIn(stack, "lhf-mira", errors);
  page.setDefaultTimeout(15_000);
  await page.emulateMedia({ reducedMotion: "reduce" });
});
afterAll(() => page?.context().close());
// A task that fails leaves its page behind, to see where the keyboard got stuck.
afterEach(async (context) => {
  if (context.task.result?.state === "fail") await page.screenshot({ path: resolve(artifactsDir, `keyboard-${context.task.name.replaceAll(" ", "-")}.png`) });
});

/** What has the focus: its tag, its name and its text, for a failure to show. */
const focused = () =>
  page.evaluate(() => {
    const active = document.activeElement;
    if (!active || active === document.body) return "nothing";
    return `${active.tagName.toLowerCase()} "${active.getAttribute("aria-label") ?? active.textContent?.trim().slice(0, 60) ?? ""}"`;
  });

const hasFocus = (target: Locator) => target.evaluate((element) => element === document.activeElement);

/** Where the focus stood without a ring that shows, for the walk's last test to list. */
const ringless = new Set<string>();

/** The focused element shows its ring, or it joins `ringless`. */
async function ringShows(): Promise<void> {
  const ring = await focusRing(page);
  if (typeof ring === "string") ringless.add(ring);
}

/** Presses `key` (Tab unless told) until `target` has the focus, which shows; fails after `limit` presses. */
async function pressTo(target: Locator, { key = "Tab", limit = 80 } = {}): Promise<void> {
  await target.waitFor();
  for (let press = 0; press < limit; press += 1) {
    if (await hasFocus(target)) return ringShows();
    await page.keyboard.press(key);
  }
  expect(await hasFocus(target), `${key} never reached it; the focus is on ${await focused()}`).toBe(true);
}

/** The focus ends on `target` (polled: the step that moves it may still be drawing), and shows. */
async function focusLandsOn(target: Locator): Promise<void> {
  await expect.poll(() => hasFocus(target), { timeout: 10_000 }).toBe(true);
  await ringShows();
}

/** Back to the mail workspace's start with the focus nowhere in particular, as after a click on the page. */
async function freshStart() {
  await page.keyboard.press("Escape");
  if (await business(page).isVisible()) await page.keyboard.press("Control+Shift+M");
  await page.evaluate(() => (document.activeElement as HTMLElement | null)?.blur());
}

test("read a message and answer it", async () => {
  await freshStart();
  await page.keyboard.press("g");
  await page.keyboard.press("i");
  const rows = page.locator(".message-row");
  await rows.first().waitFor();
  await page.keyboard.press("j");
  const subject = (await page.locator(".message-row.is-selected .message-subject").textContent())?.trim() ?? "";
  await expect.poll(() => page.locator(".read-header h1").textContent()).toContain(subject);

  await page.keyboard.press("r");
  const compose = page.getByRole("dialog");
  await compose.waitFor();
  await expect.poll(() => compose.getByLabel("Subject").inputValue()).toMatch(/^re:/i);
  await page.keyboard.type("Thanks, we take it from here.");
  const sentBefore = stack.standin.state.world.outbox.length;
  await page.keyboard.press("Control+Enter");
  await compose.waitFor({ state: "detached" });
  await expect.poll(() => stack.standin.state.world.outbox.length).toBe(sentBefore + 1);
  const answer = stack.standin.state.world.outbox.at(-1);
  expect(answer?.subject).toMatch(/^re:/i);
  expect(answer?.bodyText).toContain("Thanks, we take it from here.");
  expect(answer?.inReplyToEmailId).not.toBeNull();
});

test("send a message and undo the send", async () => {
  await freshStart();
  await page.keyboard.press("c");
  const compose = page.getByRole("dialog", { name: "New message" });
  await compose.waitFor();
  await page.keyboard.type("ann@client.example");
  await pressTo(compose.getByLabel("Subject"));
  await page.keyboard.type("Pallets for Thursday");
  await pressTo(compose.getByLabel("Message"));
  await page.keyboard.type("Can you take six more?");
  await page.keyboard.press("Control+Enter");
  await compose.waitFor({ state: "detached" });

  // The undo has the focus while it lasts.
  const undo = page.locator(".send-toast").getByRole("button", { name: "Undo" });
  await focusLandsOn(undo);
  await page.keyboard.press("Enter");
  const reopened = page.getByRole("dialog", { name: "New message" });
  await reopened.waitFor();
  expect(await reopened.getByLabel("Subject").inputValue()).toBe("Pallets for Thursday");
  await expect.poll(() => stack.standin.state.world.outbox.find((sent) => sent.subject === "Pallets for Thursday")?.state).toBe("CANCELLED");
  await page.keyboard.press("Escape");
  await letWorkGo(page);
  await reopened.waitFor({ state: "detached" });
});

test("create a to-do", async () => {
  await freshStart();
  await page.keyboard.press("g");
  await page.keyboard.press("t");
  const field = page.getByLabel("New task");
  await pressTo(field);
  await page.keyboard.type("Book the Thursday ferry");
  await page.keyboard.press("Enter");
  await expect.poll(() => stack.standin.state.world.todos.some((todo) => todo.title === "Book the Thursday ferry")).toBe(true);
  await expect.poll(() => field.inputValue()).toBe("");
  // The field stays for the next one.
  await focusLandsOn(field);

  // Ticked done, a to-do leaves the list; the focus goes on to the tick in its place.
  const row = page.locator(".todo-main li").filter({ has: page.locator(".todo-check:not(:disabled)") }).first();
  const title = (await row.locator(".todo-title").textContent()) ?? "";
  await pressTo(row.locator(".todo-check"));
  await page.keyboard.press("Enter");
  await expect.poll(() => stack.standin.state.world.todos.find((todo) => todo.title === title)?.status).toBe("DONE");
  await expect.poll(() => page.evaluate(() => document.activeElement?.matches(".todo-check:not(:disabled)") ?? false), { timeout: 10_000 }).toBe(true);
});

test("open a reference and move its state", async () => {
  await freshStart();
  await page.keyboard.press("g");
  await page.keyboard.press("r");
  const card = page.locator(".refs-view .card-hit").first();
  await card.waitFor();
  const title = ((await card.getAttribute("aria-label")) ?? "").replace(/^Open /, "");
  await pressTo(card);
  await page.keyboard.press("Enter");

  // The opened page starts at its heading.
  const heading = page.locator(".refs-detail h1");
  await expect.poll(() => heading.textContent()).toContain(title);
  await focusLandsOn(heading);

  const move = page.locator(".ref-head .work-head-actions").getByRole("button", { name: /^(Confirm this is real work|Close|Reopen)$/ });
  await pressTo(move);
  const before = (await move.textContent())?.trim();
  await page.keyboard.press("Enter");
  await expect.poll(() => move.textContent()).not.toBe(before);
  // The button stays where it was, with the focus on it.
  await focusLandsOn(move);
});

test("approve a payment", async () => {
  await freshStart();
  await page.keyboard.press("Control+Shift+M");
  await business(page).locator(".business-sidebar").waitFor();
  await pressTo(business(page).locator(".business-sidebar .nav-entry", { hasText: /^Approvals/ }));
  await page.keyboard.press("Enter");
  const rows = business(page).locator(".approval-row");
  await rows.first().waitFor();
  const titles = await rows.locator(".approval-title strong").allTextContents();
  const approvable = (await Promise.all(titles.map((_title, at) => rows.nth(at).getByRole("button", { name: "Open the payment" }).count()))).findIndex(Boolean);
  expect(approvable, "a payment waits on the owner").toBeGreaterThanOrEqual(0);
  const title = titles[approvable] ?? "";
  await pressTo(rows.nth(approvable).getByRole("button", { name: "Approve" }));
  await page.keyboard.press("Enter");

  await expect.poll(() => rows.locator(".approval-title strong").allTextContents()).toEqual(titles.filter((_t, at) => at !== approvable));
  const decided = stack.standin.state.books(demoIds.organization).approvals.find((approval) => approval.title === title);
  expect(decided?.state).toBe("APPROVED");
  // The focus goes on to the row that took its place.
  const next = rows.nth(Math.min(approvable, titles.length - 2));
  await focusLandsOn(next.getByRole("button").first());
});

test("open a record and edit a field", async () => {
  await freshStart();
  await page.keyboard.press("Control+Shift+M");
  await pressTo(business(page).locator(".business-sidebar .nav-entry", { hasText: /^Operations/ }));
  await page.keyboard.press("Enter");
  await pressTo(business(page).locator(".business-tab", { hasText: "Records" }));
  await page.keyboard.press("Enter");
  const firstRow = business(page).locator(".record-table tbody tr").first();
  await pressTo(firstRow);
  await page.keyboard.press("ArrowDown");
  await page.keyboard.press("Enter");

  const heading = business(page).locator(".record-head h1");
  await focusLandsOn(heading);
  const value = business(page).locator(".record-fields .field-value").first();
  await pressTo(value);
  await page.keyboard.press("Enter");
  await page.keyboard.press("Control+A");
  await page.keyboard.type("Edited from the keyboard");
  await page.keyboard.press("Enter");
  await expect.poll(() => value.textContent()).toBe("Edited from the keyboard");
  const title = (await heading.textContent()) ?? "";
  const stored = stack.standin.state.books(demoIds.organization).records.find((record) => record.title === title);
  expect(Object.values(stored?.data ?? {})).toContain("Edited from the keyboard");
  // The page stayed drawn through the save, and the focus went back to the value.
  await focusLandsOn(value);
});

test("fill a PDF form and save it", async () => {
  const name = "Keyboard form.pdf";
  const bytes = Buffer.from(await makeFormPdf());
  const { world } = stack.standin.state;
  const organizationId = world.files[0]?.organizationId ?? "";
  world.files.push({ id: crypto.randomUUID(), organizationId, filename: name, mimeType: "application/pdf", sizeBytes: bytes.length, referenceId: null, purpose: "DOCUMENT", state: "READY", bytes, createdAt: new Date().toISOString() });

  await freshStart();
  await pressTo(page.locator(".foot-nav").getByRole("button", { name: /^Home/ }));
  await page.keyboard.press("Enter");
  await pressTo(page.getByRole("navigation", { name: "Elsewhere in Zarim" }).getByRole("button", { name: "Documents" }));
  await page.keyboard.press("Enter");
  const row = page.locator(".documents .doc-table tbody tr", { hasText: name });
  await pressTo(row);
  await page.keyboard.press("Enter");
  const editor = page.getByRole("dialog", { name: `Editing ${name}` });
  await editor.waitFor({ timeout: 20_000 });
  // The field drawn on the page comes first, then its twin in the side list: each shows its ring,
  // the one on the page the product's own ring around its box, not only a changed border.
  const onPage = editor.locator(".pdf-box", { has: page.getByLabel("Customer name") });
  await pressTo(onPage.getByLabel("Customer name"));
  expect(await onPage.evaluate((box) => [getComputedStyle(box).outlineStyle, getComputedStyle(box).outlineWidth])).toEqual(["solid", "2px"]);
  const customer = editor.locator(".pdf-side").getByLabel("Customer name");
  await pressTo(customer);
  await page.keyboard.press("Control+A");
  await page.keyboard.type("Nordic Freight AB");
  // Escape leaves the field; the typed value stays with the editor.
  await page.keyboard.press("Escape");
  await focusLandsOn(editor);
  expect(await customer.inputValue()).toBe("Nordic Freight AB");
  const save = editor.getByRole("button", { name: "Save" });
  await pressTo(save);
  await page.keyboard.press("Enter");
  await editor.locator(".ok-pill", { hasText: "Saved" }).waitFor({ timeout: 20_000 });
  // The button was disabled while it saved; the focus is back on it.
  await focusLandsOn(save);
  await page.keyboard.press("Escape");
  await editor.waitFor({ state: "detached" });
  const saved = world.files.find((file) => file.filename === name)?.bytes;
  expect(saved && !saved.equals(bytes), "a new revision of the file").toBe(true);
}, 120_000);

test("change a setting", async () => {
  await freshStart();
  const theme = () => page.evaluate(() => document.documentElement.getAttribute("data-theme"));
  const before = await theme();
  const wanted = before === "dark" ? "Light" : "Dark";
  await pressTo(page.locator("button.appbar-account:visible"));
  await page.keyboard.press("Enter");
  // The menu opens on its first item, the account's own settings.
  await focusLandsOn(page.getByRole("menuitem").first());
  await page.keyboard.press("Enter");

  // The page opens at its heading.
  const heading = page.locator(".settings-body h1").first();
  await heading.waitFor();
  await focusLandsOn(heading);
  const option = page.locator(".settings-body .set-option", { hasText: wanted });
  await pressTo(option);
  await page.keyboard.press("Enter");
  await expect.poll(theme).toBe(wanted.toLowerCase());
  await expect.poll(() => option.getAttribute("class")).toContain("is-active");
  await focusLandsOn(option);
  expect(errors).toEqual([]);
});

test("reach a settings switch", async () => {
  await freshStart();
  await pressTo(page.locator("button.appbar-account:visible"));
  await page.keyboard.press("Enter");
  await pressTo(page.getByRole("menuitem", { name: "Zarim Settings" }), { key: "ArrowDown" });
  await page.keyboard.press("Enter");
  await pressTo(page.getByRole("navigation", { name: "Zarim Settings" }).locator(".nav-entry", { hasText: /^AI$/ }));
  await page.keyboard.press("Enter");
  // The switch's box is drawn invisibly over its track, which wears the ring.
  await pressTo(page.locator(".settings-body .set-toggle-card input").first());
  expect(errors).toEqual([]);
});

test("every stop of the walk showed its focus ring", () => {
  expect([...ringless]).toEqual([]);
});
