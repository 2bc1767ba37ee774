import type { Department, Member } from "../../core/contract/index.js";
import { isAwayToday } from "../../shell/memberText.js";

export interface FilterChip {
  key: string;
  label: string;
}

const FIXED_CHIPS: readonly FilterChip[] = [
  { key: "all", label: "All" },
  { key: "OWNER", label: "Owners" },
  { key: "ADMIN", label: "Admins" },
  { key: "MEMBER", label: "Members" },
  { key: "pending", label: "Not signed in" },
  { key: "away", label: "Away" },
  { key: "suspended", label: "Suspended" },
];

const DEPARTMENT_PREFIX = "dept:";

/** The chips of the directory: the fixed ones, then each routing department that is live and has people. */
export const filterChips = (departments: readonly Department[]): FilterChip[] => [
  ...FIXED_CHIPS,
  ...departments
    .filter((department) => !department.archived && department.memberCount > 0)
    .map((department) => ({ key: `${DEPARTMENT_PREFIX}${department.id}`, label: department.name })),
];

function keeps(filter: string, member: Member, departments: readonly Department[], now: Date): boolean {
  switch (filter) {
    case "all":
      return true;
    case "OWNER":
    case "ADMIN":
    case "MEMBER":
      return member.role === filter;
    case "pending":
      return member.mustChangePassword;
    case "away":
      return isAwayToday(member, now);
    case "suspended":
      return member.status !== "ACTIVE";
  }
  if (!filter.startsWith(DEPARTMENT_PREFIX)) return false;
  const department = departments.find((candidate) => candidate.id === filter.slice(DEPARTMENT_PREFIX.length));
  return department?.members.some((entry) => entry.membershipId === member.membershipId) ?? false;
}

/** The members kept by the search (display name and user name, in lower case) and the filter, in the server's order. */
export function filterMembers(members: readonly Member[], departments: readonly Department[], filter: string, search: string, now = new Date()): Member[] {
  const needle = search.toLowerCase();
  return members.filter(
    (member) => (needle === "" || `${member.displayName ?? ""} ${member.username}`.toLowerCase().includes(needle)) && keeps(filter, member, departments, now),
  );
}
