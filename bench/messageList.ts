// Prints, in Chromium against the stand-in, the message list holding 20,000 rows beside the same
// list holding 60, in interleaved rounds: the time from a click on a row to the painted selection,
// the time from a scroll step to the painted rows, and the page's script memory and document nodes.
// The rows are the first page of the demo's unified list, copied under new names into the page's
// mail store. The page is the front-end from source on its development server, as in the other
// browser benchmarks, but with React's production build, as users run it: the development build
// keeps every element's creation stack, and with it the closures of earlier renders and the rows
// they saw, which a user's window never holds. `--smoke` runs one short round.
import type { CDPSession, Page } from "playwright-core";
import { signInBrowser } from "../e2e/support/browserSignIn.js";
import { launchChromium } from "../e2e/support/chromium.js";
import { startFrontendDev } from "../e2e/support/frontendDev.js";
import { startStandin } from "../standin/src/standin.js";

const smoke = process.argv.includes("--smoke");
const rounds = smoke ? 1 : 5;
const clicks = smoke ? 3 : 12;
const steps = smoke ? 4 : 16;
const large = 20_000;
const small = 60;

const standin = await startStandin();
// Read when the development server resolves its configuration and bundles React.
process.env.NODE_ENV = "production";
const frontend = await startFrontendDev(standin.origin);
const browser = await launchChromium();
const page: Page = await browser.newPage({ ignoreHTTPSErrors: true, viewport: { width: 1280, height: 800 } });
// Requests to the stand-in not yet answered: a list load still in flight would replace the rows.
// (A response the page never reads is never "finished", so its arrival is what counts.)
const pending = new Set<object>();
page.on("request", (request) => {
  if (request.url().startsWith(standin.origin)) pending.add(request);
});
page.on("response", (response) => pending.delete(response.request()));
page.on("requestfailed", (request) => pending.delete(request));

await signInBrowser(page, frontend.url, "lhf-mira", standin.signIn.password);
await page.getByText("All inboxes", { exact: true }).first().click();
await page.locator(".message-row").first().waitFor();
const cdp: CDPSession = await page.context().newCDPSession(page);

// Page code goes as text: the script runner would wrap named functions in a helper the page lacks.
// The frame's timers, focus and digest reload the list through these actions: they stop here, so
// nothing but the benchmark changes the rows.
await page.evaluate(`(async () => {
  const { useMailStore } = await import("/core/stores/index.ts");
  const idle = async () => {};
  useMailStore.setState({ refresh: idle, sendAndReceive: idle, loadMessages: idle, refreshMailboxStats: idle });
})()`);
const twoFrames = `new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)))`;
// What was asked before the actions stopped lands first.
for (let quiet = 0; quiet < 3; quiet = pending.size === 0 ? quiet + 1 : 0) await page.evaluate(twoFrames);

await page.evaluate(`(async () => {
  const { useMailStore } = await import("/core/stores/index.ts");
  const first = useMailStore.getState().messages;
  // The store's own list is kept; the rows shown are copies with names of their own.
  const copies = (count) => Array.from({ length: count }, (_, i) => ({ ...first[i % first.length], id: "bench-" + i }));
  window.benchFill = (count) => {
    const messages = copies(count);
    useMailStore.setState({ messages, nextBefore: null, selectedEmailId: null, selectedMessage: null, selectedIds: [] });
  };
  window.benchRows = () => useMailStore.getState().messages.length;
  // The same copies kept beside the store: the rows' own data without their being listed.
  window.benchHold = (count) => {
    window.benchHeld = copies(count);
  };
})()`);

async function fill(count: number): Promise<void> {
  await page.evaluate(`window.benchFill(${count})`);
  await page.evaluate(twoFrames);
  await page.locator(".message-list").evaluate((list) => (list.scrollTop = 0));
  await page.evaluate(twoFrames);
}

/** A click on a drawn row to the painted frame that shows it selected (the store marks it; the body's load is not waited for). */
async function clickToPaint(at: number): Promise<number> {
  return (await page.evaluate(`new Promise((resolve) => {
    const row = document.querySelectorAll(".message-list .message-row")[${at}];
    const started = performance.now();
    row.click();
    const painted = () => {
      if (row.classList.contains("is-selected")) requestAnimationFrame(() => resolve(performance.now() - started));
      else requestAnimationFrame(painted);
    };
    requestAnimationFrame(painted);
  })`)) as number;
}

/** One scroll step of 900 px to the frame after the one that drew the rows now in view. */
async function scrollToPaint(top: number): Promise<number> {
  return (await page.evaluate(`new Promise((resolve) => {
    const list = document.querySelector(".message-list");
    const started = performance.now();
    list.scrollTop = ${top};
    requestAnimationFrame(() => requestAnimationFrame(() => resolve(performance.now() - started)));
  })`)) as number;
}

async function memory(): Promise<{ heap: number; nodes: number }> {
  await cdp.send("HeapProfiler.collectGarbage");
  const { usedSize } = (await cdp.send("Runtime.getHeapUsage")) as { usedSize: number };
  const { nodes } = (await cdp.send("Memory.getDOMCounters")) as { nodes: number };
  return { heap: usedSize, nodes };
}

interface Round {
  click: number[];
  scroll: number[];
  heap: number[];
  nodes: number[];
  /** Script memory with the large list's rows held beside this list, not listed. */
  held: number[];
}
const figures = (): Round => ({ click: [], scroll: [], heap: [], nodes: [], held: [] });
const measured: Record<number, Round> = { [large]: figures(), [small]: figures() };

async function round(count: number): Promise<void> {
  const into = measured[count] as Round;
  await fill(count);
  const height = await page.locator(".message-list").evaluate((list) => list.scrollHeight - list.clientHeight);
  // The same positions in both lists: down through the 60 rows' height and back.
  for (let step = 0; step < steps; step++) {
    const down = step % 10 <= 5 ? step % 10 : 10 - (step % 10);
    into.scroll.push(await scrollToPaint(Math.min(height, down * 900)));
  }
  await page.locator(".message-list").evaluate((list) => (list.scrollTop = 0));
  await page.evaluate(twoFrames);
  for (let i = 0; i < clicks; i++) into.click.push(await clickToPaint(i % 6));
  // Filled afresh twice, so nothing the page keeps of earlier renders holds the other list's rows.
  await fill(count);
  await fill(count);
  const { heap, nodes } = await memory();
  const held = (await page.evaluate(`window.benchRows()`)) as number;
  if (held !== count) throw new Error(`the list holds ${held} rows, not ${count}`);
  into.heap.push(heap);
  into.nodes.push(nodes);
  if (count !== small) return;
  await page.evaluate(`window.benchHold(${large})`);
  into.held.push((await memory()).heap);
  await page.evaluate(`window.benchHold(0)`);
}

for (let r = 0; r < rounds; r++) {
  // Interleaved, and each round starts with the other list.
  for (const count of r % 2 === 0 ? [large, small] : [small, large]) await round(count);
}

const sorted = (values: number[]) => [...values].sort((a, b) => a - b);
const median = (values: number[]) => sorted(values)[Math.floor(values.length / 2)] ?? 0;
const spread = (values: number[], show: (n: number) => string) => {
  const s = sorted(values);
  return `min ${show(s[0] ?? 0)} median ${show(median(s))} max ${show(s.at(-1) ?? 0)}`;
};
const ms = (n: number) => `${n.toFixed(1)} ms`;
const mib = (n: number) => `${(n / 1024 / 1024).toFixed(1)} MiB`;
const count = (n: number) => n.toFixed(0);

const lines: [string, keyof Round, string, (n: number) => string, number][] = [
  ["select a row", "click", "ms", ms, 1],
  ["scroll a step", "scroll", "ms", ms, 1],
  ["page script memory", "heap", "MiB", mib, 1024 * 1024],
  ["page document nodes", "nodes", "nodes", count, 1],
];
// The large list's script memory against the small list's with the same rows held beside it: what
// listing the rows costs over holding them.
const listed = { zarim: measured[large]?.heap ?? [], baseline: measured[small]?.held ?? [] };
console.log(`message list, ${large} rows against ${small} rows, ${rounds} interleaved round(s)`);
for (const [what, key, , show] of lines) {
  const zarim = measured[large]?.[key] ?? [];
  const baseline = measured[small]?.[key] ?? [];
  const ratio = median(zarim) / Math.max(median(baseline), Number.EPSILON);
  console.log(`  ${what}: ${large} rows ${spread(zarim, show)}; ${small} rows ${spread(baseline, show)}; ratio ${ratio.toFixed(2)}`);
}
console.log(
  `  page script memory, the ${large} rows held in both: listed ${spread(listed.zarim, mib)}; held beside ${small} listed ${spread(listed.baseline, mib)}; ratio ${(median(listed.zarim) / Math.max(median(listed.baseline), Number.EPSILON)).toFixed(2)}`,
);
for (const [what, key, unit, , scale] of lines) {
  const zarim = median(measured[large]?.[key] ?? []) / scale;
  const baseline = median(measured[small]?.[key] ?? []) / scale;
  console.log(["BENCH", `message list ${what} at ${large} rows vs ${small}`, zarim.toFixed(2), baseline.toFixed(2), (zarim / Math.max(baseline, Number.EPSILON)).toFixed(2), unit].join("\t"));
}
{
  const zarim = median(listed.zarim) / (1024 * 1024);
  const baseline = median(listed.baseline) / (1024 * 1024);
  const what = `message list page script memory, ${large} rows listed vs held beside ${small}`;
  console.log(["BENCH", what, zarim.toFixed(2), baseline.toFixed(2), (zarim / Math.max(baseline, Number.EPSILON)).toFixed(2), "MiB"].join("\t"));
}

await browser.close();
await frontend.server.close();
await standin.close();
