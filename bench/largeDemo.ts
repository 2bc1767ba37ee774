// Prints, in Chromium, the large demo (20,000 messages, 2,000 references, 5,000 to-dos) beside the
// small one, each on a stand-in process of its own with a page signed in to it: a walk over every
// screen of the Business side bar and of the mail side bar (its mailboxes, views and the settings),
// each from a click on its entry to the
// page settled (no request of the page's under way and no change to the document for 300 ms), with
// the document nodes once settled; the slowest stand-in answer the walk waited on; and opening a
// message in All inboxes to its settled reader, with the reference matches it asked for. Rounds
// interleave and alternate which demo goes first.
//   npm run large-demo -w bench [-- --smoke]   (--smoke: one walk over a few screens)
import type { CDPSession, Page } from "playwright-core";
import { launchChromium } from "../e2e/support/chromium.js";
import { startStandinProcess } from "../e2e/support/standin.js";
import { report } from "./figures.js";
import { domNodes, signedInPage } from "./signedInPage.js";

const smoke = process.argv.includes("--smoke");
const rounds = smoke ? 1 : 5;
const QUIET_MS = 300;

type Size = "large" | "small";

interface Demo {
  size: Size;
  page: Page;
  cdp: CDPSession;
  close: () => Promise<void>;
  settle: Map<string, number[]>;
  nodes: Map<string, number>;
  slowestAnswer: number;
  slowestPath: string;
  opening: number[];
  matchesPerOpening: number[];
}

// Counts the page's own requests under way, so that a screen counts as settled only once its reads
// have answered.
const countRequests = `(() => {
  let busy = 0;
  const fetched = window.fetch.bind(window);
  window.fetch = (...args) => { busy++; return fetched(...args).finally(() => { busy--; }); };
  window.benchBusy = () => busy;
})();`;

/** From a click on `target` to the document quiet with no request under way: milliseconds to its last change. */
const clickToSettled = (selector: string, label: string) => `new Promise((resolve, reject) => {
  const shown = [...document.querySelectorAll(${JSON.stringify(selector)})].filter((el) => el.getClientRects().length > 0);
  const target = shown.find((el) => el.textContent.trim() === ${JSON.stringify(label)}) ?? shown.find((el) => el.textContent.trim().startsWith(${JSON.stringify(label)}));
  if (!target) return reject(new Error("nothing to click: " + ${JSON.stringify(label)}));
  let last = performance.now();
  const watch = new MutationObserver(() => { last = performance.now(); });
  watch.observe(document.body, { subtree: true, childList: true, attributes: true, characterData: true });
  const started = performance.now();
  target.click();
  const give = setTimeout(() => { watch.disconnect(); reject(new Error("never settled: " + ${JSON.stringify(label)})); }, 60000);
  const look = () => {
    const now = performance.now();
    if (window.benchBusy() > 0 || now - last < ${QUIET_MS}) return requestAnimationFrame(look);
    clearTimeout(give);
    watch.disconnect();
    resolve(last - started);
  };
  requestAnimationFrame(look);
})`;

/** The longest answer of the stand-in's API since the last call, and those whose path ends with `ending`. */
async function answers(page: Page, ending: string): Promise<{ slowest: number; slowestPath: string; matching: number }> {
  return page.evaluate((ending) => {
    const api = performance.getEntriesByType("resource").filter((e) => e.name.includes("/functions/v1/api/"));
    performance.clearResourceTimings();
    const slowest = api.reduce<PerformanceEntry | null>((worst, e) => (worst && worst.duration >= e.duration ? worst : e), null);
    return { slowest: slowest?.duration ?? 0, slowestPath: slowest ? new URL(slowest.name).pathname : "", matching: api.filter((e) => new URL(e.name).pathname.endsWith(ending)).length };
  }, ending);
}

function noteAnswer(demo: Demo, { slowest, slowestPath }: { slowest: number; slowestPath: string }): void {
  if (slowest <= demo.slowestAnswer) return;
  demo.slowestAnswer = slowest;
  demo.slowestPath = slowestPath;
}

async function startDemo(browser: Awaited<ReturnType<typeof launchChromium>>, size: Size): Promise<Demo> {
  const standin = await startStandinProcess({ large: size === "large" });
  const { page, cdp, close } = await signedInPage(browser, { origin: standin.origin, end: () => standin.stop() }, standin.signIn, (page) => page.addInitScript(countRequests));
  await page.evaluate(() => performance.setResourceTimingBufferSize(10_000));
  return {
    size,
    page,
    cdp,
    close,
    settle: new Map(),
    nodes: new Map(),
    slowestAnswer: 0,
    slowestPath: "",
    opening: [],
    matchesPerOpening: [],
  };
}

const BUSINESS_ENTRY = '[data-pane="management"] .business-sidebar .nav-entry';
const MAIL_ENTRY = ".sidebar .nav-entry, .sidebar .mailbox-row";

async function switchTo(page: Page, name: "Business" | "Mail"): Promise<void> {
  await page.getByRole("tab", { name }).click();
  await page.locator(name === "Business" ? BUSINESS_ENTRY : MAIL_ENTRY).filter({ visible: true }).first().waitFor({ timeout: 60_000 });
  await page.waitForTimeout(300);
}

// Settings screens hide the mail side bar: each is left by its way back before the next entry.
const SETTINGS = /^(Account|Zarim Settings)$/;
// An entry that opens a dialog, not a screen.
const NOT_A_SCREEN = /^Connect mailbox/;

// An entry's name without the count it shows after it.
const entryNames = (page: Page, selector: string) =>
  page.evaluate(
    (selector) => [...new Set([...document.querySelectorAll(selector)].filter((el) => el.getClientRects().length > 0).map((el) => el.textContent?.trim().replace(/\d+$/, "") ?? ""))].filter(Boolean),
    selector,
  );

/** The names of the entries both demos' side bars show, in the large one's order. */
async function sharedEntries(demos: readonly Demo[], workspace: "Business" | "Mail", selector: string): Promise<string[]> {
  const named: string[][] = [];
  for (const demo of demos) {
    await switchTo(demo.page, workspace);
    named.push(await entryNames(demo.page, selector));
  }
  const [first = [], ...others] = named;
  return first.filter((name) => others.every((names) => names.includes(name)));
}

async function settleOn(demo: Demo, selector: string, label: string, measure: boolean): Promise<void> {
  const time = (await demo.page.evaluate(clickToSettled(selector, label))) as number;
  noteAnswer(demo, await answers(demo.page, ""));
  if (!measure) return;
  demo.settle.set(label, [...(demo.settle.get(label) ?? []), time]);
  demo.nodes.set(label, await domNodes(demo.cdp));
}

/** Walks every screen named in `screens`, then opens the first message of All inboxes. */
async function walk(demo: Demo, screens: { business: string[]; mail: string[] }, measure: boolean): Promise<void> {
  await switchTo(demo.page, "Business");
  for (const name of screens.business) await settleOn(demo, BUSINESS_ENTRY, name, measure);
  await switchTo(demo.page, "Mail");
  for (const name of screens.mail) {
    await settleOn(demo, MAIL_ENTRY, name, measure);
    if (SETTINGS.test(name)) await settleOn(demo, ".settings-back", "", false);
  }
  await settleOn(demo, MAIL_ENTRY, "All inboxes", false);
  await answers(demo.page, "");
  // Another message each time: the one opened before is open still.
  const subject = await demo.page.evaluate((at) => document.querySelectorAll(".pane-list .message-row")[at]?.textContent?.trim().slice(0, 24) ?? "", demo.opening.length + 1);
  const opened = (await demo.page.evaluate(clickToSettled(".pane-list .message-row", subject))) as number;
  const opening = await answers(demo.page, "/reference-matches");
  noteAnswer(demo, opening);
  if (!measure) return;
  demo.opening.push(opened);
  demo.matchesPerOpening.push(opening.matching);
}

process.env.NODE_ENV = "production";
const browser = await launchChromium();
const demos: Demo[] = [];
try {
  for (const size of ["large", "small"] as const) demos.push(await startDemo(browser, size));
  const [large, small] = demos as [Demo, Demo];
  // The screens both demos offer.
  const business = await sharedEntries(demos, "Business", BUSINESS_ENTRY);
  const mail = (await sharedEntries(demos, "Mail", MAIL_ENTRY)).filter((name) => !/^All inboxes/.test(name) && !NOT_A_SCREEN.test(name));
  // A smoke run walks a few screens of each side bar, enough to prove the walk works.
  const screens = smoke ? { business: business.slice(0, 3), mail: [...mail.slice(0, 2), ...mail.filter((name) => SETTINGS.test(name)).slice(0, 1)] } : { business, mail };
  console.log(`the walk: Business ${screens.business.join(", ")}; mail ${screens.mail.join(", ")}`);
  // A first walk each, not counted: the module server prepares the screens on their first load.
  if (!smoke) for (const demo of demos) await walk(demo, screens, false);
  for (const demo of demos) demo.slowestAnswer = 0;
  for (let r = 0; r < rounds; r++) for (const demo of r % 2 ? [...demos].reverse() : demos) await walk(demo, screens, true);
  const all = (demo: Demo) => [...demo.settle.values()].flat();
  report("large vs small demo: every screen of the walk, settled", all(large), all(small), "ms");
  const worst = [...large.settle.keys()]
    .map((name) => ({ name, ratio: (large.settle.get(name)?.sort((a, b) => a - b)[0] ?? 0) / Math.max(1, small.settle.get(name)?.sort((a, b) => a - b)[0] ?? 1) }))
    .sort((a, b) => b.ratio - a.ratio)
    .slice(0, 5);
  console.log(`the walk's screens with the largest ratio of least settle times: ${worst.map((w) => `${w.name} ${w.ratio.toFixed(2)}`).join(", ")}`);
  const nodeRatios = [...large.nodes.entries()].map(([name, count]) => ({ name, ratio: count / Math.max(1, small.nodes.get(name) ?? 1) })).sort((a, b) => b.ratio - a.ratio);
  console.log(`the walk's screens with the largest ratio of document nodes: ${nodeRatios.slice(0, 5).map((n) => `${n.name} ${n.ratio.toFixed(2)}`).join(", ")}`);
  const nodes = (demo: Demo) => [...demo.nodes.values()];
  report("large vs small demo: document nodes of each settled screen", nodes(large), nodes(small), "nodes", 0);
  report("large vs small demo: the slowest stand-in answer of the walk", [large.slowestAnswer], [small.slowestAnswer], "ms");
  console.log(`the slowest answers: ${large.slowestPath} on the large demo, ${small.slowestPath} on the small one`);
  report("large vs small demo: opening a message to its settled reader", large.opening, small.opening, "ms");
  report("large vs small demo: reference-matches reads per opened message", large.matchesPerOpening, small.matchesPerOpening, "reads", 0);
} finally {
  for (const demo of demos) await demo.close();
  await browser.close();
}
