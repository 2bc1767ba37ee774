import type { Department } from "../../core/contract/index.js";

/** Whether the ticked members differ from the department's: another number of them, or one it does not have. */
export function ticksChanged(ticked: ReadonlySet<string>, department: Pick<Department, "members">): boolean {
  if (ticked.size !== department.members.length) return true;
  const current = new Set(department.members.map((member) => member.membershipId));
  return [...ticked].some((id) => !current.has(id));
}

/** The ticks with one member ticked or unticked. */
export function toggledTick(ticked: ReadonlySet<string>, membershipId: string): Set<string> {
  const next = new Set(ticked);
  if (!next.delete(membershipId)) next.add(membershipId);
  return next;
}
