// Prints the time and peak memory of writing the audit trail's CSV for 50,000 events, beside
// writing the same rows with a plain join (no quoting, no guard) in the same run. Each way runs in
// a process of its own, so the peak resident memory it reports is its own; the processes
// alternate which way goes first.
//   npm run audit-csv -w bench [-- --smoke]   (--smoke: one process each, two writes)
import { spawnSync } from "node:child_process";
import { fileURLToPath } from "node:url";
import type { AuditEvent } from "../frontend/core/contract/index.js";
import { auditActor, auditCsv } from "../frontend/business/audit/auditTrail.js";
import { report } from "./figures.js";

const smoke = process.argv.includes("--smoke");
const EVENTS = 50_000;
const ROUNDS = smoke ? 2 : 7;
const PROCESSES = smoke ? 1 : 3;
type Way = "writer" | "join";

function events(): AuditEvent[] {
  const actions = ["payments.payment.approved", "business.access.changed", "login", "mailboxes.mailbox.connected"];
  const start = Date.UTC(2026, 0, 1);
  return Array.from({ length: EVENTS }, (_, i) => ({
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

const plainJoin = (rows: readonly AuditEvent[]) =>
  ["When,Action,Actor,Target type,Target id", ...rows.map((e) => [e.createdAt, e.action, auditActor(e), e.targetType ?? "", e.targetId ?? ""].join(","))].join("\r\n");

function measure(way: Way): void {
  const rows = events();
  const write = way === "writer" ? auditCsv : plainJoin;
  const before = process.memoryUsage().rss;
  const times: number[] = [];
  let length = 0;
  for (let round = 0; round < ROUNDS; round += 1) {
    const started = performance.now();
    length = write(rows).length;
    times.push(performance.now() - started);
  }
  const peak = process.resourceUsage().maxRSS * 1024;
  console.log(JSON.stringify({ times, before, peak, length }));
}

interface Figures {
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
if (asked === "writer" || asked === "join") measure(asked);
else {
  const mib = (n: number) => `${(n / 1024 / 1024).toFixed(1)} MiB`;
  const runs: Record<Way, Figures[]> = { join: [], writer: [] };
  for (let i = 0; i < PROCESSES; i++) for (const way of i % 2 ? (["writer", "join"] as const) : (["join", "writer"] as const)) runs[way].push(run(way));
  console.log(`audit CSV of ${EVENTS.toLocaleString("en")} events, ${ROUNDS} writes in each of ${PROCESSES} processes a way`);
  const growth = (f: Figures) => f.peak - f.before;
  for (const [name, way] of [["plain join", "join"], ["CSV writer", "writer"]] as const) {
    const last = runs[way].at(-1);
    if (last) console.log(`${name.padEnd(11)} resident before ${mib(last.before)}, peak ${mib(last.peak)} (+${mib(growth(last))}); ${(last.length / 1024 / 1024).toFixed(1)} MiB of text`);
  }
  report(`audit CSV of ${EVENTS.toLocaleString("en")} events, vs a plain join`, runs.writer.flatMap((f) => f.times), runs.join.flatMap((f) => f.times), "ms");
  report("audit CSV, peak resident growth, vs a plain join", runs.writer.map((f) => growth(f) / 1024 / 1024), runs.join.map((f) => growth(f) / 1024 / 1024), "MiB");
}
