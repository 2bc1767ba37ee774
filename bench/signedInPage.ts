import type { Browser, CDPSession, Page } from "playwright-core";
import { signInBrowser } from "../e2e/support/browserSignIn.js";
import { startFrontendDev } from "../e2e/support/frontendDev.js";

// A Chromium page of its own for one backend, on a development server of the front-end, signed in.

export interface SignedInPage {
  page: Page;
  cdp: CDPSession;
  /** Closes the page and the server, then ends the backend. */
  close: () => Promise<void>;
}

/** Opens the page at 1280 × 800; `prepare` runs before the front-end loads. */
export async function signedInPage(
  browser: Browser,
  backend: { origin: string; end: () => Promise<void> },
  login: { username: string; password: string },
  prepare?: (page: Page) => Promise<unknown>,
): Promise<SignedInPage> {
  const frontend = await startFrontendDev(backend.origin);
  const page = await browser.newPage({ ignoreHTTPSErrors: true, viewport: { width: 1280, height: 800 } });
  await prepare?.(page);
  await signInBrowser(page, frontend.url, login.username, login.password);
  return {
    page,
    cdp: await page.context().newCDPSession(page),
    close: async () => {
      await page.close();
      await frontend.server.close();
      await backend.end();
    },
  };
}

/** The document nodes the page holds after a garbage collection. */
export async function domNodes(cdp: CDPSession): Promise<number> {
  await cdp.send("HeapProfiler.collectGarbage");
  const { nodes } = (await cdp.send("Memory.getDOMCounters")) as { nodes: number };
  return nodes;
}
