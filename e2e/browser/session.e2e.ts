import type { Browser, BrowserContext, Page } from "playwright-core";
import type { ViteDevServer } from "vite";
import { afterAll, beforeAll, expect, test } from "vitest";
import { startStandin, type Standin } from "../../standin/src/standin.js";
import { launchChromium } from "../support/chromium.js";
import { startFrontendDev } from "../support/frontendDev.js";

// One page goes through the session's life: a refused sign-in, a sign-in with a workspace
// choice, reloads, the server gone, and two days later. The steps run in order.

let standin: Standin;
let frontend: { server: ViteDevServer; url: string };
let browser: Browser;
let context: BrowserContext;
let page: Page;

const DAY = 86_400_000;

beforeAll(async () => {
  standin = await startStandin();
  frontend = await startFrontendDev(standin.origin);
  browser = await launchChromium();
  context = await browser.newContext({ ignoreHTTPSErrors: true });
  page = await context.newPage();
  await page.clock.install({ time: Date.now() });
});

afterAll(async () => {
  await browser?.close();
  await frontend?.server.close();
  await standin?.close();
});

interface SessionView {
  status: string;
  offline: boolean;
  lockReason: string;
  activeOrganizationId: string | null;
  stored: string[];
  inLocalStorage: boolean;
}

// Page scripts are sent as text, so that the test runner leaves their module imports alone.
function readSession(): Promise<SessionView> {
  return page.evaluate(`(async () => {
    const { useSessionStore } = await import("/core/session/sessionStore.ts");
    const { status, offline, lockReason, activeOrganizationId } = useSessionStore.getState();
    return {
      status, offline, lockReason, activeOrganizationId,
      stored: Object.keys(sessionStorage).filter((key) => key.startsWith("pelu.auth")),
      inLocalStorage: Object.keys(localStorage).some((key) => key.startsWith("pelu.auth")),
    };
  })()`);
}

const heading = () => page.locator(".auth-card h1").textContent();

async function signIn(username: string, password: string) {
  await page.getByLabel("Username").fill(username);
  await page.getByLabel("Password", { exact: true }).fill(password);
  await page.getByRole("button", { name: "Sign in" }).click();
}

test("a wrong password shows the refusal sentence", async () => {
  await page.goto(frontend.url);
  await page.getByRole("heading", { name: "Welcome back" }).waitFor();
  await signIn("lhf-tomas", "not-the-password");
  await page.getByText("That email and password do not match an account.").waitFor();
  expect((await readSession()).status).toBe("signed_out");
});

test("signing in with the demo account and picking a workspace survives a reload", async () => {
  await signIn("lhf-tomas", standin.signIn.password);
  await page.getByRole("heading", { name: "Choose a workspace" }).waitFor();
  await page.getByRole("button", { name: /Lindqvist & Hale Freight/ }).click();
  await page.locator(".workspace-pane").first().waitFor({ state: "attached" });

  await page.reload();
  await page.locator(".workspace-pane").first().waitFor({ state: "attached" });
  const session = await readSession();
  expect(session).toMatchObject({ status: "ready", offline: false, activeOrganizationId: expect.any(String) });
  // The session text is longer than one part: a head and its parts, in session storage only.
  expect(session.stored.length).toBeGreaterThan(2);
  expect(session.inLocalStorage).toBe(false);
});

test("with the server gone a reload goes on offline from the copies", async () => {
  await standin.close();
  await page.reload();
  await page.locator(".workspace-pane").first().waitFor({ state: "attached" });
  expect(await readSession()).toMatchObject({ status: "ready", offline: true });
});

test("two days later the window is locked", async () => {
  await page.clock.setSystemTime(Date.now() + 2 * DAY);
  await page.reload();
  await page.getByRole("heading", { name: "Connection required" }).waitFor();
  expect(await heading()).toBe("Connection required");
  expect(await readSession()).toMatchObject({ status: "locked", lockReason: "stale" });
  await expect(page.getByText(/for 24 hours/).count()).resolves.toBe(1);
});
