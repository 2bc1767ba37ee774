// Prints the time of writing the audit trail's CSV for the 200 events the page reads, and the time
// and peak memory for 50,000 as a stress line, beside a baseline that writes the same file by hand
// in one pass: quoted where a field holds a comma, a quote or a line break, and formula text
// guarded, byte for byte the writer's file (checked before anything is timed). Each way runs in a
// process of its own, so the peak resident memory it reports is its own; the processes alternate
// which way goes first.
//   npm run audit-csv -w bench [-- --smoke]   (--smoke: one process each, two writes)
import { spawnSync } from "node:child_process";
import { fileURLToPath } from "node:url";
import type { AuditEvent } from "../frontend/core/contract/index.js";
import { auditActor, auditCsv } from "../frontend/business/audit/auditTrail.js";
import { report } from "./figures.js";

const smoke = process.argv.includes("--smoke");
const PAGE = 200;
const STRESS = 50_000;
const ROUNDS = smoke ? 2 : 7;
const PROCESSES = smoke ? 1 : 3;
/** Writes of the page's events timed together for one sample: one alone is below the clock's grain. */
const PAGE_WRITES = smoke ? 2 : 50;
type Way = "writer" | "baseline";

function events(count: number): AuditEvent[] {
  const actions = ["payments.payment.approved", "business.access.changed", "login", "mailboxes.mailbox.connected"];
  const start = Date.UTC(2026, 0, 1);
  return Array.from({ length: count }, (_, i) => ({
    id: `00000000-0000-4000-8000-${String(i).padStart(12, "0")}`,
    action: actions[i % actions.length] ?? "login",
    actor: i % 9 === 0 ? "Hale, Mira" : i % 13 === 0 ? "=SUM(A1)" : "Tomas Berg",
    actorKind: i % 7 === 0 ? "SYSTEM" : "USER",
    targetType: i % 5 === 0 ? null : i % 11 === 0 ? 'invoice "draft"' : "payment",
    targetId: i % 17 === 0 ? "line one\nline two" : `INV-${i}`,
    metadata: {},
    createdAt: new Date(start + i * 60_000).toISOString(),
  }));
}

const FORMULA = /^[=+\-@\t\r]/;
const QUOTED = /[",\r\n]/;
function handCell(text: string): string {
  const guarded = FORMULA.test(text) ? `'${text}` : text;
  return QUOTED.test(guarded) ? `"${guarded.replaceAll('"', '""')}"` : guarded;
}

function handWritten(rows: readonly AuditEvent[]): string {
  let text = "When,Action,Actor,Target type,Target id";
  for (const e of rows) text += `\r\n${handCell(e.createdAt)},${handCell(e.action)},${handCell(auditActor(e) ?? "")},${handCell(e.targetType ?? "")},${handCell(e.targetId ?? "")}`;
  return text;
}

/** Milliseconds per write of the page's events, and of the stress list with the peak it reached. */
function measure(way: Way): void {
  const write = way === "writer" ? auditCsv : handWritten;
  const page = events(PAGE);
  const pageTimes: number[] = [];
  for (let round = 0; round < ROUNDS; round += 1) {
    const started = performance.now();
    for (let n = 0; n < PAGE_WRITES; n += 1) write(page);
    pageTimes.push((performance.now() - started) / PAGE_WRITES);
  }
  const rows = events(STRESS);
  const before = process.memoryUsage().rss;
  const times: number[] = [];
  let length = 0;
  for (let round = 0; round < ROUNDS; round += 1) {
    const started = performance.now();
    length = write(rows).length;
    times.push(performance.now() - started);
  }
  const peak = process.resourceUsage().maxRSS * 1024;
  console.log(JSON.stringify({ pageTimes, times, before, peak, length }));
}

interface Figures {
  pageTimes: number[];
  times: number[];
  before: number;
  peak: number;
  length: number;
}

function run(way: Way): Figures {
  const child = spawnSync(process.execPath, [...process.execArgv, fileURLToPath(import.meta.url), way, ...(smoke ? ["--smoke"] : [])], { encoding: "utf8" });
  if (child.status !== 0) throw new Error(`${way} failed: ${child.stderr}`);
  return JSON.parse(child.stdout.trim().split("\n").pop() ?? "{}") as Figures;
}

const asked = process.argv[2];
if (asked === "writer" || asked === "baseline") measure(asked);
else {
  const sample = events(500);
  if (auditCsv(sample) !== handWritten(sample)) throw new Error("the baseline does not write the writer's file");
  const mib = (n: number) => `${(n / 1024 / 1024).toFixed(1)} MiB`;
  const runs: Record<Way, Figures[]> = { baseline: [], writer: [] };
  for (let i = 0; i < PROCESSES; i++) for (const way of i % 2 ? (["writer", "baseline"] as const) : (["baseline", "writer"] as const)) runs[way].push(run(way));
  console.log(`audit CSV, ${ROUNDS} samples in each of ${PROCESSES} processes a way`);
  const growth = (f: Figures) => f.peak - f.before;
  for (const [name, way] of [["hand-written", "baseline"], ["CSV writer", "writer"]] as const) {
    const last = runs[way].at(-1);
    if (last) console.log(`${name.padEnd(12)} resident before ${mib(last.before)}, peak ${mib(last.peak)} (+${mib(growth(last))}); ${(last.length / 1024 / 1024).toFixed(1)} MiB of text`);
  }
  report(`audit CSV of the page's ${PAGE} events, vs one hand-written pass`, runs.writer.flatMap((f) => f.pageTimes), runs.baseline.flatMap((f) => f.pageTimes), "ms", 3);
  report(`audit CSV of ${STRESS.toLocaleString("en")} events (stress), vs one hand-written pass`, runs.writer.flatMap((f) => f.times), runs.baseline.flatMap((f) => f.times), "ms");
  report("audit CSV, peak resident growth, vs one hand-written pass", runs.writer.map((f) => growth(f) / 1024 / 1024), runs.baseline.map((f) => growth(f) / 1024 / 1024), "MiB");
}
