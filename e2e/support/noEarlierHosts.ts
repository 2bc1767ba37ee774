import { automationBinary, hostBinary } from "./paths.js";
import { runningPrograms } from "./processes.js";

// Run once before the desktop suite: a host an earlier run left behind would hold the
// single-instance claim on its session and keep the stand-in's port busy, and the tests would fail
// for it in ways that do not say so. Such a host is named instead.
export default function noEarlierHosts(): void {
  const left = runningPrograms([automationBinary, hostBinary]);
  if (left.length === 0) return;
  const listed = left.map((p) => `${p.pid} (${p.program}, parent ${p.parent})`).join(", ");
  throw new Error(`hosts of an earlier run are still alive: ${listed}; end them (kill PID) before the desktop suite runs`);
}
