import type { HealthReason, ReferenceHealth } from "@zarim/frontend/contract";

import { isOpenPayment, type PaymentRecord } from "../state/books.js";
import type { MessageRecord, ReferenceRecord, TodoRecord } from "../state/records.js";
import type { StandinState } from "../state/store.js";

// What the server knows about each reference from the rest of the workspace: its mail, to-dos,
// files, money, questions and decisions, and from them its health. Gathered in one pass over the
// organisation, so a list of thousands of references costs one walk of each collection.

/** Nothing from outside for longer than this makes an active reference worth a look. */
const quietDays = 14;
const day = 86_400_000;

export interface ReferenceFacts {
  messages: Map<string, MessageRecord[]>;
  todos: Map<string, TodoRecord[]>;
  attachments: Map<string, number>;
  payments: Map<string, PaymentRecord[]>;
  openRequests: Map<string, number>;
  pendingApprovals: Map<string, number>;
  companyNames: Map<string, string>;
}

function grouped<T>(items: readonly T[], key: (item: T) => string | null | undefined): Map<string, T[]> {
  const groups = new Map<string, T[]>();
  for (const item of items) {
    const k = key(item);
    if (!k) continue;
    const group = groups.get(k);
    if (group) group.push(item);
    else groups.set(k, [item]);
  }
  return groups;
}

function counted<T>(items: readonly T[], keys: (item: T) => (string | null | undefined)[]): Map<string, number> {
  const counts = new Map<string, number>();
  for (const item of items) for (const k of keys(item)) if (k) counts.set(k, (counts.get(k) ?? 0) + 1);
  return counts;
}

export function referenceFacts(state: StandinState, organizationId: string): ReferenceFacts {
  const books = state.books(organizationId);
  const world = state.world;
  const paymentReference = new Map(books.payments.map((p) => [p.id, p.referenceId]));
  return {
    messages: grouped(world.messages, (m) => m.referenceId),
    todos: grouped(world.todos, (t) => (t.organizationId === organizationId ? t.referenceId : null)),
    attachments: counted(world.attachments, (a) => [a.messageId]),
    payments: grouped(books.payments, (p) => p.referenceId),
    openRequests: counted(
      books.requests.filter((r) => r.state === "PENDING" || r.state === "IN_PROGRESS"),
      (r) => r.context.filter((c) => c.kind === "reference").map((c) => c.targetId),
    ),
    pendingApprovals: counted(
      books.approvals.filter((a) => a.state === "PENDING"),
      (a) => [a.paymentId ? paymentReference.get(a.paymentId) : null],
    ),
    companyNames: new Map(books.companies.map((c) => [c.id, c.name])),
  };
}

const openTodo = (todo: TodoRecord) => todo.status !== "DONE" && todo.status !== "CANCELLED";
const plural = (n: number, one: string, many: string) => `${n} ${n === 1 ? one : many}`;
const waitingWords: Record<string, string> = { CLIENT: "the client", SUPPLIER: "a supplier", COLLEAGUE: "a colleague", INTERNAL: "us", OTHER: "something else" };

/** The figures of one reference, from the facts gathered for its organisation. */
export function referenceFigures(state: StandinState, reference: ReferenceRecord, facts: ReferenceFacts) {
  const now = state.now();
  const today = new Date(now).toISOString().slice(0, 10);
  const messages = facts.messages.get(reference.id) ?? [];
  const todos = facts.todos.get(reference.id) ?? [];
  const open = todos.filter(openTodo);
  const overdueTodos = open.filter((t) => t.dueAt !== null && Date.parse(t.dueAt) < now).length;
  const latest = (outbound: boolean) => messages.filter((m) => m.isOutbound === outbound).reduce<string | null>((at, m) => (at === null || m.sentAt > at ? m.sentAt : at), null);
  const payments = (facts.payments.get(reference.id) ?? []).filter((p) => isOpenPayment(p.status));
  const currency = payments[0]?.currency ?? null;
  const financeOverdueCount = payments.filter((p) => p.dueDate !== null && p.dueDate < today).length;
  const pendingApprovalCount = facts.pendingApprovals.get(reference.id) ?? 0;
  const lastExternalAt = latest(false);
  const figures = {
    messageCount: messages.length,
    fileCount: messages.reduce((sum, m) => sum + (facts.attachments.get(m.id) ?? 0), 0),
    openTodoCount: open.length,
    waitingTodoCount: todos.filter((t) => t.status === "WAITING").length,
    overdueTodoCount: overdueTodos,
    lastActivityAt: messages.reduce((at, m) => (m.sentAt > at ? m.sentAt : at), reference.createdAt),
    openRequestCount: facts.openRequests.get(reference.id) ?? 0,
    pendingApprovalCount,
    financePendingMinor: currency === null ? null : payments.filter((p) => p.currency === currency).reduce((sum, p) => sum + p.amountMinor, 0),
    financeOverdueCount: currency === null ? null : financeOverdueCount,
    financeCurrency: currency,
    lastExternalAt,
    lastInternalAt: latest(true),
    primaryCompanyName: reference.primaryCompanyId ? (facts.companyNames.get(reference.primaryCompanyId) ?? null) : null,
  };
  const reasons: HealthReason[] = [];
  if (overdueTodos > 0) reasons.push({ key: "overdue_tasks", label: `${plural(overdueTodos, "task", "tasks")} late`, tone: "danger" });
  if (financeOverdueCount > 0) reasons.push({ key: "overdue_money", label: `${plural(financeOverdueCount, "payment", "payments")} overdue`, tone: "danger" });
  if (reference.state === "ACTIVE" && reference.dueOn && reference.dueOn < today) reasons.push({ key: "deadline_passed", label: "The deadline has passed", tone: "danger" });
  if (pendingApprovalCount > 0) reasons.push({ key: "decision_pending", label: `${plural(pendingApprovalCount, "decision", "decisions")} waiting`, tone: "warn" });
  const waitingOn = reference.waitingOn ? waitingWords[reference.waitingOn] : undefined;
  if (waitingOn) reasons.push({ key: "waiting", label: `Waiting on ${waitingOn}`, tone: "warn" });
  const quietFor = lastExternalAt === null ? 0 : Math.floor((now - Date.parse(lastExternalAt)) / day);
  if (reference.state === "ACTIVE" && quietFor > quietDays) reasons.push({ key: "quiet", label: `Nothing from outside for ${quietFor} days`, tone: "info" });
  const health: ReferenceHealth = { level: reasons.some((r) => r.tone === "danger") ? "attention" : reasons.length > 0 ? "watch" : "ok", reasons };
  return { ...figures, health };
}
