import { afterAll, beforeAll, expect, test } from "vitest";
import { preview, type PreviewServer } from "vite";
import type { Browser } from "playwright-core";
import { launchChromium } from "../support/chromium.js";
import { repoRoot } from "../support/paths.js";
import { resolve } from "node:path";

let server: PreviewServer;
let browser: Browser;

beforeAll(async () => {
  server = await preview({
    root: resolve(repoRoot, "frontend"),
    configFile: false,
    logLevel: "silent",
    preview: { host: "127.0.0.1", port: 0, strictPort: false },
  });
  browser = await launchChromium();
});

afterAll(async () => {
  await browser?.close();
  await server?.close();
});

test("the built front-end loads and renders its root", async () => {
  const page = await browser.newPage();
  const errors: string[] = [];
  page.on("pageerror", (e) => errors.push(e.message));
  const url = server.resolvedUrls?.local[0];
  expect(url).toBeTruthy();
  await page.goto(url ?? "");
  await expect(page.title()).resolves.toBe("Zarim");
  // Attached, not visible: the first screen's look comes from the style sheet.
  await page.waitForSelector("#root > .app-viewport .centered-screen", { state: "attached" });
  expect(errors).toEqual([]);
});
