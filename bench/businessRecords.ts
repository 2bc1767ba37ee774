// Prints, against the stand-in with 10,000 records of one type: the records page's time from a
// search keystroke to the painted list (median of several) and the memory the page adds, beside
// the same answer fetched and drawn as a plain table in the same run; then the import of a
// 50,000-row CSV through the wizard, its total time and the page's peak script memory above the
// page holding the file, beside the same file taken through the same operations into the same
// record type without the wizard. The page is the front-end from source on its development
// server, as in the other browser benchmarks: React's development build.
import { randomUUID } from "node:crypto";
import type { CDPSession } from "playwright-core";
import { signInBrowser } from "../e2e/support/browserSignIn.js";
import { launchChromium } from "../e2e/support/chromium.js";
import { startFrontendDev } from "../e2e/support/frontendDev.js";
import { demoIds } from "../standin/src/state/seed.js";
import { startStandin } from "../standin/src/standin.js";

const listed = 10_000;
const imported = 50_000;
// Each matches over a thousand records. The server answers at most 200 rows, so every answer is
// its first 200 and the figures are of drawing 200 found rows, not of the thousand and more.
const searches = ["Item 1", "Item 2", "Item 3", "Item 4", "Item 5", "Item 6", "Item 7"];

const standin = await startStandin();
const frontend = await startFrontendDev(standin.origin);
const browser = await launchChromium();
const mib = (n: number) => `${(n / 1024 / 1024).toFixed(1)} MiB`;
const ms = (n: number) => `${n.toFixed(1)} ms`;
const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)] ?? 0;

const books = standin.state.books(demoIds.organization);
const shipments = books.objectTypes.find((t) => t.key === "shipment");
if (!shipments) throw new Error("the demo has no shipments");
const now = new Date().toISOString();
for (let i = 0; i < listed; i++) {
  books.records.push({
    id: randomUUID(), objectTypeId: shipments.id, code: `SHP-${10_000 + i}`, title: `Item ${i}`, status: "booked", ownerMembershipId: null, ownerName: null, startsOn: null, endsOn: null,
    dueOn: null, amountMinor: null, currency: null, data: { origin: i % 2 ? "Gothenburg" : "Oslo" }, trust: "IMPORTED", lastActivityAt: now, createdAt: now,
  });
}

const page = await browser.newPage({ ignoreHTTPSErrors: true, viewport: { width: 1280, height: 800 } });
let recordsRequest: { url: string; headers: Record<string, string> } | null = null;
page.on("request", (request) => {
  if (request.url().includes("/v1/management/records?")) recordsRequest = { url: request.url(), headers: request.headers() };
});
await signInBrowser(page, frontend.url, "lhf-mira", standin.signIn.password);
await page.keyboard.press("Control+Shift+M");
const business = page.locator('[data-pane="management"]');
await business.locator(".business-sidebar").waitFor();

const cdp: CDPSession = await page.context().newCDPSession(page);
async function domNodes(): Promise<number> {
  await cdp.send("HeapProfiler.collectGarbage");
  const { nodes } = (await cdp.send("Memory.getDOMCounters")) as { nodes: number };
  return nodes;
}

async function heap(): Promise<number> {
  await cdp.send("HeapProfiler.collectGarbage");
  const { usedSize } = (await cdp.send("Runtime.getHeapUsage")) as { usedSize: number };
  return usedSize;
}

// The records page.
const before = await heap();
const nodesBefore = await domNodes();
await business.locator(".business-sidebar .nav-entry", { hasText: /^Operations/ }).click();
await business.locator(".business-tab", { hasText: "Records" }).click();
await business.locator(".chip", { hasText: "Shipments" }).click();
await business.locator(".record-table .col-title", { hasText: "Item" }).first().waitFor();
const pageBytes = (await heap()) - before;

async function keystrokeToPaint(text: string): Promise<number> {
  const search = business.getByRole("searchbox");
  await search.fill(text.slice(0, -1));
  await page.waitForTimeout(300);
  // Page code goes as text: the script runner would wrap named functions in a helper the page lacks.
  return (await page.evaluate(`new Promise((resolve) => {
    const full = ${JSON.stringify(text)};
    const input = document.querySelector('[data-pane="management"] input[type="search"]');
    const started = performance.now();
    Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value").set.call(input, full);
    input.dispatchEvent(new Event("input", { bubbles: true }));
    const painted = () => {
      const titles = Array.from(document.querySelectorAll('[data-pane="management"] .record-table .col-title'));
      if (titles.length > 0 && titles.every((cell) => cell.textContent.includes(full))) requestAnimationFrame(() => resolve(performance.now() - started));
      else requestAnimationFrame(painted);
    };
    painted();
  })`)) as number;
}

const pageTimes: number[] = [];
for (const text of searches) pageTimes.push(await keystrokeToPaint(text));
const rowsShown = await business.locator(".record-table tbody tr").count();
const pageNodes = (await domNodes()) - nodesBefore;

/** The same request, its answer drawn as a bare table of the same cells. */
async function plainTable(text: string): Promise<number> {
  if (!recordsRequest) throw new Error("no records request seen");
  const url = new URL(recordsRequest.url);
  url.searchParams.set("search", text);
  return (await page.evaluate(`new Promise((resolve) => {
    const started = performance.now();
    fetch(${JSON.stringify(url.toString())}, { headers: ${JSON.stringify(recordsRequest.headers)} })
      .then((response) => response.json())
      .then((rows) => {
        document.getElementById("bench-plain")?.remove();
        const table = document.createElement("table");
        table.id = "bench-plain";
        for (const row of rows) {
          const tr = table.insertRow();
          for (const cell of [row.code ?? "—", row.title, row.status ?? "—", String(row.data.origin ?? "—"), row.ownerName ?? "Nobody", row.lastActivityAt]) tr.insertCell().textContent = cell;
        }
        document.body.append(table);
        requestAnimationFrame(() => resolve(performance.now() - started));
      });
  })`)) as number;
}

const plainTimes: number[] = [];
const beforePlain = await heap();
const nodesBeforePlain = await domNodes();
for (const text of searches) plainTimes.push(await plainTable(text));
const plainBytes = (await heap()) - beforePlain;
const plainNodes = (await domNodes()) - nodesBeforePlain;
await page.evaluate(`document.getElementById("bench-plain")?.remove()`);

console.log(`records page, ${listed} records of one type; each answer is the server's first 200 found rows, its cap; ${rowsShown} rows drawn (median of ${searches.length} searches)`);
console.log(`  keystroke to painted list: ${ms(median(pageTimes))}; plain table of the same answer: ${ms(median(plainTimes))}; ratio ${(median(pageTimes) / median(plainTimes)).toFixed(2)}`);
console.log(`  script memory the page adds: ${mib(pageBytes)}; the plain table: ${mib(Math.max(plainBytes, 0))}`);
console.log(`  document nodes the page adds: ${pageNodes}; the plain table: ${plainNodes}; ratio ${(pageNodes / Math.max(plainNodes, 1)).toFixed(2)}`);

// The import.
const csv = ["Company;VAT number", ...Array.from({ length: imported }, (_, i) => `"Importer ${i}; AB";SE${i}`)].join("\r\n");
let peak = 0;
const sampler = setInterval(() => {
  void cdp.send("Runtime.getHeapUsage").then((usage) => (peak = Math.max(peak, (usage as { usedSize: number }).usedSize)), () => {});
}, 50);
await business.locator(".business-sidebar .nav-entry", { hasText: /^Configuration/ }).click();
await business.locator(".business-tab", { hasText: "Imports" }).click();
await business.getByLabel("Record type").selectOption({ label: "Customers" });
// The driver hands the file to the page first; what the page then holds of it is the base the
// wizard's peak is measured from, so the driver's loading is not counted as the wizard's.
await page.evaluate(`window.benchCsv = ${JSON.stringify(csv)}; window.benchFile = new File([window.benchCsv], "importers.csv", { type: "text/csv" });`);
const baseHeap = await heap();
peak = baseHeap;
const importStarted = Date.now();
await business.getByLabel("Spreadsheet file").evaluate((input: HTMLInputElement) => {
  const chosen = new DataTransfer();
  chosen.items.add((window as unknown as { benchFile: File }).benchFile);
  input.files = chosen.files;
  input.dispatchEvent(new Event("change", { bubbles: true }));
});
await business.getByRole("button", { name: "Check the rows" }).click();
await business.getByRole("button", { name: /^Import \d+ rows$/ }).waitFor({ timeout: 600_000 });
await business.getByRole("button", { name: /^Import \d+ rows$/ }).click();
await business.locator(".home-banner").waitFor({ timeout: 600_000 });
const wizardMs = Date.now() - importStarted;
clearInterval(sampler);
const banner = await business.locator(".home-banner strong").textContent();

const seen = recordsRequest as { url: string; headers: Record<string, string> } | null;
if (!seen) throw new Error("no records request seen");
const api = seen.url.slice(0, seen.url.indexOf("/v1/management/records"));
const bareMs = (await page.evaluate(`(async () => {
  const headers = ${JSON.stringify(seen.headers)};
  const json = { ...headers, "content-type": "application/json" };
  const api = ${JSON.stringify(api)};
  const started = performance.now();
  const job = await (await fetch(api + "/v1/management/imports", { method: "POST", headers: json, body: JSON.stringify({ objectKey: "customer", filename: "importers.csv", content: window.benchCsv }) })).json();
  for (;;) {
    const step = await (await fetch(api + "/v1/management/imports/" + job.id + "/process", { method: "POST", headers })).json();
    if (step.done) break;
  }
  await (await fetch(api + "/v1/management/imports/" + job.id + "/rows", { headers })).json();
  await (await fetch(api + "/v1/management/imports/" + job.id + "/apply", { method: "POST", headers: json, body: JSON.stringify({ rememberAs: null }) })).json();
  return performance.now() - started;
})()`)) as number;

console.log(`import of a ${imported}-row CSV (${banner})`);
console.log(`  through the wizard: ${ms(wizardMs)}; the same operations without it: ${ms(bareMs)}; ratio ${(wizardMs / bareMs).toFixed(2)}`);
console.log(`  the page's peak script memory: ${mib(peak)}, ${mib(peak - baseHeap)} above the page before the file was chosen`);

await browser.close();
await frontend.server.close();
await standin.close();
