import { mkdirSync } from "node:fs";
import type { Page } from "playwright-core";
import { afterAll, beforeAll, expect, test } from "vitest";
import { screenshots, signedIn } from "../support/businessPages.js";
import { useFrontendStack } from "../support/frontendDev.js";
import { artifactsDir } from "../support/paths.js";

// The workspace's AI and storage settings in the browser build, against the stand-in: the owner
// changes the autonomy and a mailbox's AI window, and finds both kept after the window reloads.
const stack = useFrontendStack();
let page: Page;
const errors: string[] = [];
const settingsBody = ".settings-body";

async function openSettingsPage(label: string) {
  await page.locator(".appbar-account").click();
  await page.getByRole("menuitem", { name: "Zarim Settings" }).click();
  const nav = page.getByRole("navigation", { name: "Zarim Settings" });
  await nav.waitFor();
  await nav.getByRole("button", { name: label, exact: true }).click();
}

const preset = (label: string) => page.locator(".set-option", { hasText: label });
const personalWindow = () => page.getByRole("combobox", { name: "AI window for mira@lindqvisthale.example" });

beforeAll(async () => {
  mkdirSync(artifactsDir, { recursive: true });
  page = await signedIn(stack, "lhf-mira", errors);
  await page.emulateMedia({ reducedMotion: "reduce" });
});
afterAll(() => page?.context().close());

test("the autonomy preset and a mailbox's AI window, changed, are both kept after a reload", async () => {
  await openSettingsPage("AI");
  await page.getByRole("heading", { name: "AI & automation" }).waitFor();
  await expect.poll(() => preset("Custom").getAttribute("class")).toContain("is-active");
  await screenshots(page, "settings-ai", settingsBody);
  for (const panel of ["Autonomy", "Never send to AI", "Context recovery defaults"]) {
    await page.getByRole("heading", { name: panel, exact: true }).scrollIntoViewIfNeeded();
    await screenshots(page, `settings-ai-${panel.toLowerCase().replace(/\W+/g, "-")}`, settingsBody);
  }

  await preset("Conservative").click();
  await expect.poll(() => preset("Conservative").getAttribute("class")).toContain("is-active");
  await expect.poll(() => preset("Conservative").isDisabled()).toBe(false);
  await personalWindow().selectOption({ label: "Last year" });
  await expect.poll(() => personalWindow().isDisabled()).toBe(false);
  await expect.poll(() => personalWindow().inputValue()).toBe("365");

  await page.reload();
  await page.locator(".app-frame .appbar").waitFor();
  await openSettingsPage("AI");
  await page.getByRole("heading", { name: "AI & automation" }).waitFor();
  await expect.poll(() => preset("Conservative").getAttribute("class")).toContain("is-active");
  await expect.poll(() => personalWindow().inputValue()).toBe("365");
  expect(await page.getByRole("combobox", { name: "Propose a task when sure" }).count()).toBe(0);
  expect(errors).toEqual([]);
});

test("the per-seat allowance, the costs and the storage page draw the demo's figures", async () => {
  await page.getByRole("button", { name: "Per-seat allowance", exact: true }).click();
  await page.getByRole("heading", { name: "Per-seat allowance" }).waitFor();
  await page.locator(".set-seat-list > *").first().waitFor();
  await screenshots(page, "settings-ai-seats", settingsBody);
  await page.getByRole("button", { name: "AI & automation", exact: true }).click();

  await page.getByRole("button", { name: "What AI costs" }).click();
  await page.getByText("Provider cost", { exact: true }).waitFor();
  await screenshots(page, "settings-ai-cost", settingsBody);

  await page.getByRole("navigation", { name: "Zarim Settings" }).getByRole("button", { name: "Storage", exact: true }).click();
  await page.getByText("Documents stored", { exact: true }).waitFor();
  await screenshots(page, "settings-storage", settingsBody);
  expect(errors).toEqual([]);
});
