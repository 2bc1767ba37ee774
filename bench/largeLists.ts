// Prints, in Chromium, the time to open three lists that grow with the organisation, each at a large
// count beside a small one, in interleaved rounds that alternate which goes first: the directory's
// people at 5,000 against 50 contacts, My work at 600 against 20 open to-dos, and Payment runs at
// 1,503 against the demo's 9 approved candidates, with a tick of one candidate to its painted row;
// and the document nodes each holds once open. Each count has a stand-in of its own (in this
// process, its demo's contacts, Mira's to-dos and approved payments made that many) and a page
// signed in to it. The front-end
// runs from source on its development server with React's production build, as messageList.ts.
//   npm run large-lists -w bench [-- --smoke]   (--smoke: one round)
import type { CDPSession, Locator, Page } from "playwright-core";
import { launchChromium } from "../e2e/support/chromium.js";
import { demoIds } from "../standin/src/state/seed.js";
import { startStandin, type Standin } from "../standin/src/standin.js";
import { report } from "./figures.js";
import { domNodes, signedInPage } from "./signedInPage.js";

const smoke = process.argv.includes("--smoke");
const rounds = smoke ? 1 : 7;
const LISTS = { people: { large: 5_000, small: 50 }, work: { large: 600, small: 20 }, runs: { large: 1_503, small: 0 } } as const;
type Size = "large" | "small";

/** The demo's contacts made `count` and Mira's open to-dos `todos`, copies of the seed's own. */
function seedCounts(standin: Standin, count: number, todos: number): void {
  const world = standin.state.world;
  const organizationId = demoIds.organization;
  const contacts = world.contacts.filter((c) => c.organizationId === organizationId && c.visibility === "COMPANY" && c.approval === "APPROVED");
  const others = world.contacts.filter((c) => !contacts.includes(c));
  world.contacts = [
    ...others,
    ...Array.from({ length: count }, (_, i) => {
      const like = contacts[i % contacts.length];
      if (!like) throw new Error("the demo has no contacts");
      return { ...like, id: `00000000-0000-4000-9000-${String(i).padStart(12, "0")}`, displayName: `${like.displayName} ${i}`, emails: [`person${i}@example.com`] };
    }),
  ];
  const mira = world.memberships.find((m) => m.organizationId === organizationId && m.userId === demoIds.users.mira);
  if (!mira) throw new Error("the demo has no Mira");
  const open = world.todos.filter((t) => t.assigneeMembershipId === mira.id && t.status !== "DONE" && t.status !== "CANCELLED");
  const kept = world.todos.filter((t) => !open.includes(t));
  const now = Date.now();
  world.todos = [
    ...kept,
    ...Array.from({ length: todos }, (_, i) => {
      const like = open[i % open.length];
      if (!like) throw new Error("Mira has no open to-dos");
      // Spread over the buckets: some overdue, some today, most upcoming, a few undated.
      const dueAt = i % 10 === 9 ? null : new Date(now + ((i % 7) - 2) * 86_400_000).toISOString();
      return { ...like, id: `00000000-0000-4000-a000-${String(i).padStart(12, "0")}`, title: `${like.title} (${i})`, status: "TODO" as const, dueAt, snoozedUntil: null };
    }),
  ];
}

/** Approved money out, unbatched, made `count` by copies of the demo's (0 keeps the demo's own). */
function seedCandidates(standin: Standin, count: number): void {
  if (count === 0) return;
  const books = standin.state.books(demoIds.organization);
  const batched = new Set(books.batches.flatMap((b) => b.paymentIds));
  const approved = books.payments.filter((p) => p.direction === "OUT" && p.status === "APPROVED" && !batched.has(p.id));
  for (let i = approved.length; i < count; i++) {
    const like = approved[i % approved.length];
    if (!like) throw new Error("the demo has no approved payments");
    books.payments.push({ ...like, id: `00000000-0000-4000-b000-${String(i).padStart(12, "0")}`, title: `${like.title} (${i})` });
  }
}

interface Side {
  size: Size;
  page: Page;
  cdp: CDPSession;
  close: () => Promise<void>;
  people: number[];
  /** From the contacts' answer to the rows: the part of the people's opening that is the screen's own. */
  peopleAfterAnswer: number[];
  work: number[];
  runs: number[];
  tick: number[];
  nodes: { people: number; work: number; runs: number };
}

// Page code goes as text: the script runner would wrap named functions in a helper the page lacks.
/**
 * A click on the first element of `click` whose text starts with `label`, to the frame after `ready`
 * holds a row: the milliseconds from the click, and from the end of the answer to the last request
 * whose address ends with `answer` (null without one).
 */
const clickToRows = (click: string, label: string, ready: string, answer?: string) => `new Promise((resolve, reject) => {
  const target = [...document.querySelectorAll(${JSON.stringify(click)})].find((el) => el.getClientRects().length > 0 && el.textContent.trim().startsWith(${JSON.stringify(label)}));
  if (!target) return reject(new Error("nothing to click: " + ${JSON.stringify(label)}));
  performance.clearResourceTimings();
  const started = performance.now();
  target.click();
  const look = () => {
    if (!document.querySelector(${JSON.stringify(ready)})) return requestAnimationFrame(look);
    requestAnimationFrame(() => {
      const now = performance.now();
      const answered = ${JSON.stringify(answer ?? null)} === null ? [] : performance.getEntriesByType("resource").filter((e) => e.startTime >= started && new URL(e.name).pathname.endsWith(${JSON.stringify(answer ?? "")}));
      const last = answered.at(-1);
      resolve({ total: now - started, afterAnswer: last ? now - last.responseEnd : null });
    });
  };
  requestAnimationFrame(look);
})`;

interface Opened {
  total: number;
  afterAnswer: number | null;
}

async function startSide(browser: Awaited<ReturnType<typeof launchChromium>>, size: Size): Promise<Side> {
  const standin = await startStandin();
  seedCounts(standin, LISTS.people[size], LISTS.work[size]);
  seedCandidates(standin, LISTS.runs[size]);
  const { page, cdp, close } = await signedInPage(browser, { origin: standin.origin, end: () => standin.close() }, { username: "lhf-mira", password: standin.signIn.password });
  return {
    size,
    page,
    cdp,
    close,
    people: [],
    peopleAfterAnswer: [],
    work: [],
    runs: [],
    tick: [],
    nodes: { people: 0, work: 0, runs: 0 },
  };
}

const PEOPLE_ROW = '[data-pane="management"] .contact-toolbar ~ .data-table tbody tr td';
const WORK_ROW = ".todo-rows li";

/** Switches the window to the side `name` until `shown` is there: a press while the frame is still busy can go unheard. */
async function switchTo(page: Page, name: "Business" | "Mail", shown: Locator): Promise<void> {
  for (let attempt = 1; ; attempt++) {
    await page.getByRole("tab", { name }).click();
    if (await shown.first().waitFor({ timeout: 15_000 }).then(() => true, () => attempt === 4)) return;
  }
}

const CANDIDATE_ROW = '[data-pane="management"] .data-table tbody tr[aria-rowindex]';

/** A click on the first candidate's tick, to the frame after its row shows it ticked or not. */
const tickToPaint = `new Promise((resolve) => {
  const box = document.querySelector(${JSON.stringify(`${CANDIDATE_ROW} input[type=checkbox]`)});
  const row = box.closest("tr");
  const was = row.classList.contains("is-selected");
  const started = performance.now();
  box.click();
  const look = () => {
    if (row.classList.contains("is-selected") === was) return requestAnimationFrame(look);
    requestAnimationFrame(() => resolve(performance.now() - started));
  };
  requestAnimationFrame(look);
})`;

/** Opens Payment runs from the money summary and ticks one candidate; times both. */
async function runsRound(side: Side, measure: boolean): Promise<void> {
  const { page } = side;
  const business = page.locator('[data-pane="management"]');
  const money = business.locator(".business-sidebar .nav-entry", { hasText: /^(Finance|Money)/ });
  await switchTo(page, "Business", money);
  await money.click();
  await business.locator(".money-tab").first().click();
  await page.waitForTimeout(300);
  const opened = (await page.evaluate(clickToRows('[data-pane="management"] .money-tab', "Payment runs", CANDIDATE_ROW))) as Opened;
  side.nodes.runs = await domNodes(side.cdp);
  await page.waitForTimeout(200);
  const tick = (await page.evaluate(tickToPaint)) as number;
  if (!measure) return;
  side.runs.push(opened.total);
  side.tick.push(tick);
}

/** Opens the directory's people from its companies, then My work from Home; times both. */
async function round(side: Side, measure: boolean): Promise<void> {
  const { page } = side;
  const business = page.locator('[data-pane="management"]');
  // The directory's entry is named by the organisation's module for it.
  const directory = business.locator(".business-sidebar .nav-entry", { hasText: /^(Companies|Customers)$/ });
  await switchTo(page, "Business", directory);
  await directory.click();
  // Its first tab lists the companies.
  await business.locator(".money-tab").first().click();
  await page.waitForTimeout(300);
  const people = (await page.evaluate(clickToRows('[data-pane="management"] .money-tab', "People", PEOPLE_ROW, "/v1/contacts"))) as Opened;
  if (measure) {
    side.people.push(people.total);
    if (people.afterAnswer === null) throw new Error("the people opened without reading the contacts");
    side.peopleAfterAnswer.push(people.afterAnswer);
  }
  side.nodes.people = await domNodes(side.cdp);
  await switchTo(page, "Mail", page.locator(".nav-entry", { hasText: /^Home/ }).filter({ visible: true }));
  await page.locator(".nav-entry", { hasText: /^Home/ }).filter({ visible: true }).click();
  await page.locator(".home-link", { hasText: /^My work/ }).filter({ visible: true }).waitFor();
  await page.waitForTimeout(300);
  const work = (await page.evaluate(clickToRows(".home-link", "My work", WORK_ROW))) as Opened;
  if (measure) side.work.push(work.total);
  side.nodes.work = await domNodes(side.cdp);
}

process.env.NODE_ENV = "production";
const browser = await launchChromium();
const sides: Side[] = [];
try {
  for (const size of ["large", "small"] as const) sides.push(await startSide(browser, size));
  // A first round each, not counted: the module server prepares the screens on their first load.
  for (const side of sides) {
    await round(side, false);
    await runsRound(side, false);
  }
  for (let r = 0; r < rounds; r++) {
    for (const side of r % 2 ? [...sides].reverse() : sides) {
      await round(side, true);
      await runsRound(side, true);
    }
  }
  const [large, small] = sides as [Side, Side];
  report(`directory people, ${LISTS.people.large} vs ${LISTS.people.small} rows: open`, large.people, small.people, "ms");
  report(`directory people, ${LISTS.people.large} vs ${LISTS.people.small} rows: from the contacts' answer`, large.peopleAfterAnswer, small.peopleAfterAnswer, "ms");
  report(`My work, ${LISTS.work.large} vs ${LISTS.work.small} to-dos: open`, large.work, small.work, "ms");
  report(`Payment runs, ${LISTS.runs.large} vs the demo's candidates: open`, large.runs, small.runs, "ms");
  report(`Payment runs, ${LISTS.runs.large} vs the demo's candidates: a tick to its paint`, large.tick, small.tick, "ms");
  report(`Payment runs, ${LISTS.runs.large} vs the demo's candidates: document nodes`, [large.nodes.runs], [small.nodes.runs], "nodes", 0);
  console.log(`document nodes with the people open: ${large.nodes.people} against ${small.nodes.people}; with My work open: ${large.nodes.work} against ${small.nodes.work}; with Payment runs open: ${large.nodes.runs} against ${small.nodes.runs}`);
} finally {
  for (const side of sides) await side.close();
  await browser.close();
}
