import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { automationBinary, repoRoot } from "../../e2e/support/paths.js";
import { childrenOf } from "../../e2e/support/processes.js";
import { DriverSession } from "../../e2e/support/webdriver.js";

// The host and its baseline, a bare web view on the same scheme (bench/host/bare_webview.c), both
// driven through WebKitWebDriver so that the same script measures both inside their pages.

export const bareBinary = resolve(repoRoot, "bench/out/bare_webview");
export const smoke = process.env.BENCH_SMOKE === "1";

export interface Side {
  name: "zarim" | "baseline";
  session: DriverSession;
  /** The UI process, which runs the handlers. */
  pid: number;
}

function uiProcess(program: string): number {
  const [pid] = childrenOf(process.pid, "WebKitWebDriver").flatMap((driver) => childrenOf(driver, program));
  if (pid === undefined) throw new Error(`${program} did not start under the driver`);
  return pid;
}

export interface Pair {
  sides: [Side, Side];
  /** The host's Downloads folder, made for the run; the bare side writes where it is told. */
  downloads: string;
  close(): Promise<void>;
}

export async function startPair(): Promise<Pair> {
  const home = mkdtempSync(join(tmpdir(), "zarim-bench-"));
  const downloads = join(home, "Downloads");
  mkdirSync(downloads);
  writeFileSync(join(home, "user-dirs.dirs"), `XDG_DOWNLOAD_DIR="${downloads}"\n`);
  const zarim = await DriverSession.start(automationBinary, {
    command: ["env"],
    env: { ...process.env, XDG_CONFIG_HOME: home },
  });
  const zarimPid = uiProcess("zarim-e2e");
  const bare = await DriverSession.start(bareBinary);
  for (const session of [zarim, bare]) await quiet(session);
  return {
    sides: [
      { name: "zarim", session: zarim, pid: zarimPid },
      { name: "baseline", session: bare, pid: uiProcess("bare_webview") },
    ],
    downloads,
    async close() {
      await zarim.close();
      await bare.close();
      rmSync(home, { recursive: true, force: true });
    },
  };
}

// What the page itself does while idle is not the calls' cost: its timers end and its document
// empties, as the bare page's is, before anything is measured.
async function quiet(session: DriverSession): Promise<void> {
  await session.execute(
    `const last = setTimeout(() => {}, 0);
     for (let id = 0; id <= last; id++) { clearTimeout(id); clearInterval(id); }
     document.body.replaceChildren();
     return null;`,
  );
}

/** CPU time all the process's threads have used, those ended included, in milliseconds. */
export function processCpuMs(pid: number): number {
  const stat = readFileSync(`/proc/${pid}/stat`, "utf8");
  const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
  return ((Number(fields[11]) + Number(fields[12])) / TICKS_PER_SECOND) * 1000;
}
const TICKS_PER_SECOND = 100;

/**
 * The page script's start: `call(cmd, args)` makes one call as the page makes it (the host's
 * bridge, or the bare handler over the same transport: the JSON text as a message, from 64 KiB on
 * as the body of a POST, each of which the bare side parses), `save(path, bytes)` writes a file
 * (the host's fs plug-in, or the bare POST that writes its body).
 */
export const pageHelpers = `
  const ipc = window.__ZARIM_IPC__;
  const bareCall = (cmd, args) => {
    const json = JSON.stringify(args);
    if (json.length < 64 * 1024) return window.webkit.messageHandlers.zarim.postMessage("\\n" + cmd + "\\n" + json).then(JSON.parse);
    return fetch("zarim://localhost/__zarim_ipc__", { method: "POST", body: json }).then((r) => r.text()).then(JSON.parse);
  };
  const call = ipc ? (cmd, args) => ipc.invoke(cmd, args) : bareCall;
  const save = ipc
    ? (path, bytes) => ipc.invoke("plugin:fs|write_file", { path, contents: bytes })
    : (path, bytes) => fetch("zarim://localhost/__zarim_ipc__", { method: "POST", body: bytes, headers: { "Bench-Path": path } })
        .then((r) => r.text());
`;

export interface Figure {
  what: string;
  unit: string;
  zarim: number[];
  baseline: number[];
}

function median(values: number[]): number {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? (sorted[mid] ?? NaN) : ((sorted[mid - 1] ?? NaN) + (sorted[mid] ?? NaN)) / 2;
}

function spread(values: number[]): string {
  const f = (v: number) => v.toFixed(3);
  return `min ${f(Math.min(...values))} / median ${f(median(values))} / max ${f(Math.max(...values))}`;
}

/** Prints a figure for people, then its machine-readable line. */
export function report(figure: Figure): void {
  const z = median(figure.zarim);
  const b = median(figure.baseline);
  const ratio = z / b;
  console.log(
    `${figure.what} (${figure.unit}, ${figure.zarim.length} rounds): zarim ${spread(figure.zarim)}; baseline ${spread(figure.baseline)}; ratio of medians ${ratio.toFixed(3)}`,
  );
  const range = (values: number[]) => `${Math.min(...values).toFixed(3)}-${Math.max(...values).toFixed(3)}`;
  console.log(["BENCH", figure.what, z.toFixed(3), b.toFixed(3), ratio.toFixed(3), figure.unit, range(figure.zarim), range(figure.baseline)].join("\t"));
}

/** Runs `measure` for both sides, `rounds` times, alternating which goes first. */
export async function interleaved(
  pair: Pair,
  rounds: number,
  measure: (side: Side) => Promise<void>,
): Promise<void> {
  for (let round = 0; round < rounds; round++) {
    const [first, second] = pair.sides;
    const order = round % 2 ? [second, first] : [first, second];
    for (const side of order) await measure(side);
  }
}
