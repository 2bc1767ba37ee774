// Prints, in Chromium, two openings to the first page's ink, each beside the renderer used
// directly, cold (a fresh browser context: no code loaded, nothing cached, no renderer worker) and
// warm (the same page opening the file again, three times):
// - the file preview opening a 75-page PDF, beside a minimal page that draws page 1 with the
//   renderer, loaded together with the file, its worker kept;
// - the PDF editor opening a stored 3-page form of 12 fields, which it asks of the bench's server
//   through the window's own request layer (the file's address, then its bytes; the server also
//   answers the backend's configuration, so the auth client is made, with nobody signed in),
//   beside a page that loads the renderer and the PDF writer while it asks the same two requests
//   with fetch, then draws page 1 at the editor's zoom with the renderer while the writer reads
//   every field's name, value, page and place (the editor reads its fields with the same writer).
// All pages are built for production and served from one origin; rounds interleave and alternate
// which page of a pair goes first.
//   npm run pdf-opening -w bench [-- --smoke]   (--smoke: one round)
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import type { AddressInfo } from "node:net";
import { extname, join, normalize, resolve } from "node:path";
import type { Browser } from "playwright-core";
import { launchChromium } from "../e2e/support/chromium.js";
import { repoRoot } from "../e2e/support/paths.js";
// The pages' opening, as they declare it on the window, and the files they open.
import { BENCH_FORM, BENCH_FORM_ID } from "../frontend/documents/testing/pdfOpening/firstPage.js";
import { buildPdfOpeningPages, pdfOpeningEntries } from "./pdfOpeningPages.js";
import { report } from "./figures.js";

const smoke = process.argv.includes("--smoke");
const rounds = smoke ? 1 : 7;
const warmOpenings = smoke ? 1 : 3;
const out = resolve(repoRoot, "bench/out/pdf-opening");

const types: Record<string, string> = { ".html": "text/html", ".js": "text/javascript", ".mjs": "text/javascript", ".css": "text/css", ".pdf": "application/pdf" };
// The backend's answers the editor's request layer asks for, under the API's base of the build.
const api = "/functions/v1/api";
const answers = new Map<string, () => unknown>([
  [`${api}/v1/config`, () => ({ supabaseUrl: `${origin}/auth`, supabaseAnonKey: "bench" })],
  [`${api}/v1/files/${BENCH_FORM_ID}/url`, () => ({ url: `${origin}${BENCH_FORM}` })],
]);
const server = createServer((request, response) => {
  const path = normalize(decodeURIComponent(new URL(request.url ?? "/", "http://localhost").pathname));
  const answer = answers.get(path);
  if (answer) {
    response.writeHead(200, { "Content-Type": "application/json" }).end(JSON.stringify(answer()));
    return;
  }
  readFile(join(out, path)).then(
    (body) => response.writeHead(200, { "Content-Type": types[extname(path)] ?? "application/octet-stream" }).end(body),
    () => response.writeHead(404).end(),
  );
});
await new Promise<void>((ready) => server.listen(0, "127.0.0.1", ready));
const origin = `http://127.0.0.1:${(server.address() as AddressInfo).port}`;

const entries = pdfOpeningEntries;
await buildPdfOpeningPages(out, origin);

type Side = (typeof entries)[number];
const sideTimes = () => Object.fromEntries(entries.map((entry) => [entry, [] as number[]])) as Record<Side, number[]>;
const times = { cold: sideTimes(), warm: sideTimes() };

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

// Each product page with its baseline, and the figures' names.
const pairs: { sides: [Side, Side]; what: string }[] = [
  { sides: ["zarim", "minimal"], what: "file preview, first page of 75" },
  { sides: ["editor", "formMinimal"], what: "PDF editor, a form's first page" },
];
const browser = await launchChromium();
try {
  for (let r = 0; r < rounds; r++) for (const { sides } of pairs) for (const side of r % 2 ? [...sides].reverse() : sides) await round(browser, side);
  for (const { sides, what } of pairs)
    for (const when of ["cold", "warm"] as const) report(`${what}, ${when}, vs the renderer alone`, times[when][sides[0]], times[when][sides[1]], "ms");
} finally {
  await browser.close();
  server.close();
}
