import type { PaymentApprovalRule, PaymentDirection, PaymentKind, PaymentRoute } from "../../core/contract/index.js";

/** One question of the routing page; its route has the same direction and kind, a null kind meaning every other kind. */
export interface RoutingQuestion {
  id: string;
  question: string;
  hint: string;
  direction: PaymentDirection;
  kind: PaymentKind | null;
}

export const routingQuestions: readonly RoutingQuestion[] = [
  { id: "supplier", question: "Who handles supplier payments?", hint: "Proformas and invoices this company has to pay", direction: "OUT", kind: "SUPPLIER" },
  { id: "client", question: "Who chases client payments?", hint: "Money owed to this company", direction: "IN", kind: "CLIENT" },
  { id: "refund", question: "Who handles refunds?", hint: "Money going back out to a client", direction: "OUT", kind: "REFUND" },
  { id: "out", question: "Everything else going out", hint: "Deposits, balances, commissions", direction: "OUT", kind: null },
  { id: "in", question: "Everything else coming in", hint: "Deposits and balances owed to this company", direction: "IN", kind: null },
];

export const answeringRoute = (routes: readonly PaymentRoute[], question: RoutingQuestion) =>
  routes.find((route) => route.direction === question.direction && (route.kind ?? null) === question.kind);

const directionScope = { OUT: "Money out", IN: "Money in" } as const;

/** "Money in · client", or "Both directions" for a rule of neither direction. */
export function ruleScope(rule: Pick<PaymentApprovalRule, "direction" | "kind">): string {
  const direction = rule.direction ? directionScope[rule.direction] : "Both directions";
  return rule.kind ? `${direction} · ${rule.kind.toLowerCase().replaceAll("_", " ")}` : direction;
}

/** A member of a department by name: the display name, else the username, else "Someone". */
export const memberName = (member: { displayName?: string | null; username?: string | null }) => member.displayName || member.username || "Someone";
