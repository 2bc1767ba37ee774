import type { Member } from "../core/contract/index.js";
import { readIsoDate } from "../core/contract/index.js";
import { formatDayMonth } from "./dates.js";

// Small texts of the pages that list the workspace's members.

/** The first character in upper case, the rest in lower case: "OWNER" reads "Owner". */
export const capitalise = (text: string): string => text.charAt(0).toUpperCase() + text.slice(1).toLowerCase();

/** How a member is named in lists: the display name, else the sign-in name. */
export const memberName = (member: Pick<Member, "displayName" | "username">): string => member.displayName || member.username;

/** The names of the modules a member may hold; any other key is shown as it is. */
export const MODULE_LABELS: ReadonlyMap<string, string> = new Map([
  ["operations", "Operations"],
  ["finance", "Finance"],
  ["sales", "Sales"],
  ["management", "Management"],
]);

/** Whether today, the UTC calendar date, lies within the member's absence; a missing end is open. */
export function isAwayToday(member: Pick<Member, "absenceFrom" | "absenceTo">, now = new Date()): boolean {
  const { absenceFrom: from, absenceTo: to } = member;
  if (!from && !to) return false;
  const today = now.toISOString().slice(0, 10);
  return !(from && from > today) && !(to && to < today);
}

/** A calendar date as the day number and the short month name, read at local midnight; "—" without one. */
export const formatDayAndMonth = (date: string | null | undefined): string => {
  const day = readIsoDate(date ?? "");
  return day ? formatDayMonth(day) : "—";
};

/** An absence as "3 Mar → 9 Mar", with "—" for a missing end. */
export const formatAbsenceRange = (from: string | null | undefined, to: string | null | undefined): string => `${formatDayAndMonth(from)} → ${formatDayAndMonth(to)}`;
