import { mkdirSync } from "node:fs";
import { resolve } from "node:path";
import type { Browser, Page } from "playwright-core";
import { afterAll, beforeAll, expect, test } from "vitest";
import { useFrontendStack } from "../support/frontendDev.js";
import { repoRoot } from "../support/paths.js";

// The workspace settings against the stand-in's demo data: opened from the shell, walked as the
// owner and as a member, a mailbox reconnected and a signature saved and seen in compose.
const stack = useFrontendStack();
const artifacts = resolve(repoRoot, "e2e/artifacts/settings");
const errors: string[] = [];
let owner: Page;

const ownerPages = [
  "Workspace",
  "About Zarim",
  "Mail infrastructure",
  "Storage",
  "AI",
  "Identity",
  "Delegation",
  "Support access",
];

async function signIn(browser: Browser, username: string): Promise<Page> {
  const context = await browser.newContext({ ignoreHTTPSErrors: true, viewport: { width: 1280, height: 800 } });
  const page = await context.newPage();
  page.on("pageerror", (e) => errors.push(e.message));
  await page.goto(stack.frontend.url);
  await page.getByLabel("Username").fill(username);
  await page.getByLabel("Password", { exact: true }).fill(stack.standin.signIn.password);
  await page.getByRole("button", { name: "Sign in" }).click();
  await page.locator(".app-frame .appbar").waitFor();
  const notice = page.getByRole("button", { name: "I have read this" });
  await notice.waitFor();
  await notice.click();
  return page;
}

async function openFromAccountMenu(page: Page) {
  await page.locator(".appbar-account").click();
  await page.getByRole("menuitem", { name: "Zarim Settings" }).click();
  await page.getByRole("navigation", { name: "Zarim Settings" }).waitFor();
}

const navEntries = (page: Page) => page.getByRole("navigation", { name: "Zarim Settings" }).locator(".nav-label").allTextContents();
const openPage = (page: Page, label: string) =>
  page.getByRole("navigation", { name: "Zarim Settings" }).getByRole("button", { name: label, exact: true }).click();

/** Both sizes in both themes, for looking at. */
async function shoot(page: Page, name: string) {
  for (const [width, height] of [
    [1280, 800],
    [1920, 1080],
  ] as const) {
    await page.setViewportSize({ width, height });
    for (const theme of ["light", "dark"]) {
      await page.evaluate((value) => document.documentElement.setAttribute("data-theme", value), theme);
      await page.screenshot({ path: resolve(artifacts, `${name}-${width}-${theme}.png`), fullPage: true });
    }
  }
  await page.setViewportSize({ width: 1280, height: 800 });
  await page.evaluate(() => document.documentElement.setAttribute("data-theme", "light"));
}

beforeAll(async () => {
  mkdirSync(artifacts, { recursive: true });
  // The operations mailbox, connected by password, has lost its sign-in.
  const ops = stack.standin.state.world.mailboxes.find((mailbox) => mailbox.address === "ops@lindqvisthale.example");
  if (!ops) throw new Error("no operations mailbox in the demo");
  ops.state = "ERROR";
  ops.sync = { ...ops.sync, errorClass: "AUTH_EXPIRED", errorDetail: "The server refused the password." };
  owner = await signIn(stack.browser, "lhf-mira");
});
afterAll(() => owner?.context().close());

test("the owner opens the settings from the account menu, lands on the company identity and sees all eight pages", async () => {
  await openFromAccountMenu(owner);
  expect(await navEntries(owner)).toEqual(ownerPages);
  await owner.getByRole("heading", { name: "Company identity" }).waitFor();
  await expect.poll(() => owner.locator(".nav-entry.is-active").textContent()).toBe("Workspace");
  await owner.getByRole("button", { name: "Mail & identity" }).click();
  await owner.getByRole("heading", { name: "Mail & identity" }).waitFor();
  await expect.poll(() => owner.locator(".nav-entry.is-active").textContent()).toBe("Workspace");
});

test("walking the pages shows each one, and the search narrows the navigation", async () => {
  const heads: Record<string, string> = {
    Workspace: "Company identity",
    "Mail infrastructure": "Mail & identity",
    Delegation: "What only you can hand out",
    "Support access": "Support access",
  };
  for (const label of ownerPages) {
    await openPage(owner, label);
    const head = heads[label];
    if (head) await owner.getByRole("heading", { name: head, exact: true }).first().waitFor();
    await owner.locator(".settings-body > *").first().waitFor();
    await shoot(owner, label.toLowerCase().replace(/\W+/g, "-"));
  }
  await owner.getByPlaceholder("Search zarim settings").fill("IMAP");
  expect(await navEntries(owner)).toEqual(["Mail infrastructure"]);
  await owner.getByPlaceholder("Search zarim settings").fill("");
});

test("reconnecting a mailbox in error sends the password and shows it connected", async () => {
  await openPage(owner, "Mail infrastructure");
  const card = owner.getByRole("article", { name: "ops@lindqvisthale.example" });
  await card.getByText("The server refused the password.").waitFor();
  await card.getByRole("button", { name: "Fix connection" }).click();
  const dialog = owner.getByRole("dialog", { name: "Reconnect ops@lindqvisthale.example" });
  await dialog.waitFor();
  await shoot(owner, "reconnect-dialog");
  await dialog.getByLabel("Password", { exact: true }).fill("fresh-app-password");
  await dialog.getByText("Server settings").click();
  await expect.poll(() => dialog.getByLabel("IMAP host").inputValue()).not.toBe("");
  await dialog.getByRole("button", { name: "Reconnect", exact: true }).click();
  await dialog.waitFor({ state: "detached" });
  await card.getByText("Connected").waitFor();
});

test("a signature saved with a script and a handler shows neither, and compose signs with it", async () => {
  await owner.getByRole("button", { name: "Manage signatures" }).click();
  await owner.getByRole("heading", { name: "Signatures", exact: true }).waitFor();
  const marks: string[] = [];
  owner.on("console", (message) => marks.push(message.text()));
  await owner.getByLabel("Name", { exact: true }).fill("Desk standard");
  // The box's accessible name carries its text, so it is found by its label's own words.
  await owner
    .locator("label", { hasText: /^HTML/ })
    .locator("textarea")
    .fill('<p>Kind regards, {{name}}</p><script>console.log("ran-script")</script><img src="x" onerror="console.log(\'ran-handler\')">');
  await owner.getByLabel("Use this by default").check();
  await owner.getByRole("button", { name: "Create signature" }).click();
  const card = owner.getByRole("article", { name: "Desk standard" });
  await card.waitFor();
  await expect.poll(() => card.locator(".signature-preview").textContent()).toBe("Kind regards, Mira Lindqvist");
  expect(await card.locator(".signature-preview script, .signature-preview [onerror]").count()).toBe(0);
  await shoot(owner, "signatures");

  await owner.getByRole("navigation", { name: "Zarim Settings" }).getByRole("button", { name: "Back to mail" }).click();
  await owner.getByText("All inboxes", { exact: true }).first().click();
  await owner.locator(".message-row").first().waitFor();
  await owner.keyboard.press("c");
  const compose = owner.getByRole("dialog", { name: "New message" });
  await compose.waitFor();
  await expect.poll(() => compose.locator(".compose-signature-preview").textContent()).toContain("Kind regards, Mira Lindqvist");
  expect(await compose.locator(".compose-signature-preview script, .compose-signature-preview [onerror]").count()).toBe(0);
  expect(marks.filter((text) => text.startsWith("ran-"))).toEqual([]);
  owner.once("dialog", (confirm) => void confirm.accept());
  await owner.keyboard.press("Escape");
  await compose.waitFor({ state: "detached" });
  expect(errors).toEqual([]);
});

test("a member sees only About, also when a deep link names a page they may not see", async () => {
  const member = await signIn(stack.browser, "lhf-priya");
  try {
    await openFromAccountMenu(member);
    expect(await navEntries(member)).toEqual(["About Zarim"]);
    await expect.poll(() => member.locator(".nav-entry.is-active").textContent()).toBe("About Zarim");
    await shoot(member, "member");
    await member.evaluate(`(async () => {
      const stores = await import("/core/stores/index.ts");
      stores.useNavigationStore.getState().openSettings("people");
    })()`);
    await expect.poll(() => member.locator(".nav-entry.is-active").textContent()).toBe("About Zarim");
    expect(await navEntries(member)).toEqual(["About Zarim"]);
    expect(errors).toEqual([]);
  } finally {
    await member.context().close();
  }
});
