import { readFileSync, writeFileSync } from "node:fs";
import { resolve } from "node:path";
import { afterAll, beforeAll, expect, test } from "vitest";
import { firstOf, signedInWorkspace } from "../../e2e/support/desktopSignIn.js";
import { automationBinary, frontendDist, repoRoot } from "../../e2e/support/paths.js";
import { childrenOf, waitFor } from "../../e2e/support/processes.js";
import { startStandinProcess, type StandinProcess } from "../../e2e/support/standin.js";
import { DriverSession } from "../../e2e/support/webdriver.js";
import { report } from "../figures.js";

// What an idle window costs: the web process's CPU after the window has sat on each main screen
// for a while, against a bare web view beside it in the same session showing the same screen as a
// still copy (the screen's document and style sheets, its scripts quieted); and its memory over a
// long idle stretch. Run by bench/idle.sh, which passes the options as environment variables.

const smoke = process.env.BENCH_SMOKE === "1";
const rounds = Number(process.env.BENCH_ROUNDS ?? (smoke ? 1 : 3));
const settleMs = Number(process.env.BENCH_SETTLE_S ?? (smoke ? 1 : 30)) * 1000;
const sampleMs = Number(process.env.BENCH_SAMPLE_S ?? (smoke ? 1 : 20)) * 1000;
const soakMinutes = Number(process.env.BENCH_MINUTES ?? 0);
const port = Number(process.env.ZARIM_STANDIN_PORT ?? 8443);
const WEB_PROCESS = "WebKitWebProces"; // the kernel keeps 15 characters of a name
const TICKS_PER_SECOND = 100;

let standin: StandinProcess;
let session: DriverSession;
let bare: DriverSession;
let zarimWeb: number;
let bareWeb: number;

/** Every web process under the process, at any depth through processes of the names given. */
function webProcessesUnder(root: number, through: string[]): number[] {
  const found: number[] = [];
  const walk = (pid: number) => {
    for (const name of [...through, WEB_PROCESS]) {
      for (const child of childrenOf(pid, name)) {
        if (name === WEB_PROCESS) found.push(child);
        else walk(child);
      }
    }
  };
  walk(root);
  return found;
}

function onlyWebProcess(root: number, through: string[]): number {
  const found = webProcessesUnder(root, through);
  expect(found, "one web process").toHaveLength(1);
  return found[0] ?? 0;
}

/** User and system CPU time of a process, in seconds. */
function cpuSeconds(pid: number): number {
  const stat = readFileSync(`/proc/${pid}/stat`, "utf8");
  const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
  return (Number(fields[11]) + Number(fields[12])) / TICKS_PER_SECOND;
}

/** Resident memory of a process, in MiB. */
function residentMiB(pid: number): number {
  const line = readFileSync(`/proc/${pid}/status`, "utf8").match(/^VmRSS:\s+(\d+) kB/m);
  return Number(line?.[1] ?? NaN) / 1024;
}

const pause = (ms: number) => new Promise((r) => setTimeout(r, ms));

/** Percent of one core each process used over the next `ms`. */
async function cpuOver(ms: number, pids: number[]): Promise<number[]> {
  const before = pids.map(cpuSeconds);
  const start = performance.now();
  await pause(ms);
  const seconds = (performance.now() - start) / 1000;
  return pids.map((pid, i) => ((cpuSeconds(pid) - (before[i] ?? 0)) / seconds) * 100);
}

// What keeps a page busy while it sits: running animations, changes to the document and requests.
const startWatch = () =>
  session.execute(
    `const watch = { mutations: 0, requests: performance.getEntriesByType("resource").length, calls: {}, undo: [] };
     const count = (what) => { watch.calls[what] = (watch.calls[what] ?? 0) + 1; };
     const wrap = (owner, name, what) => {
       const original = owner[name];
       if (typeof original !== "function") return;
       owner[name] = function (...args) { count(typeof what === "function" ? what(args) : what); return original.apply(this, args); };
       watch.undo.push(() => { owner[name] = original; });
     };
     const caller = () => (new Error().stack ?? "").split("\\n").slice(2, 4).map((line) => line.replace(/^.*\\//, "").replace(/\\?.*?:/, ":")).join(" < ");
     wrap(window, "setTimeout", (args) => "setTimeout " + (args[1] ?? 0) + "ms " + caller());
     wrap(window, "setInterval", (args) => "setInterval " + (args[1] ?? 0) + "ms " + caller());
     wrap(window, "requestAnimationFrame", () => "requestAnimationFrame " + caller());
     wrap(MessagePort.prototype, "postMessage", () => "scheduler (MessagePort.postMessage)");
     wrap(window, "fetch", () => "fetch");
     wrap(IDBObjectStore.prototype, "get", () => "indexed database get");
     wrap(IDBObjectStore.prototype, "put", () => "indexed database put");
     wrap(crypto.subtle, "decrypt", () => "decrypt");
     watch.observer = new MutationObserver((records) => { watch.mutations += records.length; });
     watch.observer.observe(document, { subtree: true, childList: true, attributes: true, characterData: true });
     window.__idleWatch = watch;
     return true;`,
  );
const endWatch = () =>
  session.execute<{ animations: string[]; mutations: number; requests: string[]; calls: Record<string, number> }>(
    `const watch = window.__idleWatch;
     watch.observer.disconnect();
     for (const undo of watch.undo) undo();
     const animations = document.getAnimations().filter((a) => a.playState === "running")
       .map((a) => (a.animationName || a.transitionProperty || "script") + " on ." + String(a.effect?.target?.className?.baseVal ?? a.effect?.target?.className ?? "").split(" ").join("."));
     const requests = performance.getEntriesByType("resource").slice(watch.requests).map((entry) => new URL(entry.name).pathname.replace(/^.*\\/v1\\//, ""));
     return { animations, mutations: watch.mutations, requests, calls: watch.calls };`,
  );

/** Clicks the first visible element of the selector whose text or label starts with `text`. */
const click = (selector: string, text = "") =>
  session.executeAsync<boolean>(
    `const [selector, text, done] = arguments;
     const started = Date.now();
     const look = () => {
       const hit = [...document.querySelectorAll(selector)].find((el) =>
         el.getClientRects().length > 0 && ((el.textContent ?? "").trim().startsWith(text) || (el.getAttribute("aria-label") ?? "").startsWith(text)));
       if (hit) { hit.click(); done(true); } else if (Date.now() - started > 15000) done(false); else setTimeout(look, 100);
     };
     look();`,
    [selector, text],
  );

interface Screen {
  name: string;
  open: () => Promise<unknown>;
  ready: string;
}

const mailSide = () => click(".appbar-switch-tab", "Mail");
const screens: Screen[] = [
  { name: "Home", open: () => click(".foot-nav .nav-entry", "Home"), ready: ".home-view" },
  { name: "inbox", open: () => click(".mailbox-row"), ready: ".message-list" },
  { name: "review", open: () => click(".appbar-review"), ready: ".suggestions-screen" },
  {
    name: "references",
    open: async () => (await click(".foot-nav .nav-entry", "Home")) && click(".stat-card.tone-purple"),
    ready: ".refs-view",
  },
  { name: "Business overview", open: () => click(".appbar-switch-tab", "Business"), ready: '[data-pane="management"] .launcher-card' },
  { name: "calendar", open: async () => (await mailSide()) && click(".foot-nav .nav-entry", "Calendar"), ready: ".calendar-view" },
  { name: "settings", open: () => click(".foot-nav .nav-entry", "Zarim Settings"), ready: ".settings-view" },
];

async function signOut(): Promise<void> {
  expect(await click(".appbar-account")).toBe(true);
  expect(await click('[role="menuitem"]', "Sign out")).toBe(true);
  await firstOf(session, ["form input[type=password]"]);
}

/**
 * Takes the caret out of a text field that holds it: the host's window has the keyboard focus, the
 * bare web view's has not, so its page blinks no caret, and a focused window's caret costs about
 * 0.65 % of a core by itself. Both sides then idle in the same focus state: no caret.
 */
const dropCaret = () =>
  session.execute<boolean>(
    `const field = document.activeElement;
     const editable = !!field && (field.isContentEditable || field.tagName === "TEXTAREA" || (field.tagName === "INPUT" && !["button", "checkbox", "radio", "submit"].includes(field.type)));
     if (editable) field.blur();
     return editable;`,
  );

/**
 * Shows the host's screen in the bare web view as a still copy: its timers cleared, and the host's
 * head (its style sheets, scripts left out) and body put in place of its own.
 */
async function copyScreen(): Promise<void> {
  const screen = await session.execute<{ head: string; body: string; root: Record<string, string> }>(
    `const still = (element) => { const copy = element.cloneNode(true); copy.querySelectorAll("script").forEach((s) => s.remove()); return copy.innerHTML; };
     const root = Object.fromEntries([...document.documentElement.attributes].map((a) => [a.name, a.value]));
     return { head: still(document.head), body: still(document.body), root };`,
  );
  await bare.execute(
    `const [screen] = arguments;
     const last = setTimeout(() => {}, 0);
     for (let id = 0; id <= last; id++) { clearTimeout(id); clearInterval(id); }
     for (const [name, value] of Object.entries(screen.root)) document.documentElement.setAttribute(name, value);
     document.head.innerHTML = screen.head;
     document.body.innerHTML = screen.body;
     return null;`,
    [screen],
  );
}

/** Idles on what is on screen, then samples both web processes; logs what the page was doing. */
async function idleSample(what: string, samples: { zarim: number[]; baseline: number[] }): Promise<void> {
  const caret = await dropCaret();
  await copyScreen();
  await pause(settleMs);
  await startWatch();
  const [zarim = NaN, baseline = NaN] = await cpuOver(sampleMs, [zarimWeb, bareWeb]);
  const watch = await endWatch();
  samples.zarim.push(zarim);
  samples.baseline.push(baseline);
  console.log(
    `  ${what}: ${zarim.toFixed(2)}% (bare ${baseline.toFixed(2)}%), ${watch.mutations} changes, requests: ${watch.requests.join(" ") || "none"}${caret ? ", caret taken out of its field" : ""}` +
      (watch.animations.length ? `, running: ${[...new Set(watch.animations)].join(", ")}` : ""),
  );
  for (const [call, times] of Object.entries(watch.calls).sort((a, b) => b[1] - a[1]).slice(0, 8)) console.log(`    ${times}× ${call}`);
}

beforeAll(async () => {
  expect(process.env.DISPLAY, "run under scripts/with-session").toBeTruthy();
  standin = await startStandinProcess({ port });
  bare = await DriverSession.start(resolve(repoRoot, "bench/out/bare_webview"), undefined, { args: [frontendDist] });
  expect(await waitFor(() => webProcessesUnder(process.pid, ["WebKitWebDriver", "bare_webview"]).length > 0, 15_000), "the bare web view starts").toBe(true);
  bareWeb = onlyWebProcess(process.pid, ["WebKitWebDriver", "bare_webview"]);
  session = await DriverSession.start(automationBinary);
  await firstOf(session, [".workspace-pane", "form input[type=password]"]);
  zarimWeb = onlyWebProcess(process.pid, ["WebKitWebDriver", "zarim-e2e"]);
});

afterAll(async () => {
  // The last screen is kept to look at; whatever fails here, the processes started still go.
  try {
    const last = await session?.screenshot().catch((failure: Error) => console.log(`no last screenshot: ${failure.message}`));
    if (last) writeFileSync(resolve(repoRoot, "bench/out/idle-last.png"), last);
    await session?.close();
  } finally {
    await bare?.close();
    await standin?.stop();
  }
});

const perScreenMs = settleMs + sampleMs + 20_000;
test.skipIf(soakMinutes > 0)("web process CPU after idling on each screen", { timeout: rounds * (screens.length + 1) * perScreenMs + 60_000 }, async () => {
  const measured = smoke ? screens.slice(0, 1) : screens;
  const names = ["sign-in", ...measured.map((s) => s.name)];
  const samples = new Map(names.map((name) => [name, { zarim: [] as number[], baseline: [] as number[] }]));
  const at = (name: string) => samples.get(name) ?? { zarim: [], baseline: [] };
  for (let round = 0; round < rounds; round++) {
    console.log(`round ${round + 1} of ${rounds}`);
    if ((await firstOf(session, [".workspace-pane", "form input[type=password]"])) === ".workspace-pane") await signOut();
    await idleSample("sign-in", at("sign-in"));
    await signedInWorkspace(session, standin.signIn.username, standin.signIn.password);
    await click("button", "I have read this").catch(() => false);
    for (const screen of measured) {
      expect(await screen.open(), `open ${screen.name}`).toBe(true);
      await firstOf(session, [screen.ready]);
      await idleSample(screen.name, at(screen.name));
    }
    await mailSide();
  }
  // Each screen against the still copy of the same screen in the bare web view.
  for (const name of names) report(`idle web process CPU: ${name}, vs a still copy in a plain view`, at(name).zarim, at(name).baseline, "% of a core");
});

test.skipIf(soakMinutes === 0)("web process memory over an idle soak", { timeout: (soakMinutes * 60 + 300) * 1000 }, async () => {
    await signedInWorkspace(session, standin.signIn.username, standin.signIn.password);
    await click("button", "I have read this").catch(() => false);
    expect(await click(".mailbox-row")).toBe(true);
    await firstOf(session, [".message-list"]);
    await pause(settleMs);
    const start = { zarim: residentMiB(zarimWeb), baseline: residentMiB(bareWeb) };
    const growth = { zarim: [] as number[], baseline: [] as number[] };
    const stepMs = Math.min(30_000, (soakMinutes * 60_000) / 4);
    for (let step = 1; step * stepMs <= soakMinutes * 60_000; step++) {
      await pause(stepMs);
      const now = { zarim: residentMiB(zarimWeb), baseline: residentMiB(bareWeb) };
      growth.zarim.push(now.zarim / start.zarim);
      growth.baseline.push(now.baseline / start.baseline);
      console.log(`  ${((step * stepMs) / 60_000).toFixed(1)} min: ${now.zarim.toFixed(0)} MiB (from ${start.zarim.toFixed(0)}), bare ${now.baseline.toFixed(0)} MiB (from ${start.baseline.toFixed(0)})`);
    }
    // The figure is where memory ended against where it started; the spread is over the samples.
    const last = (list: number[]) => list[list.length - 1] ?? NaN;
    console.log(`memory after ${soakMinutes} min idle on the inbox: ×${last(growth.zarim).toFixed(3)} of the start, bare ×${last(growth.baseline).toFixed(3)}`);
    report(`idle soak of ${soakMinutes} min: web process memory, end against start`, [last(growth.zarim)], [last(growth.baseline)], "×");
});
