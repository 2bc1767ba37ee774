import { mkdirSync } from "node:fs";
import { resolve } from "node:path";
import type { Page } from "playwright-core";
import { afterAll, beforeAll, expect, test } from "vitest";
import { useFrontendStack } from "../support/frontendDev.js";
import { frames } from "../support/pageFrames.js";
import { repoRoot } from "../support/paths.js";

// One walk through the work screens against the stand-in's demo data, with screenshots of each
// screen at the default window size and at full HD kept for review.
const stack = useFrontendStack();
const artifacts = resolve(repoRoot, "e2e/artifacts");
const sizes = [
  { width: 1280, height: 800 },
  { width: 1920, height: 1080 },
];
let page: Page;
const errors: string[] = [];

beforeAll(async () => {
  mkdirSync(artifacts, { recursive: true });
  const context = await stack.browser.newContext({ ignoreHTTPSErrors: true, viewport: sizes[0] });
  page = await context.newPage();
  page.on("pageerror", (e) => errors.push(e.message));
  await page.goto(stack.frontend.url);
  await page.getByLabel("Username").fill("lhf-mira");
  await page.getByLabel("Password", { exact: true }).fill(stack.standin.signIn.password);
  await page.getByRole("button", { name: "Sign in" }).click();
  await page.getByRole("button", { name: "I have read this" }).click();
  await page.getByRole("heading", { name: "What Zarim records about your work" }).waitFor({ state: "detached" });
});
afterAll(() => page?.context().close());

/** Screenshots of what is on screen now, at both sizes. */
async function shots(name: string) {
  for (const size of sizes) {
    await page.setViewportSize(size);
    await frames(page);
    await page.screenshot({ path: resolve(artifacts, `work-${name}-${size.width}x${size.height}.png`) });
  }
  await page.setViewportSize(sizes[0] ?? { width: 1280, height: 800 });
}

const home = async () => {
  await page.locator(".foot-nav").getByRole("button", { name: "Home" }).click();
  await page.locator(".home-view").waitFor();
};
const homeLink = (name: string | RegExp) => page.getByRole("navigation", { name: "Elsewhere in Zarim" }).getByRole("button", { name });

test("home shows its figures once they have arrived", async () => {
  await home();
  await expect.poll(() => page.locator(".stat-card[aria-busy=true]").count()).toBe(0);
  await shots("home");
});

test("a reference opens and moves to its next state", async () => {
  await home();
  await page.locator(".stat-card.tone-purple").click();
  const card = page.locator(".card-hit").first();
  await card.waitFor();
  await card.click();
  const move = page.getByRole("button", { name: /^(Confirm this is real work|Close|Reopen)$/ });
  await move.waitFor();
  const before = (await move.textContent())?.trim();
  await shots("reference-detail");
  await move.click();
  await expect.poll(async () => (await move.textContent())?.trim()).not.toBe(before);
});

test("a to-do added in my work shows in its list", async () => {
  await home();
  await homeLink(/^My work/).click();
  const title = `Walk check ${Date.now()}`;
  await page.getByLabel("New task").fill(title);
  await page.getByLabel("New task").press("Enter");
  // The lists draw only the rows near the view: scroll down through them until the new one is drawn.
  await page.locator(".todo-rows").first().hover();
  for (let step = 0; step < 40 && !(await page.getByText(title).first().isVisible()); step++) {
    await page.mouse.wheel(0, 600);
    await page.waitForTimeout(100);
  }
  await page.getByText(title).first().waitFor();
  await shots("my-work");
});

test("an accepted suggestion leaves the review queue", async () => {
  await home();
  await homeLink(/^Review/).click();
  const cards = page.locator(".suggestion-card");
  await cards.first().waitFor();
  const count = await cards.count();
  await shots("review");
  await cards.first().getByRole("button", { name: "Accept" }).click();
  await expect.poll(() => cards.count()).toBe(count - 1);
});

test("a question to Ask gets an answer", async () => {
  await page.locator(".foot-nav").getByRole("button", { name: "Ask Zarim" }).click();
  await page.getByLabel("Question").fill("What is waiting on a supplier?");
  await page.getByRole("button", { name: "Ask", exact: true }).click();
  await expect.poll(() => page.getByRole("button", { name: "Ask", exact: true }).isVisible()).toBe(true);
  await expect.poll(() => page.locator(".ask-view, .ask-thread").first().textContent()).toContain("What is waiting on a supplier?");
  await shots("ask");
});

test("the calendar's month shows its whole week at both sizes, and the agenda starts on its first day", async () => {
  await page.locator(".foot-nav").getByRole("button", { name: "Calendar" }).click();
  await page.locator(".calendar-grid .calendar-cell").first().waitFor();
  for (const size of sizes) {
    await page.setViewportSize(size);
    await frames(page);
    // The Sunday column ends inside the pane that scrolls it, not under its edge.
    const [sunday, pane] = await page.evaluate(() => {
      const cells = document.querySelectorAll(".calendar-grid .calendar-row:last-child .calendar-cell");
      const area = document.querySelector(".calendar-view")?.parentElement;
      return [cells[6]?.getBoundingClientRect().right ?? 0, area ? area.getBoundingClientRect().left + area.clientWidth : 0];
    });
    expect(sunday, `at ${size.width}`).toBeGreaterThan(0);
    expect(sunday, `at ${size.width}`).toBeLessThanOrEqual(pane);
  }
  await page.setViewportSize(sizes[0] ?? { width: 1280, height: 800 });
  await shots("calendar-month");
  await page.locator(".calendar-modes").getByRole("button", { name: "Agenda" }).click();
  await page.locator(".calendar-agenda section").first().waitFor();
  const first = await page.evaluate(() => {
    const today = new Date();
    return { shown: document.querySelector(".calendar-agenda section")?.getAttribute("data-day"), today: `${today.getFullYear()}-${String(today.getMonth() + 1).padStart(2, "0")}-${String(today.getDate()).padStart(2, "0")}` };
  });
  expect((first.shown ?? "") >= first.today, `the agenda's first day ${first.shown ?? "none"}`).toBe(true);
  await shots("calendar-agenda");
});

test("requests, the mail side bar and compose at both sizes", async () => {
  await page.locator(".foot-nav").getByRole("button", { name: "Requests" }).click();
  await page.getByRole("button", { name: "Ask someone" }).waitFor();
  await shots("requests");
  await page.getByText("All inboxes", { exact: true }).first().click();
  await page.locator(".message-row").first().waitFor();
  await page.keyboard.press("c");
  await page.getByRole("dialog", { name: "New message" }).waitFor();
  await shots("compose");
  expect(errors).toEqual([]);
});
