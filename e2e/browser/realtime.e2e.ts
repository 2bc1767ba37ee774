import type { Browser, BrowserContext, Page } from "playwright-core";
import type { ViteDevServer } from "vite";
import { afterAll, afterEach, beforeAll, expect, test } from "vitest";
import { demoIds } from "../../standin/src/state/seed.js";
import { startStandin, type Standin } from "../../standin/src/standin.js";
import { launchChromium } from "../support/chromium.js";
import { startFrontendDev } from "../support/frontendDev.js";

// The page's own subscription, through the platform's client library, against the stand-in's
// realtime service. The stand-in's clock runs ahead on demand so that tokens expire there.

let standin: Standin;
let frontend: { server: ViteDevServer; url: string };
let browser: Browser;
let context: BrowserContext | undefined;
let ahead = 0;

const organization = demoIds.organization;
const mailbox = demoIds.mailboxes.ops;

beforeAll(async () => {
  standin = await startStandin({ clock: () => Date.now() + ahead });
  frontend = await startFrontendDev(standin.origin);
  browser = await launchChromium();
});

afterEach(async () => {
  await context?.close();
  context = undefined;
});

afterAll(async () => {
  await browser?.close();
  await frontend?.server.close();
  await standin?.close();
});

// A signed-in page whose subscription counts its callbacks in `window.syncCalls`.
async function subscribedPage(): Promise<Page> {
  context = await browser.newContext({ ignoreHTTPSErrors: true });
  const page = await context.newPage();
  await page.goto(frontend.url);
  await page.getByRole("heading", { name: "Welcome back" }).waitFor();
  const { username, password } = standin.signIn;
  const failure = await page.evaluate(`(async () => {
    const backend = await import("/core/backend/index.ts");
    const client = await backend.getAuthClient();
    const { error } = await client.auth.signInWithPassword({ email: backend.authEmailFor(${JSON.stringify(username)}), password: ${JSON.stringify(password)} });
    return error?.message ?? null;
  })()`);
  expect(failure).toBeNull();
  await subscribe(page);
  return page;
}

async function subscribe(page: Page): Promise<void> {
  await page.evaluate(`(async () => {
    const realtime = await import("/core/realtime/index.ts");
    window.syncCalls ??= 0;
    window.syncHandle = realtime.subscribeMailboxSync(${JSON.stringify(organization)}, () => window.syncCalls++);
  })()`);
  await expect.poll(() => standin.realtime.bindingCount(), { timeout: 10_000 }).toBe(1);
}

/** Refreshes the page's session; resolves with the new access token. */
function refreshToken(page: Page): Promise<string> {
  return page.evaluate(`(async () => {
    const backend = await import("/core/backend/index.ts");
    const client = await backend.getAuthClient();
    const { data, error } = await client.auth.refreshSession();
    if (error) throw error;
    return data.session.access_token;
  })()`);
}

const callbacks = (page: Page) => page.evaluate<number>("window.syncCalls");
const push = (indexedCount: number) => standin.controls.pushSyncState({ mailboxId: mailbox, indexedCount });

test("rows pushed in a burst arrive as one callback", async () => {
  const page = await subscribedPage();
  expect(push(100)).toBe(1);
  expect(push(101)).toBe(1);
  expect(push(102)).toBe(1);
  await expect.poll(() => callbacks(page)).toBe(1);
  await page.waitForTimeout(800);
  expect(await callbacks(page)).toBe(1);
});

test("after the token is refreshed the subscription still delivers once the old token has expired", async () => {
  const page = await subscribedPage();
  ahead += 3_000_000;
  const refreshed = await refreshToken(page);
  // The refreshed token reaches the channel over the socket.
  await expect.poll(() => standin.realtime.channelTokens()).toContain(refreshed);
  ahead += 1_000_000;
  expect(push(200)).toBe(1);
  expect(push(201)).toBe(1);
  await expect.poll(() => callbacks(page)).toBe(1);
});

test("a channel closed because its token expired is joined again once the token is refreshed", async () => {
  const page = await subscribedPage();
  ahead += 4_000_000;
  expect(push(250)).toBe(0);
  await expect.poll(() => standin.realtime.bindingCount()).toBe(0);
  await refreshToken(page);
  await expect.poll(() => standin.realtime.bindingCount(), { timeout: 15_000 }).toBe(1);
  expect(push(251)).toBe(1);
  expect(push(252)).toBe(1);
  await expect.poll(() => callbacks(page)).toBe(1);
});

test("after the socket drops it subscribes again and hears changes", async () => {
  const page = await subscribedPage();
  expect(push(300)).toBe(1);
  expect(standin.controls.dropRealtime()).toBe(1);
  await expect.poll(() => standin.realtime.bindingCount()).toBe(0);
  await expect.poll(() => standin.realtime.bindingCount(), { timeout: 15_000 }).toBe(1);
  expect(push(301)).toBe(1);
  await expect.poll(() => callbacks(page)).toBe(1);
});

test("a subscription started right after one was stopped is the one that listens", async () => {
  const page = await subscribedPage();
  await page.evaluate(`window.syncHandle.stop()`);
  await subscribe(page);
  await page.waitForTimeout(500);
  expect(standin.realtime.bindingCount()).toBe(1);
  expect(push(400)).toBe(1);
  expect(push(401)).toBe(1);
  await expect.poll(() => callbacks(page)).toBe(1);
  await page.evaluate(`window.syncHandle.stop()`);
  await expect.poll(() => standin.realtime.bindingCount()).toBe(0);
});
