import { describe, expect, test } from "vitest";
import type { Department, Member } from "../../core/contract/index.js";
import { filterChips, filterMembers } from "./directoryFilter.js";

const member = (id: string, changes: Partial<Member> = {}): Member => ({
  membershipId: id, userId: id, username: `lhf-${id}`, displayName: id.toUpperCase(), mustChangePassword: false, role: "MEMBER", status: "ACTIVE",
  title: null, modules: [], mailboxCount: 0, absenceFrom: null, absenceTo: null, ...changes,
});
const department = (id: string, memberIds: string[], changes: Partial<Department> = {}): Department => ({
  id, name: `Dept ${id}`, description: "", archived: false, memberCount: memberIds.length,
  members: memberIds.map((membershipId) => ({ membershipId, displayName: null, username: null })), openPayments: 0, ...changes,
});

const now = new Date("2026-03-10T12:00:00Z");
const members = [
  member("ann", { role: "OWNER" }),
  member("bob", { role: "ADMIN", mustChangePassword: true }),
  member("cy", { status: "INVITED" }),
  member("di", { status: "SUSPENDED", absenceFrom: "2026-03-09", absenceTo: null }),
  member("ed", { status: "REMOVAL_PENDING", displayName: null, username: "lhf-EDWARD" }),
  member("fay", { status: "REMOVED", absenceFrom: "2026-03-11", absenceTo: "2026-03-12" }),
];
const departments = [department("d1", ["bob", "fay"]), department("d2", ["ann"], { archived: true }), department("d3", [])];
const kept = (filter: string, search = "") => filterMembers(members, departments, filter, search, now).map((m) => m.membershipId);

describe("the directory filter", () => {
  test.each([
    { filter: "all", keeps: ["ann", "bob", "cy", "di", "ed", "fay"] },
    { filter: "OWNER", keeps: ["ann"] },
    { filter: "ADMIN", keeps: ["bob"] },
    { filter: "MEMBER", keeps: ["cy", "di", "ed", "fay"] },
    { filter: "pending", keeps: ["bob"] },
    { filter: "away", keeps: ["di"] },
    { filter: "suspended", keeps: ["cy", "di", "ed", "fay"] },
    { filter: "dept:d1", keeps: ["bob", "fay"] },
    { filter: "dept:gone", keeps: [] },
  ])("$filter", ({ filter, keeps }) => {
    expect(kept(filter)).toEqual(keeps);
  });

  test.each([
    { search: "edward", keeps: ["ed"], why: "the user name in any case" },
    { search: "BOB", keeps: ["bob"], why: "the display name in any case" },
    { search: " ", keeps: ["ann", "bob", "cy", "di", "ed", "fay"], why: "a space joins the two names" },
    { search: "ann lhf", keeps: ["ann"], why: "across the two names" },
    { search: " ann", keeps: [], why: "as typed, spaces included" },
  ])("a search of '$search' finds $why", ({ search, keeps }) => {
    expect(kept("all", search)).toEqual(keeps);
  });

  test("a search and a filter both apply", () => {
    expect(kept("suspended", "lhf-d")).toEqual(["di"]);
  });
});

test("department chips follow the fixed ones, for live departments with people only", () => {
  expect(filterChips(departments).map((chip) => chip.label)).toEqual(["All", "Owners", "Admins", "Members", "Not signed in", "Away", "Suspended", "Dept d1"]);
});
