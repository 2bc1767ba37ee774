import type { Approval } from "../../../core/contract/index.js";

const DAY_MS = 86_400_000;

/** When a decision is due, in whole days rounded half up: "2 days overdue", "Due today", "Due in 1 day". */
export function approvalDueText(dueAt: string, now: number): string {
  const days = Math.floor((Date.parse(dueAt) - now) / DAY_MS + 0.5);
  const count = (n: number) => `${n} day${n === 1 ? "" : "s"}`;
  if (days < 0) return `${count(-days)} overdue`;
  if (days === 0) return "Due today";
  return `Due in ${count(days)}`;
}

const kindLabels: Readonly<Record<string, string>> = {
  PAYMENT: "Payment",
  SPEND: "Spend",
  QUOTE: "Quote",
  RECORD: "Record",
  DISCOUNT: "Discount",
  POLICY: "Policy exception",
  CUSTOM: "Approval",
};

export const approvalKindLabel = (kind: string): string => kindLabels[kind] ?? kind;

const stateTones: Readonly<Record<string, string>> = {
  PENDING: "warn",
  APPROVED: "ok",
  REJECTED: "bad",
  CANCELLED: "neutral",
  INVALIDATED: "warn",
};

export const approvalStateTone = (state: string): string => stateTones[state] ?? "neutral";

/** The facts line of a decision, each only when its value is there. */
export function approvalFacts(approval: Approval, now: number): string[] {
  return [
    approval.requestedByName && `Raised by ${approval.requestedByName}`,
    approval.delegatedToName && `Delegated to ${approval.delegatedToName}`,
    approval.dueAt && approvalDueText(approval.dueAt, now),
    approval.decidedByName && `${approval.state === "APPROVED" ? "Approved" : "Decided"} by ${approval.decidedByName}`,
    approval.decisionReason && `Reason: ${approval.decisionReason}`,
  ].filter((fact): fact is string => Boolean(fact));
}
