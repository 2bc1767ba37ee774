import { randomUUID } from "node:crypto";

import { DecideApprovalRequest, MarkBatchPaidRequest, PurchaseOrderState, SaveCatalogueItemRequest } from "@zarim/frontend/contract";
import { omit } from "@zarim/frontend/contract/fixtures";
import { z } from "zod";

import { Refusal } from "../http/route.js";
import { isOpenPayment, type ApprovalRecord, type Books, type PurchaseOrderRecord } from "../state/books.js";
import type { StandinState } from "../state/store.js";
import { booksOf, byId, memberOf, removeById, requireAdmin, requireModule } from "./access.js";
import { bankFileColumns, bankFileText } from "../work/bankFile.js";
import { bodyOf, invalid, RawAnswer, type ApiRoutes, type ScopedCall } from "./define.js";
import { decidePayment, markPaid, paymentDetail } from "./payments.js";
import { memberName } from "./views.js";

// The money overview, payment runs with their bank file, approvals and approval policies, the
// catalogue and purchase orders.

const day = 86_400_000;
const NewBatch = z.object({ name: z.string().trim().min(1).max(120), paymentIds: z.array(z.guid()).min(1).max(500), columns: z.array(z.enum(bankFileColumns)).max(bankFileColumns.length) });
const Policy = z.object({ name: z.string().trim().min(1).max(120), kind: z.enum(["PAYMENT", "SPEND", "QUOTE", "RECORD", "DISCOUNT", "POLICY", "CUSTOM"]).default("PAYMENT"), thresholdMinor: z.int().min(0).nullish(), currency: z.string().length(3).nullish(), approverMembershipIds: z.array(z.guid()).max(10).default([]), active: z.boolean().default(true) });
const OrderFields = z.object({
  supplierContactId: z.guid().nullish(), referenceId: z.guid().nullish(), currency: z.string().length(3).nullish(), expectedAt: z.iso.date().nullish(), notes: z.string().max(5000).nullish(),
  lines: z.array(z.object({ description: z.string().trim().min(1).max(300), quantity: z.number().positive(), unitPriceMinor: z.int().min(0) })).max(200).default([]),
});
/** Which state an order may move to from each. */
const orderMoves: Record<z.output<typeof PurchaseOrderState>, z.output<typeof PurchaseOrderState>[]> = {
  DRAFT: ["REQUESTED", "CANCELLED"], REQUESTED: ["APPROVED", "DRAFT", "CANCELLED"], APPROVED: ["ORDERED", "CANCELLED"], ORDERED: ["RECEIVED", "CANCELLED"], RECEIVED: [], CANCELLED: [],
};

export function financeRoutes(api: ApiRoutes): void {
  const { state } = api.deps;
  const batchOf = (call: ScopedCall) => byId(booksOf(state, call).batches, call.request.params.batchId, "That payment run");
  const approvalOf = (call: ScopedCall) => byId(booksOf(state, call).approvals, call.request.params.approvalId, "That approval");
  const orderOf = (call: ScopedCall) => byId(booksOf(state, call).purchaseOrders, call.request.params.purchaseOrderId, "That purchase order");
  const isMine = (call: ScopedCall, approval: ApprovalRecord) => approval.state === "PENDING" && (approval.approverMembershipId === call.membership.id || (approval.approverMembershipId === null && call.membership.role === "OWNER"));
  const approvalView = (call: ScopedCall, approval: ApprovalRecord) => {
    return { ...omit(approval, "approverMembershipId"), isMine: isMine(call, approval) };
  };
  const pending = (call: ScopedCall) => {
    const approval = approvalOf(call);
    if (approval.state !== "PENDING") throw new Refusal(409, "APPROVAL_CLOSED", "That approval is decided already");
    return approval;
  };
  const orderTotals = (call: ScopedCall, order: PurchaseOrderRecord, fields: z.output<typeof OrderFields>) => {
    const supplier = fields.supplierContactId ? state.world.contacts.find((c) => c.id === fields.supplierContactId && c.organizationId === call.organization.id) : undefined;
    if (fields.supplierContactId && !supplier) throw invalid("That supplier is not a contact of this workspace");
    const reference = fields.referenceId ? byId(state.world.references.filter((r) => r.organizationId === call.organization.id), fields.referenceId, "That reference") : undefined;
    Object.assign(order, {
      supplierContactId: supplier?.id ?? null, supplier: supplier?.company ?? supplier?.displayName ?? null, referenceId: reference?.id ?? null, reference: reference?.title ?? null,
      currency: fields.currency ?? order.currency, expectedAt: fields.expectedAt ?? null, notes: fields.notes ?? null, lines: fields.lines,
      totalMinor: Math.round(fields.lines.reduce((sum, line) => sum + line.quantity * line.unitPriceMinor, 0)),
    });
  };

  api.scoped("GET", "/v1/payments/finance-overview", "financeOverview", (call) => financeOverview(state, call));

  api.scoped("GET", "/v1/payments/batches{?state}", "paymentBatches", (call) => {
    const wanted = call.query.get("state");
    return booksOf(state, call).batches.filter((b) => !wanted || b.state === wanted).map(({ paymentIds: _p, columns: _c, ...batch }) => batch);
  });

  api.scoped("GET", "/v1/payments/batches/candidates{?direction}", "paymentBatchCandidates", (call) => {
    const direction = call.query.get("direction");
    const items = readyToPay(booksOf(state, call))
      .filter((p) => !direction || p.direction === direction)
      .map((p) => {
        const warnings = [
          ...(p.counterpartyName ? [] : [{ field: "payee", message: "The payee is missing", blocking: true }]),
          ...(p.dueDate ? [] : [{ field: "dueDate", message: "There is no due date", blocking: false }]),
          ...(p.checkOutcome === "MISMATCH" ? [{ field: "amount", message: "The amount does not match the contract", blocking: false }] : []),
          // The stand-in keeps no bank details, so a bank file's IBAN column stays empty for every payment.
          { field: "iban", message: "No IBAN on file", blocking: false },
        ];
        return { id: p.id, title: p.title, payee: p.counterpartyName, documentNumber: p.documentNumber, amountMinor: p.amountMinor, currency: p.currency, dueDate: p.dueDate, warnings };
      });
    return { items, blocked: items.filter((i) => i.warnings.some((w) => w.blocking)).length };
  });

  api.scoped("POST", "/v1/payments/batches", "createPaymentBatch", (call) => {
    requireModule(state, call, "finance", "create");
    const { name, paymentIds, columns } = bodyOf(NewBatch, call.body);
    const books = booksOf(state, call);
    const open = new Set(readyToPay(books).map((p) => p.id));
    const payments = paymentIds.map((id) => byId(books.payments, id, "That payment"));
    if (payments.some((p) => !open.has(p.id))) throw new Refusal(409, "NOT_A_CANDIDATE", "Only approved payments outside other runs can go into a run");
    const currencies = new Set(payments.map((p) => p.currency));
    const id = randomUUID();
    books.batches.unshift({ id, name, state: "OPEN", itemCount: payments.length, totalMinor: payments.reduce((sum, p) => sum + p.amountMinor, 0), currency: currencies.size === 1 ? (payments[0]?.currency ?? null) : null, exportedAt: null, paymentIds, columns });
    return { id, name, itemCount: payments.length };
  });

  api.scoped("GET", "/v1/payments/batches/{batchId}", "paymentBatch", (call) => {
    return omit(batchOf(call), "paymentIds", "columns");
  });

  api.scoped("POST", "/v1/payments/batches/{batchId}/export", "exportPaymentBatch", (call) => {
    requireModule(state, call, "finance", "manage");
    const batch = batchOf(call);
    if (batch.state !== "OPEN" && batch.state !== "EXPORTED") throw new Refusal(409, "BATCH_CLOSED", "That payment run is closed");
    const books = booksOf(state, call);
    const payments = batch.paymentIds.map((id) => books.payments.find((p) => p.id === id)).filter((p) => p !== undefined);
    Object.assign(batch, { state: "EXPORTED", exportedAt: state.nowIso() });
    for (const payment of books.payments) if (batch.paymentIds.includes(payment.id)) payment.status = "EXPORTED";
    return new RawAnswer({ status: 200, bytes: Buffer.from(bankFileText(payments, batch.columns)), contentType: "text/csv; charset=utf-8" });
  });

  api.scoped("POST", "/v1/payments/batches/{batchId}/paid", "markBatchPaid", (call) => {
    requireModule(state, call, "finance", "edit");
    const batch = batchOf(call);
    if (batch.state !== "EXPORTED" && batch.state !== "OPEN") throw new Refusal(409, "BATCH_CLOSED", "That payment run is closed");
    const { paidOn } = bodyOf(MarkBatchPaidRequest, call.body);
    const payments = booksOf(state, call).payments.filter((p) => batch.paymentIds.includes(p.id) && p.status !== "PAID" && isOpenPayment(p.status));
    for (const payment of payments) markPaid(state, call, payment, paidOn);
    batch.state = "CLOSED";
    return { paid: payments.length, closed: true };
  });

  api.scoped("POST", "/v1/payments/batches/{batchId}/return", "returnBatchToQueue", (call) => {
    requireModule(state, call, "finance", "edit");
    const batch = batchOf(call);
    if (batch.state === "CLOSED" || batch.state === "CANCELLED") throw new Refusal(409, "BATCH_CLOSED", "That payment run is closed");
    const { paymentIds } = bodyOf(z.object({ paymentIds: z.array(z.guid()).min(1) }), call.body);
    if (paymentIds.some((id) => !batch.paymentIds.includes(id))) throw invalid("Only payments of this run can be returned");
    const books = booksOf(state, call);
    batch.paymentIds = batch.paymentIds.filter((id) => !paymentIds.includes(id));
    for (const payment of books.payments) if (paymentIds.includes(payment.id) && payment.status === "EXPORTED") payment.status = "APPROVED";
    Object.assign(batch, { itemCount: batch.paymentIds.length, totalMinor: books.payments.filter((p) => batch.paymentIds.includes(p.id)).reduce((sum, p) => sum + p.amountMinor, 0) });
  });

  api.scoped("POST", "/v1/payments/batches/{batchId}/cancel", "cancelPaymentBatch", (call) => {
    requireModule(state, call, "finance", "edit");
    const batch = batchOf(call);
    if (batch.state === "CLOSED") throw new Refusal(409, "BATCH_CLOSED", "A paid run cannot be cancelled");
    batch.state = "CANCELLED";
    for (const payment of booksOf(state, call).payments) if (batch.paymentIds.includes(payment.id) && payment.status === "EXPORTED") payment.status = "APPROVED";
  });

  api.scoped("GET", "/v1/approvals{?mine,state}", "approvals", (call) => {
    const wanted = call.query.get("state") ?? "PENDING";
    const mine = call.query.get("mine") === "true";
    return booksOf(state, call)
      .approvals.filter((a) => wanted === "ALL" || a.state === wanted)
      .filter((a) => !mine || isMine(call, a))
      .map((a) => approvalView(call, a));
  });

  api.scoped("GET", "/v1/approvals/counts", "approvalCounts", (call) => {
    const open = booksOf(state, call).approvals.filter((a) => a.state === "PENDING");
    return { mine: open.filter((a) => isMine(call, a)).length, pending: open.length };
  });

  api.scoped("GET", "/v1/approvals/{approvalId}", "approval", (call) => approvalView(call, approvalOf(call)));

  api.scoped("POST", "/v1/approvals/{approvalId}/decision", "decideApproval", (call) => {
    const approval = pending(call);
    if (!isMine(call, approval) && call.membership.role !== "OWNER") throw new Refusal(403, "FORBIDDEN", "This approval is not yours to decide");
    const { decision, reason } = bodyOf(DecideApprovalRequest, { reason: null, ...(call.body as object) });
    if (decision === "REJECT" && !reason) throw invalid("A rejection needs a reason");
    Object.assign(approval, { state: decision === "APPROVE" ? "APPROVED" : "REJECTED", decidedByName: memberName(state, call.membership.id), decisionReason: reason });
    // An approved step of a chain hands the decision on to the next step.
    if (decision === "APPROVE" && approval.step < approval.totalSteps)
      booksOf(state, call).approvals.push({ ...approval, id: randomUUID(), step: approval.step + 1, state: "PENDING", decidedByName: null, decisionReason: null, approverMembershipId: null, delegatedToName: null });
    const payment = booksOf(state, call).payments.find((p) => p.id === approval.paymentId && p.status === "AWAITING_APPROVAL");
    if (payment) decidePayment(state, call, payment, decision, reason);
  });

  api.scoped("POST", "/v1/approvals/{approvalId}/delegate", "delegateApproval", (call) => {
    const approval = pending(call);
    if (!isMine(call, approval) && call.membership.role !== "OWNER") throw new Refusal(403, "FORBIDDEN", "This approval is not yours to hand on");
    const { toMembershipId } = bodyOf(z.object({ toMembershipId: z.guid(), note: z.string().max(2000).nullish() }), call.body);
    const delegate = memberOf(state, call, toMembershipId);
    Object.assign(approval, { approverMembershipId: delegate.id, delegatedToName: memberName(state, delegate.id) });
  });

  api.scoped("POST", "/v1/approvals/{approvalId}/cancel", "cancelApproval", (call) => {
    requireModule(state, call, "approvals", "edit");
    const approval = pending(call);
    const { reason } = bodyOf(z.object({ reason: z.string().max(2000).nullish() }), call.body ?? {});
    Object.assign(approval, { state: "CANCELLED", decisionReason: reason ?? null });
    const payment = booksOf(state, call).payments.find((p) => p.id === approval.paymentId && p.status === "AWAITING_APPROVAL");
    if (payment) payment.status = "PENDING";
  });

  api.scoped("GET", "/v1/approvals/policies", "approvalPolicies", (call) => ({ policies: booksOf(state, call).approvalPolicies }));

  api.scoped("POST", "/v1/approvals/policies", "saveApprovalPolicy", (call) => {
    requireAdmin(call);
    const policy = bodyOf(Policy, call.body);
    for (const id of policy.approverMembershipIds) memberOf(state, call, id);
    const id = randomUUID();
    booksOf(state, call).approvalPolicies.push({ id, ...policy });
    return { id };
  });

  api.scoped("PATCH", "/v1/approvals/policies/{policyId}", "updateApprovalPolicy", (call) => {
    requireAdmin(call);
    const policy = byId(booksOf(state, call).approvalPolicies, call.request.params.policyId, "That approval policy");
    const changes = bodyOf(Policy.partial(), call.body);
    for (const id of changes.approverMembershipIds ?? []) memberOf(state, call, id);
    Object.assign(policy, Object.fromEntries(Object.entries(changes).filter(([, value]) => value !== undefined)));
    return { id: policy.id };
  });

  api.scoped("DELETE", "/v1/approvals/policies/{policyId}", "deleteApprovalPolicy", (call) => {
    requireAdmin(call);
    removeById(booksOf(state, call).approvalPolicies, call.request.params.policyId, "That approval policy");
  });

  api.scoped("GET", "/v1/business/catalogue{?kind}", "businessCatalogue", (call) => {
    const kind = call.query.get("kind");
    return { items: booksOf(state, call).catalogue.filter((i) => !kind || i.kind === kind) };
  });

  api.scoped("PUT", "/v1/business/catalogue", "saveCatalogueItem", (call) => {
    requireAdmin(call);
    const { itemId, ...item } = bodyOf(SaveCatalogueItemRequest, call.body);
    const books = booksOf(state, call);
    const supplier = item.supplierContactId ? state.world.contacts.find((c) => c.id === item.supplierContactId && c.organizationId === call.organization.id) : undefined;
    if (item.supplierContactId && !supplier) throw invalid("That supplier is not a contact of this workspace");
    const fields = {
      kind: item.kind, name: item.name, code: item.code ?? null, description: item.description ?? null, category: item.category ?? null, unit: item.unit ?? null, unitPriceMinor: item.unitPriceMinor ?? null,
      currency: item.currency?.toUpperCase() ?? null, taxRateBasisPoints: item.taxRateBasisPoints ?? null, supplierContactId: supplier?.id ?? null, supplier: supplier?.company ?? supplier?.displayName ?? null, active: item.active,
    };
    if (itemId) Object.assign(byId(books.catalogue, itemId, "That catalogue item"), fields);
    else books.catalogue.push({ id: randomUUID(), ...fields });
    return { items: books.catalogue };
  });

  api.scoped("GET", "/v1/business/purchase-orders{?state}", "purchaseOrders", (call) => {
    const wanted = call.query.get("state");
    return { orders: booksOf(state, call).purchaseOrders.filter((o) => !wanted || o.state === wanted).map(({ supplierContactId: _s, referenceId: _r, notes: _n, lines: _l, ...order }) => order) };
  });

  api.scoped("GET", "/v1/business/purchase-orders/{purchaseOrderId}", "purchaseOrder", (call) => orderOf(call));

  api.scoped("POST", "/v1/business/purchase-orders", "createPurchaseOrder", (call) => {
    requireModule(state, call, "purchasing", "create");
    const fields = bodyOf(OrderFields, call.body);
    const books = booksOf(state, call);
    const order: PurchaseOrderRecord = {
      id: randomUUID(), number: null, state: "DRAFT", supplier: null, reference: null, department: null, currency: "EUR",
      totalMinor: 0, expectedAt: null, createdAt: state.nowIso(), supplierContactId: null, referenceId: null, notes: null, lines: [],
    };
    orderTotals(call, order, fields);
    books.purchaseOrders.unshift(order);
    return order;
  });

  api.scoped("PATCH", "/v1/business/purchase-orders/{purchaseOrderId}", "updatePurchaseOrder", (call) => {
    requireModule(state, call, "purchasing", "edit");
    const order = orderOf(call);
    if (order.state !== "DRAFT" && order.state !== "REQUESTED") throw new Refusal(409, "ORDER_LOCKED", "Only draft and requested orders can be changed");
    orderTotals(call, order, bodyOf(OrderFields, call.body));
  });

  api.scoped("POST", "/v1/business/purchase-orders/{purchaseOrderId}/state", "setPurchaseOrderState", (call) => {
    const order = orderOf(call);
    const { state: next } = bodyOf(z.object({ state: PurchaseOrderState }), call.body);
    if (!orderMoves[order.state].includes(next)) throw new Refusal(409, "ORDER_STATE", `An order that is ${order.state.toLowerCase()} cannot become ${next.toLowerCase()}`);
    if (next === "APPROVED") requireAdmin(call);
    // A draft is numbered once it is requested.
    if (order.number === null && next === "REQUESTED") {
      const numbered = booksOf(state, call).purchaseOrders.filter((o) => o.number !== null).length;
      order.number = `PO-${String(numbered + 1).padStart(4, "0")}`;
    }
    order.state = next;
  });
}

/** What is ready to pay: approved or sent to its department, and in no open payment run. */
function readyToPay(books: Books) {
  const inRuns = new Set(books.batches.filter((b) => b.state === "OPEN" || b.state === "EXPORTED").flatMap((b) => b.paymentIds));
  return books.payments.filter((p) => (p.status === "APPROVED" || p.status === "SENT") && !inRuns.has(p.id));
}

function financeOverview(state: StandinState, call: ScopedCall) {
  const books = booksOf(state, call);
  const payments = books.payments.map((p) => paymentDetail(state, call, p));
  const weekAgo = new Date(state.now() - 7 * day).toISOString();
  const ready = readyToPay(books);
  const position = (currency: string, direction: "IN" | "OUT") => {
    const open = payments.filter((p) => p.currency === currency && p.direction === direction && isOpenPayment(p.status));
    const overdueBy = (min: number, max: number) => open.filter((p) => p.dueInDays !== null && -p.dueInDays >= min && -p.dueInDays <= max).reduce((sum, p) => sum + p.amountMinor, 0);
    return {
      openMinor: open.reduce((sum, p) => sum + p.amountMinor, 0), overdueMinor: open.filter((p) => p.overdue).reduce((sum, p) => sum + p.amountMinor, 0),
      aging: { d1to30Minor: overdueBy(1, 30), d31to60Minor: overdueBy(31, 60), d61to90Minor: overdueBy(61, 90), d90plusMinor: overdueBy(91, Number.MAX_SAFE_INTEGER) },
    };
  };
  const sum = (items: typeof payments) => items.reduce((total, p) => total + p.amountMinor, 0);
  const currencies = [...new Set(payments.map((p) => p.currency))].sort();
  const issuesOf = (p: (typeof payments)[number]) => [
    ...(p.counterpartyName ? [] : (["no_payee"] as const)), ...(p.dueDate ? [] : (["no_due_date"] as const)),
    ...(p.duplicateOfId ? (["duplicate"] as const) : []), ...(p.checkOutcome === "MISMATCH" ? (["mismatch"] as const) : []),
  ];
  const upcoming = new Map<string, { day: string; currency: string; direction: "IN" | "OUT"; totalMinor: number; count: number }>();
  for (const p of payments) {
    if (!p.dueDate || !isOpenPayment(p.status) || p.dueInDays === null || p.dueInDays < 0 || p.dueInDays > 30) continue;
    const key = `${p.dueDate}:${p.currency}:${p.direction}`;
    const entry = upcoming.get(key) ?? { day: p.dueDate, currency: p.currency, direction: p.direction, totalMinor: 0, count: 0 };
    entry.totalMinor += p.amountMinor;
    entry.count += 1;
    upcoming.set(key, entry);
  }
  return {
    currencies: currencies.map((currency) => ({
      currency, payables: position(currency, "OUT"), receivables: position(currency, "IN"),
      approvalAmountMinor: sum(payments.filter((p) => p.currency === currency && p.status === "AWAITING_APPROVAL")), readyAmountMinor: ready.filter((p) => p.currency === currency).reduce((total, p) => total + p.amountMinor, 0),
    })),
    counts: {
      paidWeek: payments.filter((p) => p.status === "PAID" && (p.paidAt ?? "") >= weekAgo).length, approvals: books.approvals.filter((a) => a.state === "PENDING").length,
      ready: ready.length, exported: payments.filter((p) => p.status === "EXPORTED").length,
    },
    exceptions: payments.filter((p) => isOpenPayment(p.status)).flatMap((p) => {
      const issues = issuesOf(p);
      return issues.length ? [{ id: p.id, title: p.title, payee: p.counterpartyName, issues, amountMinor: p.amountMinor, currency: p.currency }] : [];
    }),
    upcoming: [...upcoming.values()].sort((a, b) => a.day.localeCompare(b.day)),
  };
}
