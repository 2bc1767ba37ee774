import { expect, test } from "vitest";
import { buildApproval } from "../../../core/contract/fixtures/index.js";
import { approvalDueText, approvalFacts } from "./approvalTexts.js";

const now = Date.parse("2026-03-10T12:00:00Z");
const hours = (h: number) => new Date(now + h * 3_600_000).toISOString();

test.each([
  [-40, "2 days overdue"],
  [-36, "1 day overdue"],
  [-12, "Due today"],
  [11, "Due today"],
  [12, "Due in 1 day"],
  [30, "Due in 1 day"],
  [36, "Due in 2 days"],
  [-72, "3 days overdue"],
])("a decision due %i hours from now reads %j", (offset, text) => {
  expect(approvalDueText(hours(offset), now)).toBe(text);
});

test("the facts name the decider as approver only for an approved decision", () => {
  const decided = { decidedByName: "Mira Lind", decisionReason: "Over budget", requestedByName: null };
  expect(approvalFacts(buildApproval({ ...decided, state: "APPROVED" }), now)).toEqual(["Approved by Mira Lind", "Reason: Over budget"]);
  expect(approvalFacts(buildApproval({ ...decided, state: "REJECTED" }), now)).toEqual(["Decided by Mira Lind", "Reason: Over budget"]);
});
