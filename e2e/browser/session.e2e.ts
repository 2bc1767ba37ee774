import type { Browser, Page } from "playwright-core";
import type { ViteDevServer } from "vite";
import { afterAll, beforeAll, expect, test } from "vitest";
import { startStandin, type Standin } from "../../standin/src/standin.js";
import { launchChromium } from "../support/chromium.js";
import { startFrontendDev } from "../support/frontendDev.js";

let standin: Standin;
let frontend: { server: ViteDevServer; url: string };
let browser: Browser;

beforeAll(async () => {
  standin = await startStandin();
  frontend = await startFrontendDev(standin.origin);
  browser = await launchChromium();
});

afterAll(async () => {
  await browser?.close();
  await frontend?.server.close();
  await standin?.close();
});

interface SessionView {
  userId: string | null;
  token: string | null;
  stored: string[];
  inLocalStorage: boolean;
}

// Page scripts are sent as text, so that the test runner leaves their module imports alone.
const importBackend = 'const backend = await import("/core/backend/index.ts");';

// Reads the session through the page's own auth client, as the session store does.
function readSession(page: Page): Promise<SessionView> {
  return page.evaluate(`(async () => {
    ${importBackend}
    const session = await backend.getAuthSession();
    return {
      userId: session?.user.id ?? null,
      token: await backend.getAccessToken(),
      stored: Object.keys(sessionStorage).filter((key) => key.startsWith("pelu.auth")),
      inLocalStorage: Object.keys(localStorage).some((key) => key.startsWith("pelu.auth")),
    };
  })()`);
}

function signIn(page: Page, username: string, password: string): Promise<string | null> {
  return page.evaluate(`(async () => {
    ${importBackend}
    const client = await backend.getAuthClient();
    const { error } = await client.auth.signInWithPassword({
      email: backend.authEmailFor(${JSON.stringify(username)}),
      password: ${JSON.stringify(password)},
    });
    return error?.message ?? null;
  })()`);
}

test("a session signed in through the auth client is found again after a reload", async () => {
  const context = await browser.newContext({ ignoreHTTPSErrors: true });
  const page = await context.newPage();
  await page.goto(frontend.url);
  await page.waitForSelector("#root .boot-logo", { state: "attached" });

  const { username, password } = standin.signIn;
  const signInError = await signIn(page, username, password);
  expect(signInError).toBeNull();
  const before = await readSession(page);
  expect(before.userId).toBeTruthy();

  await page.reload();
  await page.waitForSelector("#root .boot-logo", { state: "attached" });
  const after = await readSession(page);
  expect(after).toEqual(before);
  // The session text is longer than one part: a head and its parts, in session storage only.
  expect(after.stored.length).toBeGreaterThan(2);
  expect(after.inLocalStorage).toBe(false);
  await context.close();
});
