import { describe, expect, it } from "vitest";
import { auditActionGroup, auditActionLabel, auditFileName, auditGroups } from "./auditTrail.js";
import type { AuditEvent } from "../../core/contract/index.js";

describe("audit actions", () => {
  it.each([
    ["a.b_c.d", "a", "B c d"],
    ["payments.payment.marked_paid", "payments", "Payment marked paid"],
    ["login", "login", "login"],
    ["business.", "business", "business."],
    [".hidden", "", "Hidden"],
  ])("%s is in group %j and reads %j", (action, group, label) => {
    expect(auditActionGroup(action)).toBe(group);
    expect(auditActionLabel(action)).toBe(label);
  });

  it("lists each group once, in character-code order", () => {
    const events = ["payments.x", "Zeta.y", "business.a", "payments.z", "audit"].map((action) => ({ action }) as AuditEvent);
    expect(auditGroups(events)).toEqual(["Zeta", "audit", "business", "payments"]);
  });
});

describe("auditFileName", () => {
  it.each([
    ["2026-03-01T00:30:00+02:00", "audit-2026-02-28.csv"],
    ["2026-12-31T23:30:00-05:00", "audit-2027-01-01.csv"],
    ["2026-07-04T12:00:00Z", "audit-2026-07-04.csv"],
  ])("%s is saved as %s", (moment, name) => {
    expect(auditFileName(new Date(moment))).toBe(name);
  });
});
