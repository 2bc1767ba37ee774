import { resolve } from "node:path";
import type { Browser, Page } from "playwright-core";
import { createServer, type ViteDevServer } from "vite";
import { afterAll, beforeAll } from "vitest";
import { startStandin, type Standin } from "../../standin/src/standin.js";
import { launchChromium } from "./chromium.js";
import { repoRoot } from "./paths.js";

// The front-end from source on a dev server at a free port, built against the given backend,
// so a page can import its modules by path.
export async function startFrontendDev(backendUrl: string): Promise<{ server: ViteDevServer; url: string }> {
  const root = resolve(repoRoot, "frontend");
  const server = await createServer({
    root,
    configFile: resolve(root, "vite.config.ts"),
    logLevel: "silent",
    define: { "import.meta.env.VITE_BACKEND_URL": JSON.stringify(backendUrl) },
    server: { host: "127.0.0.1", port: 0, strictPort: false, hmr: false },
    optimizeDeps: { include: ["react", "react-dom/client", "react/jsx-runtime", "zustand", "zod", "@supabase/supabase-js", "pdfjs-dist", "@cantoo/pdf-lib", "@cantoo/fontkit"] },
  });
  await server.listen();
  const url = server.resolvedUrls?.local[0];
  if (!url) throw new Error("the front-end dev server has no address");
  return { server, url };
}

export interface FrontendStack {
  standin: Standin;
  frontend: { server: ViteDevServer; url: string };
  browser: Browser;
}

// The stand-in, the front-end from source against it and Chromium, started before a file's tests
// and stopped after them.
export function useFrontendStack(): FrontendStack {
  const stack = {} as FrontendStack;
  beforeAll(async () => {
    stack.standin = await startStandin();
    stack.frontend = await startFrontendDev(stack.standin.origin);
    stack.browser = await launchChromium();
  });
  afterAll(async () => {
    await stack.browser?.close();
    await stack.frontend?.server.close();
    await stack.standin?.close();
  });
  return stack;
}

/** Signs the demo user in, acknowledges the activity notice and opens the message with `subject`. */
export async function openDeliveredMessage(page: Page, stack: FrontendStack, subject: string): Promise<void> {
  await page.goto(stack.frontend.url);
  await page.getByLabel("Username").fill("lhf-mira");
  await page.getByLabel("Password", { exact: true }).fill(stack.standin.signIn.password);
  await page.getByRole("button", { name: "Sign in" }).click();
  await page.getByRole("button", { name: "I have read this" }).click();
  await page.getByText("All inboxes", { exact: true }).first().click();
  await page.locator(".message-row", { hasText: subject }).first().click();
}
