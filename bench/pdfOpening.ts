// Prints, in Chromium, the file preview's time from opening a 75-page PDF to its first painted
// page, cold (a fresh browser context: no code loaded, nothing cached, no renderer worker) and
// warm (the same page opening the file again, three times), beside a minimal page that draws
// page 1 with the renderer directly, the renderer loaded together with the file and its worker
// kept. Both pages are built for production and served from one origin; rounds interleave and
// alternate which page goes first.
//   npm run pdf-opening -w bench [-- --smoke]   (--smoke: one round)
import { createServer } from "node:http";
import { readFile, writeFile } from "node:fs/promises";
import type { AddressInfo } from "node:net";
import { extname, join, normalize, resolve } from "node:path";
import type { Browser } from "playwright-core";
import { build } from "vite";
import { launchChromium } from "../e2e/support/chromium.js";
import { repoRoot } from "../e2e/support/paths.js";
import { makeLongPdf } from "../frontend/documents/testing/pdfFixtures.js";
// The pages' opening, as they declare it on the window.
import type {} from "../frontend/documents/testing/pdfOpening/firstPage.js";
import { pdfRendererAssets } from "../scripts/pdfRendererAssets.js";
import { projectVersion } from "../scripts/projectVersion.js";
import { report } from "./figures.js";

const smoke = process.argv.includes("--smoke");
const rounds = smoke ? 1 : 7;
const warmOpenings = smoke ? 1 : 3;
const pages = resolve(repoRoot, "frontend/documents/testing/pdfOpening");
const out = resolve(repoRoot, "bench/out/pdf-opening");

await build({
  configFile: false,
  root: pages,
  base: "/",
  logLevel: "warn",
  plugins: [pdfRendererAssets()],
  define: { __ZARIM_VERSION__: JSON.stringify(projectVersion()) },
  oxc: { jsx: { runtime: "automatic" } },
  build: { outDir: out, emptyOutDir: true, rolldownOptions: { input: { zarim: join(pages, "zarim.html"), minimal: join(pages, "minimal.html") } } },
});
await writeFile(join(out, "bench.pdf"), await makeLongPdf(75));

const types: Record<string, string> = { ".html": "text/html", ".js": "text/javascript", ".mjs": "text/javascript", ".css": "text/css", ".pdf": "application/pdf" };
const server = createServer((request, response) => {
  const path = normalize(decodeURIComponent(new URL(request.url ?? "/", "http://localhost").pathname));
  readFile(join(out, path)).then(
    (body) => response.writeHead(200, { "Content-Type": types[extname(path)] ?? "application/octet-stream" }).end(body),
    () => response.writeHead(404).end(),
  );
});
await new Promise<void>((ready) => server.listen(0, "127.0.0.1", ready));
const origin = `http://127.0.0.1:${(server.address() as AddressInfo).port}`;

type Side = "zarim" | "minimal";
const times = { cold: { zarim: [] as number[], minimal: [] as number[] }, warm: { zarim: [] as number[], minimal: [] as number[] } };

async function round(browser: Browser, side: Side): Promise<void> {
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
  try {
    const page = await context.newPage();
    await page.goto(`${origin}/${side}.html`);
    await page.waitForFunction(() => window.benchOpening !== undefined);
    const open = () => page.evaluate(() => window.benchOpening?.open() ?? Promise.reject(new Error("no opening")));
    times.cold[side].push(await open());
    for (let warm = 0; warm < warmOpenings; warm++) {
      await page.evaluate(() => window.benchOpening?.close());
      await page.waitForTimeout(300);
      times.warm[side].push(await open());
    }
  } finally {
    await context.close();
  }
}

const browser = await launchChromium();
try {
  const sides: Side[] = ["zarim", "minimal"];
  for (let r = 0; r < rounds; r++) for (const side of r % 2 ? [...sides].reverse() : sides) await round(browser, side);
  report("file preview, first page of 75, cold, vs the renderer alone", times.cold.zarim, times.cold.minimal, "ms");
  report("file preview, first page of 75, warm, vs the renderer alone", times.warm.zarim, times.warm.minimal, "ms");
} finally {
  await browser.close();
  server.close();
}
