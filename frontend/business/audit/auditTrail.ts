import type { AuditEvent } from "../../core/contract/index.js";
import { csvText } from "../../core/csv.js";

/** The group of an action: what comes before its first dot, or the whole action. */
export function auditActionGroup(action: string): string {
  const dot = action.indexOf(".");
  return dot < 0 ? action : action.slice(0, dot);
}

/** "a.b_c.d" reads "B c d"; an action with nothing after its group reads as it is. */
export function auditActionLabel(action: string): string {
  const dot = action.indexOf(".");
  const words = dot < 0 ? "" : action.slice(dot + 1).split(".").join(" ").replaceAll("_", " ");
  return words === "" ? action : words.charAt(0).toUpperCase() + words.slice(1);
}

/** Who acted, as the page and the file name them: the service itself is "Zarim". */
export const auditActor = (event: Pick<AuditEvent, "actor" | "actorKind">) => (event.actorKind === "SYSTEM" ? "Zarim" : event.actor);

/** The distinct groups, in plain character-code order. */
export const auditGroups = (events: readonly AuditEvent[]) =>
  [...new Set(events.map((event) => auditActionGroup(event.action)))].sort((a, b) => (a < b ? -1 : a > b ? 1 : 0));

export function auditCsv(events: readonly AuditEvent[]): string {
  return csvText(
    ["When", "Action", "Actor", "Target type", "Target id"],
    events.map((event) => [event.createdAt, event.action, auditActor(event) ?? "", event.targetType ?? "", event.targetId ?? ""]),
  );
}

/** "audit-2026-01-31.csv", by the date in UTC. */
export const auditFileName = (now: Date) => `audit-${now.toISOString().slice(0, 10)}.csv`;
