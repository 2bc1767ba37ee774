import type { Locator, Page } from "playwright-core";
import { afterAll, beforeAll, expect, test } from "vitest";
import { signedIn } from "../support/businessPages.js";
import { useFrontendStack } from "../support/frontendDev.js";
import { businessScope, walkBusiness, walkSheet } from "../support/pageWalk.js";

// Every empty date and time field takes the focus and the typed value: on the mail search's
// filters, in compose, on every Business page and on every settings and account page.
const stack = useFrontendStack();
const errors: string[] = [];
let page: Page;

beforeAll(async () => {
  page = await signedIn(stack, "lhf-mira", errors);
  await page.emulateMedia({ reducedMotion: "reduce" });
});
afterAll(() => page?.context().close());

const EMPTY = ':is(input[type="date"], input[type="time"], input[type="datetime-local"])[value=""]:visible:not(:disabled)';

// What is typed into each kind, part by part: a day in March 2027 and half past nine in the morning
// (a year takes more than four digits, so the arrow moves on to the time).
const keys: Record<string, string[]> = { date: ["03012027"], time: ["0930A"], "datetime-local": ["03012027", "ArrowRight", "0930A"] };

async function typeParts(kind: string) {
  for (const part of keys[kind] ?? []) await (part === "ArrowRight" ? page.keyboard.press(part) : page.keyboard.type(part));
}

const hasFocus = (field: Locator) => field.evaluate((element) => element === document.activeElement);

let typed = 0;

/** Clicks each empty date or time field of `scope` and types into it; says which ones refused. */
async function typeIntoEmpty(scope: string, where: string): Promise<string[]> {
  const refused: string[] = [];
  // Numbered first: a typed field no longer matches the selector.
  const count = await page.locator(`${scope} ${EMPTY}`).evaluateAll((found) => {
    found.forEach((element, index) => element.setAttribute("data-empty-field", String(index)));
    return found.length;
  });
  for (let index = 0; index < count; index += 1) {
    const field = page.locator(`[data-empty-field="${index}"]`);
    const kind = (await field.getAttribute("type")) ?? "";
    const name = `${where}: ${kind} ${await field.evaluate((element) => element.closest("label")?.textContent?.trim() ?? element.getAttribute("aria-label") ?? "")}`;
    // At its left edge, on its first part: a click elsewhere starts the typing at the part it hits.
    await field.click({ position: { x: 8, y: 8 } });
    if (!(await hasFocus(field))) {
      refused.push(`${name} took no focus`);
      continue;
    }
    await typeParts(kind);
    typed += 1;
    if ((await field.inputValue()) === "") refused.push(`${name} took no value`);
  }
  return refused;
}

test("the search filters' dates and compose's Send later take the focus and a typed value", async () => {
  await page.locator(".appbar-search").getByLabel("Search", { exact: true }).click();
  const refused = await typeIntoEmpty(".search-filters", "search");
  await page.locator(".appbar-search").getByLabel("Search", { exact: true }).press("Escape");

  await page.keyboard.press("c");
  const compose = page.getByRole("dialog", { name: "New message" });
  await compose.waitFor();
  refused.push(...(await typeIntoEmpty('[role="dialog"]', "compose")));
  // A send-later time alone is no content: Discard closes at once.
  await compose.getByRole("button", { name: "Discard" }).click();
  await compose.waitFor({ state: "detached" });
  expect(refused).toEqual([]);
  expect(errors).toEqual([]);
});

test("every empty date and time field of the Business pages and the settings and account sheets", { timeout: 300_000 }, async () => {
  const refused: string[] = [];
  typed = 0;
  await walkBusiness(page, async (path) => void refused.push(...(await typeIntoEmpty(businessScope, path.join(" / ")))));
  const visit = async (path: string[]) => void refused.push(...(await typeIntoEmpty(".settings-body", path.join(" / "))));
  await walkSheet(page, "Zarim Settings", "settings", visit);
  await walkSheet(page, "Account", "account", visit);
  expect(refused).toEqual([]);
  // Quiet hours at the least.
  expect(typed).toBeGreaterThanOrEqual(2);
  expect(errors).toEqual([]);
});

test("Tab from a filled date field reaches the empty one after it: one's own time away", async () => {
  if (await page.locator(".settings-view").isVisible()) await page.locator(".settings-back").click();
  await page.locator(".settings-view").waitFor({ state: "detached" });
  await page.locator(".appbar-account:visible").click();
  await page.getByRole("menuitem", { name: "Zarim Settings" }).click();
  await page.getByRole("navigation", { name: "Zarim Settings" }).locator(".nav-entry", { hasText: "Identity" }).click();
  await page.locator(".settings-body").getByText("lhf-mira", { exact: true }).click();
  const availability = page.locator(".settings-body .set-field-row");
  const [from, to] = [availability.getByLabel("From", { exact: true }), availability.getByLabel("To", { exact: true })];
  expect([await from.inputValue(), await to.inputValue()]).toEqual(["", ""]);
  await from.click({ position: { x: 8, y: 8 } });
  await typeParts("date");
  // Tab steps through the field's own parts before it leaves it.
  for (let press = 0; press < 4 && (await hasFocus(from)); press += 1) await page.keyboard.press("Tab");
  expect(await hasFocus(to)).toBe(true);
  await typeParts("date");
  expect(await to.inputValue()).toBe("2027-03-01");
  expect(errors).toEqual([]);
});
