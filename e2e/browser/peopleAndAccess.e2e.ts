import { mkdirSync } from "node:fs";
import { resolve } from "node:path";
import type { Browser, Page } from "playwright-core";
import { afterAll, beforeAll, expect, test } from "vitest";
import { useFrontendStack } from "../support/frontendDev.js";
import { repoRoot } from "../support/paths.js";

// The owner adds a colleague, gives them a department and one mailbox, and the colleague signs
// in with the handed-out first password, replaces it and finds exactly that mailbox.
const stack = useFrontendStack();
const artifacts = resolve(repoRoot, "e2e/artifacts/people");
const errors: string[] = [];
let owner: Page;
let handedOut = { username: "", password: "" };

async function signIn(browser: Browser, username: string, password: string): Promise<Page> {
  const context = await browser.newContext({ ignoreHTTPSErrors: true, viewport: { width: 1280, height: 800 } });
  const page = await context.newPage();
  page.on("pageerror", (e) => errors.push(`${username}: ${e.message}`));
  await page.goto(stack.frontend.url);
  await page.getByLabel("Username").fill(username);
  await page.getByLabel("Password", { exact: true }).fill(password);
  await page.getByRole("button", { name: "Sign in" }).click();
  return page;
}

async function pastNotice(page: Page) {
  await page.locator(".app-frame .appbar").waitFor();
  const notice = page.getByRole("button", { name: "I have read this" });
  if (await notice.waitFor({ timeout: 5_000 }).then(() => true, () => false)) await notice.click();
}

async function shoot(page: Page, name: string) {
  for (const theme of ["light", "dark"]) {
    await page.evaluate((value) => document.documentElement.setAttribute("data-theme", value), theme);
    await page.waitForTimeout(300);
    await page.screenshot({ path: resolve(artifacts, `${name}-1280-${theme}.png`), fullPage: true });
  }
  await page.evaluate(() => document.documentElement.setAttribute("data-theme", "light"));
}

const business = (on: Page) => on.locator('[data-pane="management"]');

beforeAll(async () => {
  mkdirSync(artifacts, { recursive: true });
  owner = await signIn(stack.browser, "lhf-mira", stack.standin.signIn.password);
  await pastNotice(owner);
  await owner.emulateMedia({ reducedMotion: "reduce" });
});
afterAll(() => owner?.context().close());

test("the owner adds a person on the identity page and reads the hand-out", async () => {
  await owner.locator(".appbar-account").click();
  await owner.getByRole("menuitem", { name: "Zarim Settings" }).click();
  const nav = owner.getByRole("navigation", { name: "Zarim Settings" });
  await nav.getByRole("button", { name: "Identity", exact: true }).click();
  await owner.getByRole("button", { name: "Add person" }).click();
  await owner.getByLabel("Name", { exact: true }).fill("Nils Ek");
  await owner.getByLabel("Username", { exact: true }).fill("nils");
  await owner.getByText("LHF-nils is free.").waitFor();
  await shoot(owner, "add-person");
  await owner.getByRole("button", { name: "Create account" }).click();
  const handout = owner.locator(".credential-handout");
  await handout.waitFor();
  const [username, password] = await handout.locator("dd").allTextContents();
  handedOut = { username: username ?? "", password: password ?? "" };
  expect(handedOut.username).toBe("lhf-nils");
  expect(handedOut.password).toHaveLength(14);
  await shoot(owner, "handout");
  await handout.getByRole("button", { name: "Done" }).click();
  await owner.locator(".set-person", { hasText: "Nils Ek" }).getByText("has not signed in").waitFor();
});

test("the owner grants the Accounts mailbox on the account and puts them in Finance", async () => {
  await owner.locator(".set-person", { hasText: "Nils Ek" }).click();
  const accounts = owner.locator(".set-access-list li", { hasText: "accounts@" });
  await accounts.getByRole("button", { name: "Read" }).click();
  await expect.poll(() => accounts.getByRole("button", { name: "Read" }).getAttribute("class")).toBe("set-level is-active tone-accent");
  await shoot(owner, "member-detail");

  await owner.keyboard.press("Control+Shift+M");
  await business(owner).locator(".business-sidebar").waitFor();
  await business(owner).locator(".business-sidebar .nav-entry", { hasText: /^Departments/ }).click();
  await business(owner).locator(".business-tab", { hasText: "Routing & access" }).click();
  await business(owner).locator(".set-team", { hasText: "Finance" }).getByRole("button", { name: /^Open department/ }).click();
  await business(owner).getByRole("button", { name: "Nils Ek: Add" }).click();
  await business(owner).getByRole("button", { name: "Save membership" }).click();
  await business(owner).getByText("3 people").waitFor();
  await shoot(owner, "department");
  const finance = stack.standin.state.books(stack.standin.state.world.organizations[0]?.id ?? "").departments.find((d) => d.name === "Finance");
  const nils = stack.standin.state.world.memberships.find((m) => stack.standin.state.user(m.userId)?.username === "lhf-nils");
  expect(finance?.memberIds).toContain(nils?.id);
});

test("the new person signs in with the first password, must replace it, and sees the Accounts mailbox only", async () => {
  const colleague = await signIn(stack.browser, handedOut.username, handedOut.password);
  await colleague.getByRole("heading", { name: "Choose your password" }).waitFor();
  await colleague.getByLabel("New password").fill("a fresh long password");
  await colleague.getByLabel("Again, to be sure").fill("a fresh long password");
  await colleague.getByRole("button", { name: "Save and continue" }).click();
  await pastNotice(colleague);
  // Beside the mailboxes the list holds the combined inbox and the outbox.
  await expect.poll(() => colleague.locator(".mailbox-name").allTextContents()).toEqual(["All inboxes", "Accounts", "Outbox"]);
  await shoot(colleague, "colleague-mail");
  await colleague.context().close();
  expect(errors).toEqual([]);
});
