// The offline copies' put and get in a web view (Chromium), with the answers the product keeps
// copies of: the references list of the large demo (its biggest copy) and a mail list's first 60
// rows, both asked of the stand-in; against the same values kept as plain objects in the same
// database engine; interleaved rounds that alternate which goes first. Each get is a window's first
// (a fresh cache over the same key), as after a start; then the same window reads it again, as a
// workspace switched back to does.
//   npm run offline-cache -w bench [-- --smoke]
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import type { AddressInfo } from "node:net";
import { extname, join, normalize, resolve } from "node:path";
import { build } from "vite";
import { launchChromium } from "../e2e/support/chromium.js";
import { repoRoot } from "../e2e/support/paths.js";
import { demoIds } from "../standin/src/state/seed.js";
import { startHarness } from "../standin/src/testing/harness.js";
import { report } from "./figures.js";

const smoke = process.argv.includes("--smoke");
const rounds = smoke ? 1 : 7;
const out = resolve(repoRoot, "bench/out/offline-cache");

async function answers(): Promise<{ what: string; value: unknown }[]> {
  const harness = await startHarness({ large: !smoke });
  try {
    const token = await harness.signIn("lhf-mira");
    const read = async (path: string) => (await harness.api(path, { token, organization: demoIds.organization })).body;
    return [
      { what: smoke ? "the references list (small demo)" : "the large demo's references list", value: await read("/v1/references") },
      { what: "a mail list's first 60 rows", value: await read("/v1/messages?specialUse=INBOX&direction=incoming&limit=60") },
    ];
  } finally {
    await harness.standin.close();
  }
}

await build({ configFile: false, root: resolve(repoRoot, "bench/offlineCachePage"), base: "/", logLevel: "warn", build: { outDir: out, emptyOutDir: true } });
const types: Record<string, string> = { ".html": "text/html", ".js": "text/javascript" };
const server = createServer((request, response) => {
  const path = normalize(decodeURIComponent(new URL(request.url ?? "/", "http://localhost").pathname));
  readFile(join(out, path === "/" ? "index.html" : path)).then(
    (body) => response.writeHead(200, { "Content-Type": types[extname(path)] ?? "text/html" }).end(body),
    () => response.writeHead(404).end(),
  );
});
await new Promise<void>((ready) => server.listen(0, "127.0.0.1", ready));
const origin = `http://127.0.0.1:${(server.address() as AddressInfo).port}`;

const browser = await launchChromium();
try {
  const page = await browser.newPage();
  await page.goto(`${origin}/`);
  await page.waitForFunction(() => window.benchCopies !== undefined);
  for (const { what, value } of await answers()) {
    const bytes = JSON.stringify(value).length;
    const figures = { zarim: { put: [] as number[], get: [] as number[], again: [] as number[] }, plain: { put: [] as number[], get: [] as number[], again: [] as number[] } };
    const once = (side: "zarim" | "plain") => page.evaluate(([side, value]) => window.benchCopies?.[side]("copy", value) ?? Promise.reject(new Error("no page")), [side, value] as const);
    for (const side of ["zarim", "plain"] as const) await once(side);
    for (let round = 0; round < rounds; round++) {
      for (const side of round % 2 ? (["plain", "zarim"] as const) : (["zarim", "plain"] as const)) {
        const { put, get, again } = await once(side);
        figures[side].put.push(put);
        figures[side].get.push(get);
        figures[side].again.push(again);
      }
    }
    console.log(`${what}: ${(bytes / 1024).toFixed(0)} KiB of JSON`);
    report(`offline copy in the web view: ${what}, put`, figures.zarim.put, figures.plain.put, "ms");
    report(`offline copy in the web view: ${what}, a window's first get`, figures.zarim.get, figures.plain.get, "ms");
    report(`offline copy in the web view: ${what}, read again by the same window`, figures.zarim.again, figures.plain.again, "ms", 2);
  }
} finally {
  await browser.close();
  server.close();
}
