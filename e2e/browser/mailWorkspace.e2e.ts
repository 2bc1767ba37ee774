import { mkdirSync } from "node:fs";
import { resolve } from "node:path";
import type { Page } from "playwright-core";
import { afterAll, beforeAll, expect, test } from "vitest";
import { letWorkGo } from "../support/closingQuestion.js";
import { useFrontendStack } from "../support/frontendDev.js";
import { repoRoot } from "../support/paths.js";

// The mail workspace from sign-in to a reply, in one page against the stand-in's demo data.
const stack = useFrontendStack();
const artifacts = resolve(repoRoot, "e2e/artifacts");
let page: Page;
const errors: string[] = [];

beforeAll(async () => {
  mkdirSync(artifacts, { recursive: true });
  const context = await stack.browser.newContext({ ignoreHTTPSErrors: true, viewport: { width: 1440, height: 900 } });
  page = await context.newPage();
  page.on("pageerror", (e) => errors.push(e.message));
});
afterAll(() => page?.context().close());

test("signing in shows the frame, and the activity notice until it is acknowledged", async () => {
  await page.goto(stack.frontend.url);
  await page.getByLabel("Username").fill("lhf-mira");
  await page.getByLabel("Password", { exact: true }).fill(stack.standin.signIn.password);
  await page.getByRole("button", { name: "Sign in" }).click();
  await page.locator(".app-frame .appbar").waitFor();
  await page.locator(".app-frame .sidebar").waitFor();
  await page.locator(".app-frame .statusbar").waitFor();
  await page.getByRole("heading", { name: "What Zarim records about your work" }).waitFor();
  await page.getByRole("button", { name: "I have read this" }).click();
  await page.getByRole("heading", { name: "What Zarim records about your work" }).waitFor({ state: "detached" });
});

test("all inboxes list the demo mail; choosing a row opens it in the reader and the rail", async () => {
  await page.getByText("All inboxes", { exact: true }).first().click();
  const rows = page.locator(".message-row");
  await rows.first().waitFor();
  expect(await rows.count()).toBeGreaterThan(5);
  const subject = (await rows.first().locator(".message-subject").textContent())?.trim() ?? "";
  await rows.first().click();
  await expect.poll(() => page.locator(".read-header h1").textContent()).toContain(subject);
  await page.locator(".pane-context").waitFor();
  await page.screenshot({ path: resolve(artifacts, "mail-workspace.png") });
});

test("the reply key opens compose with the reply subject", async () => {
  const subject = (await page.locator(".read-header h1").textContent())?.trim() ?? "";
  await page.locator(".read-header").click();
  await page.keyboard.press("r");
  const dialog = page.getByRole("dialog");
  await dialog.waitFor();
  const expected = /^re:/i.test(subject) ? subject : `Re: ${subject}`;
  await expect.poll(() => dialog.getByLabel("Subject").inputValue()).toBe(expected);
  await page.screenshot({ path: resolve(artifacts, "mail-compose.png") });
  expect(errors).toEqual([]);
});

test("typing in compose runs no mail shortcut on the message behind: c, an address, Tab, s", async () => {
  await page.keyboard.press("Escape");
  await letWorkGo(page);
  await page.getByRole("dialog").waitFor({ state: "detached" });
  const star = page.locator(".message-row.is-selected .star-button");
  const starred = await star.getAttribute("aria-pressed");

  await page.keyboard.press("c");
  const compose = page.getByRole("dialog", { name: "New message" });
  await compose.waitFor();
  await page.keyboard.type("ann@client.example");
  await page.keyboard.press("Tab");
  await expect.poll(() => page.evaluate(() => document.activeElement?.textContent)).toBe("Cc");
  await page.keyboard.press("s");
  await page.keyboard.press("e");
  await page.waitForTimeout(500);
  expect(await star.getAttribute("aria-pressed")).toBe(starred);
  expect(await compose.getByLabel("To").inputValue()).toBe("ann@client.example");
  expect(await page.locator(".message-row.is-selected").count()).toBe(1);
  expect(errors).toEqual([]);
});

test("a click from the search box into a filter field keeps the panel; the typed letters filter instead of running shortcuts", async () => {
  await page.keyboard.press("Escape");
  await letWorkGo(page);
  await page.getByRole("dialog").waitFor({ state: "detached" });
  await page.locator(".appbar-search").getByLabel("Search", { exact: true }).click();
  const panel = page.locator(".search-filters");
  await panel.waitFor();

  for (const label of ["To", "From"]) {
    await panel.getByLabel(label, { exact: true }).click();
    await expect.poll(() => page.evaluate(() => document.activeElement?.closest(".search-filters") !== null)).toBe(true);
  }
  const searched = page.waitForRequest((request) => new URL(request.url()).searchParams.get("from") === "karin");
  await page.keyboard.type("karin");
  await searched;
  expect(await panel.getByLabel("From", { exact: true }).inputValue()).toBe("karin");
  expect(await page.getByRole("dialog").count()).toBe(0);
  expect(errors).toEqual([]);
});

test("Tab forward in compose goes through Send later and Discard to Send", async () => {
  await page.locator(".appbar-search").getByLabel("Search", { exact: true }).press("Escape");
  await page.keyboard.press("c");
  const compose = page.getByRole("dialog", { name: "New message" });
  await compose.waitFor();
  await page.keyboard.type("ann@client.example");
  const passed = new Set<string>();
  for (let press = 0; press < 30 && !passed.has("Send"); press += 1) {
    await page.keyboard.press("Tab");
    passed.add(await page.evaluate(() => document.activeElement?.closest("label")?.querySelector("span")?.textContent ?? document.activeElement?.textContent?.trim() ?? ""));
  }
  expect(["Send later", "Discard", "Send"].filter((stop) => passed.has(stop))).toEqual(["Send later", "Discard", "Send"]);
  await compose.getByRole("button", { name: "Discard" }).click();
  await letWorkGo(page);
  await compose.waitFor({ state: "detached" });
  expect(errors).toEqual([]);
});
