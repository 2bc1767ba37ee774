import { readdirSync, readFileSync, readlinkSync } from "node:fs";

interface ProcessEntry {
  pid: number;
  parent: number;
  group: number;
  name: string;
  /** The kernel's state letter: R running, S sleeping, D in an uninterruptible wait, T stopped, ... */
  state: string;
}

// Live processes, read from /proc; zombies count as ended.
function processes(): ProcessEntry[] {
  const entries: ProcessEntry[] = [];
  for (const name of readdirSync("/proc")) {
    if (!/^\d+$/.test(name)) continue;
    let stat: string;
    try {
      stat = readFileSync(`/proc/${name}/stat`, "utf8");
    } catch {
      continue;
    }
    // pid (comm) state ppid pgrp ...: the name may hold blanks and parentheses.
    const close = stat.lastIndexOf(")");
    const [state = "", parent = "0", group = "0"] = stat.slice(close + 2).split(" ");
    if (state === "Z" || state === "X") continue;
    entries.push({ pid: Number(name), parent: Number(parent), group: Number(group), name: stat.slice(stat.indexOf("(") + 1, close), state });
  }
  return entries;
}

export function childrenOf(parent: number, name: string): number[] {
  return processes()
    .filter((p) => p.parent === parent && p.name === name)
    .map((p) => p.pid);
}

/** The live processes of process group `group`, with the names the kernel keeps (15 characters at most). */
export function groupMembers(group: number): { pid: number; name: string }[] {
  return processes()
    .filter((p) => p.group === group)
    .map(({ pid, name }) => ({ pid, name }));
}

/** The live processes of group `group` with their state and the kernel function each waits in. */
export function groupStates(group: number): { pid: number; name: string; state: string; waitsIn: string }[] {
  return processes()
    .filter((p) => p.group === group)
    .map(({ pid, name, state }) => {
      let waitsIn = "";
      try {
        waitsIn = readFileSync(`/proc/${pid}/wchan`, "utf8");
      } catch {
        // gone meanwhile
      }
      return { pid, name, state, waitsIn };
    });
}

/** The live processes that run one of the `programs` (absolute paths), with their parents. */
export function runningPrograms(programs: readonly string[]): { pid: number; parent: number; program: string }[] {
  return processes().flatMap((p) => {
    let program: string;
    try {
      program = readlinkSync(`/proc/${p.pid}/exe`);
    } catch {
      return [];
    }
    return programs.includes(program) ? [{ pid: p.pid, parent: p.parent, program }] : [];
  });
}

/**
 * Whether process `pid` has reaped a child that ran: from then on the page faults of its waited-for
 * children count in its own stat, so the mark stays however briefly the child lived.
 */
export function hasReapedChild(pid: number): boolean {
  let stat: string;
  try {
    stat = readFileSync(`/proc/${pid}/stat`, "utf8");
  } catch {
    return false;
  }
  // state ppid pgrp session tty_nr tpgid flags minflt cminflt ...
  const childFaults = stat.slice(stat.lastIndexOf(")") + 2).split(" ")[8] ?? "0";
  return Number(childFaults) > 0;
}

export function isAlive(pid: number): boolean {
  return processes().some((p) => p.pid === pid);
}

export async function waitFor(condition: () => boolean, timeoutMs: number): Promise<boolean> {
  const deadline = Date.now() + timeoutMs;
  while (!condition()) {
    if (Date.now() > deadline) return false;
    await new Promise((r) => setTimeout(r, 50));
  }
  return true;
}
