import { randomUUID } from "node:crypto";

import { CreatePaymentRequest, MarkPaidRequest, PaymentDirection, PaymentKind, PaymentStatus, SendPaymentsRequest, type PaymentAction } from "@zarim/frontend/contract";
import { omit } from "@zarim/frontend/contract/fixtures";
import { guardedText } from "@zarim/frontend/csv";
import { z } from "zod";

import { Refusal } from "../http/route.js";
import { isOpenPayment, type Books, type PaymentRecord } from "../state/books.js";
import type { StandinState } from "../state/store.js";
import { booksOf, byId, memberOf, reachesModule, removeById, requireAdmin, requireModule } from "./access.js";
import { bodyOf, invalid, notFound, RawAnswer, type ApiRoutes, type ScopedCall } from "./define.js";
import { libraryFiles } from "./documents.js";
import { departmentView } from "./team.js";
import { memberName } from "./views.js";

// Payments: the list, summary and detail, their life from proposal to paid, documents,
// comments, plans and contract checks, routing to departments and approval rules, invoice
// numbers and the proposals read from finance documents.

const day = 86_400_000;
const Decision = z.object({ decision: z.enum(["APPROVE", "REJECT"]), note: z.string().max(2000).nullish() });
const StatusChange = z.object({ status: PaymentStatus.extract(["PROCESSING", "CANCELLED", "NEEDS_INFO", "BLOCKED", "PENDING", "SENT"]), note: z.string().max(2000).nullish() });
const Route = z.object({ direction: PaymentDirection, kind: PaymentKind.nullable(), departmentId: z.guid() });
const ApprovalRule = z.object({
  direction: PaymentDirection.nullable(), kind: PaymentKind.nullable(), thresholdMinor: z.int().min(0), currency: z.string().length(3),
  approverKind: z.enum(["OWNER", "DEPARTMENT", "MEMBER"]), approverDepartmentId: z.guid().nullish(), approverMembershipId: z.guid().nullish(), active: z.boolean().default(true),
});
const Plan = z.object({
  title: z.string().min(1).max(200), direction: PaymentDirection, kind: PaymentKind.default("OTHER"), currency: z.string().length(3), referenceId: z.guid().nullish(),
  counterpartyName: z.string().max(200).nullish(), installments: z.array(z.object({ label: z.string().max(80), amountMinor: z.int().min(1), dueDate: z.iso.date().nullish(), percent: z.number().min(0).max(100).nullish() })).min(1).max(24),
});
const ExtractSource = z.union([z.object({ fileId: z.guid() }), z.object({ attachmentId: z.guid() })]);
const ExtractConfirm = z.object({
  fileId: z.guid(), documentType: z.string().nullish(), direction: PaymentDirection, title: z.string().min(1).max(200), counterpartyName: z.string().max(200).nullish(),
  counterpartyContactId: z.guid().nullish(), documentNumber: z.string().max(80).nullish(), issueDate: z.iso.date().nullish(), dueDate: z.iso.date().nullish(),
  amountMinor: z.int().min(1), taxMinor: z.int().min(0).nullish(), subtotalMinor: z.int().min(0).nullish(), currency: z.string().length(3), referenceId: z.guid().nullish(),
  sourceEmailId: z.guid().nullish(), note: z.string().max(2000).nullish(),
});

function actionsOf(payment: PaymentRecord, admin: boolean): PaymentAction[] {
  switch (payment.status) {
    case "PENDING": return [...(payment.confirmed ? [] : (["confirm"] as const)), "send", "edit", "cancel"];
    case "AWAITING_APPROVAL": return admin ? ["approve", "reject"] : [];
    case "APPROVED": case "SENT": case "EXPORTED": return ["start_processing", "need_information", "mark_paid", "block"];
    case "PROCESSING": return ["mark_paid", "need_information", "block"];
    case "NEEDS_INFO": return ["reply", "cancel"];
    case "BLOCKED": return ["unblock", "cancel"];
    default: return [];
  }
}

/** The payment with what depends on the moment and the reader worked out. */
export function paymentDetail(state: StandinState, call: ScopedCall, payment: PaymentRecord) {
  const dueInDays = payment.dueDate ? Math.round((Date.parse(`${payment.dueDate}T00:00:00Z`) - Date.parse(`${state.nowIso().slice(0, 10)}T00:00:00Z`)) / day) : null;
  // A reader whose access does not reach Finance is offered nothing to do with it.
  const actions = reachesModule(state, call, "finance", "edit") ? actionsOf(payment, call.membership.role !== "MEMBER") : [];
  return { ...payment, dueInDays, overdue: dueInDays !== null && dueInDays < 0 && isOpenPayment(payment.status), actions };
}

export function paymentView(state: StandinState, call: ScopedCall, payment: PaymentRecord) {
  return omit(paymentDetail(state, call, payment), "checks", "documents", "activity", "settlements", "comments", "referenceContext", "siblings");
}

/** A new payment record from a creation request, as the service lays it out. */
export function newPayment(state: StandinState, call: ScopedCall, request: z.output<typeof CreatePaymentRequest>): PaymentRecord {
  const reference = request.referenceId ? byId(state.world.references.filter((r) => r.organizationId === call.organization.id), request.referenceId, "That reference") : null;
  const contact = request.counterpartyContactId ? state.world.contacts.find((c) => c.id === request.counterpartyContactId && c.organizationId === call.organization.id) : undefined;
  const books = booksOf(state, call);
  const route = books.routes.find((r) => r.direction === request.direction && r.kind === request.kind) ?? books.routes.find((r) => r.direction === request.direction && r.kind === null);
  const rule = approvalRuleFor(books, request.direction, request.kind, request.amountMinor, request.currency);
  const now = state.nowIso();
  // Only a figure read from a document waits for a person to check it; one typed by hand is its author's.
  const readFromDocument = request.sourceFileId !== null && request.sourceFileId !== undefined;
  return {
    id: randomUUID(), direction: request.direction, kind: request.kind, status: "PENDING", title: request.title, counterpartyContactId: contact?.id ?? null,
    counterpartyName: request.counterpartyName ?? contact?.company ?? contact?.displayName ?? null, amountMinor: request.amountMinor, subtotalMinor: request.subtotalMinor ?? null,
    taxMinor: request.taxMinor ?? null, currency: request.currency.toUpperCase(), documentNumber: request.documentNumber ?? null, legalEntityId: request.legalEntityId ?? null,
    costCentreId: request.costCentreId ?? null, duplicateOfId: books.payments.find((p) => request.documentNumber && p.documentNumber === request.documentNumber)?.id ?? null,
    dueDate: request.dueDate ?? null, dueSource: request.dueSource ?? (request.dueDate ? "MANUAL" : null), dueSourceNote: request.dueSourceNote ?? null, dueSourceFileId: request.sourceFileId ?? null,
    referenceId: reference?.id ?? null, referenceTitle: reference?.title ?? null, referenceExternalId: reference?.code ?? null, groupId: request.groupId ?? null,
    installmentLabel: request.installmentLabel ?? null, installmentIndex: request.installmentIndex ?? null, installmentPercent: request.installmentPercent ?? null,
    checkOutcome: "UNKNOWN", expectedAmountMinor: null, differenceMinor: null, assignedDepartmentId: route?.departmentId ?? null, assignedDepartmentName: route?.departmentName ?? null,
    assignedRequestId: null, sentByName: null, sentAt: null, approvalRequired: rule !== undefined, approverLabel: rule?.approverLabel ?? null, approvedByName: null, approvedAt: null,
    infoRequest: null, infoRequestedAt: null, blockedReason: null, settledOn: null, paidByName: null, paidAt: null, note: request.note ?? null, createdByKind: "USER",
    createdByName: memberName(state, call.membership.id), confirmed: !readFromDocument, confirmedAt: readFromDocument ? null : now, overdue: false, dueInDays: null, actions: [], createdAt: now, updatedAt: now,
    checks: [], documents: [], activity: [{ id: randomUUID(), action: "payment.created", actorName: memberName(state, call.membership.id), actorKind: "USER", detail: null, createdAt: now }],
    settlements: [], comments: [], referenceContext: reference ? { id: reference.id, title: reference.title, externalIds: reference.externalIds.map((e) => e.value), ownerName: memberName(state, reference.ownerMembershipId), canOpen: true } : null,
    siblings: [],
  };
}

function approvalRuleFor(books: Books, direction: string, kind: string, amountMinor: number, currency: string) {
  return books.approvalRules.find((r) => r.active && (r.direction === null || r.direction === direction) && (r.kind === null || r.kind === kind) && r.currency === currency.toUpperCase() && amountMinor >= r.thresholdMinor);
}

export function paymentRoutes(api: ApiRoutes): void {
  const { state } = api.deps;
  const paymentOf = (call: ScopedCall, id: string | undefined = call.request.params.paymentId) => byId(booksOf(state, call).payments, id, "That payment");
  const log = (call: ScopedCall, payment: PaymentRecord, action: string, detail: Record<string, string> | null = null) => {
    payment.updatedAt = state.nowIso();
    payment.activity.unshift({ id: randomUUID(), action, actorName: memberName(state, call.membership.id), actorKind: "USER", detail, createdAt: payment.updatedAt });
  };
  const inState = (payment: PaymentRecord, ...allowed: PaymentRecord["status"][]) => {
    if (!allowed.includes(payment.status)) throw new Refusal(409, "PAYMENT_STATE", `A payment that is ${payment.status.toLowerCase().replace("_", " ")} cannot do that`);
  };
  const listed = (call: ScopedCall) => {
    const q = call.query;
    const search = q.get("search")?.toLowerCase() ?? "";
    const filter = q.get("filter") ?? "all";
    const soon = (p: PaymentRecord) => p.dueDate !== null && isOpenPayment(p.status) && Date.parse(p.dueDate) - state.now() < 7 * day;
    const filters: Record<string, (p: PaymentRecord) => boolean> = {
      all: () => true, pending: (p) => p.status === "PENDING", due_soon: soon, processing: (p) => p.status === "PROCESSING" || p.status === "SENT",
      needs_information: (p) => p.status === "NEEDS_INFO", awaiting_approval: (p) => p.status === "AWAITING_APPROVAL", paid: (p) => p.status === "PAID",
    };
    const matches = filters[filter];
    if (!matches) throw invalid("That filter is not known");
    const limit = Math.min(Number(q.get("limit") ?? 500) || 500, 500);
    return booksOf(state, call)
      .payments.filter(matches)
      .filter((p) => !q.get("direction") || p.direction === q.get("direction"))
      .filter((p) => !q.get("kind") || p.kind === q.get("kind"))
      .filter((p) => !q.get("status") || p.status === q.get("status"))
      .filter((p) => !q.get("departmentId") || p.assignedDepartmentId === q.get("departmentId"))
      .filter((p) => !search || `${p.title} ${p.counterpartyName ?? ""} ${p.documentNumber ?? ""} ${p.referenceTitle ?? ""}`.toLowerCase().includes(search))
      .sort((a, b) => (a.dueDate ?? "9999").localeCompare(b.dueDate ?? "9999"))
      .slice(0, limit);
  };

  api.scoped("GET", "/v1/payments{?box,search,filter,limit,direction,kind,status,departmentId}", "payments", (call) => listed(call).map((p) => paymentView(state, call, p)));

  api.scoped("GET", "/v1/payments/export{?box,search,filter,limit,direction,kind,status,departmentId}", "exportPayments", (call) => {
    const quote = (value: string) => `"${value.replace(/"/g, '""')}"`;
    const text = (value: string | null) => quote(guardedText(value ?? ""));
    const lines = listed(call).map((p) =>
      [text(p.id), text(p.direction), text(p.status), text(p.title), text(p.counterpartyName), text(p.documentNumber), quote((p.amountMinor / 100).toFixed(2)), text(p.currency), text(p.dueDate)].join(","),
    );
    return new RawAnswer({ status: 200, bytes: Buffer.from(["id,direction,status,title,counterparty,document,amount,currency,due", ...lines].join("\n") + "\n"), contentType: "text/csv; charset=utf-8" });
  });

  api.scoped("GET", "/v1/payments/summary{?departmentId}", "paymentSummary", (call) => {
    const departmentId = call.query.get("departmentId");
    const payments = booksOf(state, call).payments.filter((p) => !departmentId || p.assignedDepartmentId === departmentId).map((p) => paymentDetail(state, call, p));
    const month = state.nowIso().slice(0, 7);
    const open = payments.filter((p) => isOpenPayment(p.status));
    const outstanding = new Map<string, { currency: string; direction: "IN" | "OUT"; totalMinor: number; count: number }>();
    for (const p of open) {
      const key = `${p.direction}:${p.currency}`;
      const total = outstanding.get(key) ?? { currency: p.currency, direction: p.direction, totalMinor: 0, count: 0 };
      total.totalMinor += p.amountMinor;
      total.count += 1;
      outstanding.set(key, total);
    }
    return {
      pending: payments.filter((p) => p.status === "PENDING").length, dueSoon: open.filter((p) => p.dueInDays !== null && p.dueInDays >= 0 && p.dueInDays <= 7).length,
      overdue: open.filter((p) => p.overdue).length, needsInformation: payments.filter((p) => p.status === "NEEDS_INFO").length,
      processing: payments.filter((p) => p.status === "PROCESSING" || p.status === "SENT").length, awaitingApproval: payments.filter((p) => p.status === "AWAITING_APPROVAL").length,
      paidThisMonth: payments.filter((p) => p.status === "PAID" && (p.paidAt ?? "").startsWith(month)).length, outstanding: [...outstanding.values()],
    };
  });

  api.scoped("GET", "/v1/payments/{paymentId}", "payment", (call) => paymentDetail(state, call, paymentOf(call)));

  api.scoped("GET", "/v1/references/{referenceId}/payments", "referencePayments", (call) => {
    const reference = byId(state.world.references.filter((r) => r.organizationId === call.organization.id), call.request.params.referenceId, "That reference");
    return booksOf(state, call).payments.filter((p) => p.referenceId === reference.id).map((p) => paymentView(state, call, p));
  });

  api.scoped("POST", "/v1/payments", "createPayment", (call) => {
    const payment = newPayment(state, call, bodyOf(CreatePaymentRequest, call.body));
    booksOf(state, call).payments.push(payment);
    return { id: payment.id };
  });

  api.scoped("PATCH", "/v1/payments/{paymentId}", "updatePayment", (call) => {
    requireModule(state, call, "finance", "edit");
    const payment = paymentOf(call);
    inState(payment, "PENDING", "NEEDS_INFO", "BLOCKED");
    const changes = bodyOf(CreatePaymentRequest.partial(), call.body);
    const editable = ["title", "kind", "amountMinor", "subtotalMinor", "taxMinor", "currency", "counterpartyName", "documentNumber", "dueDate", "dueSource", "dueSourceNote", "note", "installmentLabel", "legalEntityId", "costCentreId"] as const;
    const material = (["amountMinor", "currency", "counterpartyName"] as const).filter((field) => changes[field] !== undefined && changes[field] !== payment[field]);
    for (const field of editable) if (changes[field] !== undefined) Object.assign(payment, { [field]: changes[field] });
    // A decision taken on other figures no longer stands.
    if (material.length > 0)
      for (const approval of booksOf(state, call).approvals.filter((a) => a.paymentId === payment.id && a.state === "APPROVED"))
        Object.assign(approval, { state: "INVALIDATED", invalidatedAt: state.nowIso(), invalidatedReason: `Changed: ${material.join(", ")}.` });
    log(call, payment, "payment.updated");
  });

  api.scoped("POST", "/v1/payments/{paymentId}/confirm", "confirmPayment", (call) => {
    requireModule(state, call, "finance", "edit");
    const payment = paymentOf(call);
    inState(payment, "PENDING");
    Object.assign(payment, { confirmed: true, confirmedAt: state.nowIso() });
    log(call, payment, "payment.confirmed");
  });

  api.scoped("GET", "/v1/payments/{paymentId}/destination", "paymentDestination", (call) => {
    const payment = paymentOf(call);
    const books = booksOf(state, call);
    const route = books.routes.find((r) => r.direction === payment.direction && r.kind === payment.kind) ?? books.routes.find((r) => r.direction === payment.direction && r.kind === null);
    const rule = approvalRuleFor(books, payment.direction, payment.kind, payment.amountMinor, payment.currency);
    const only = books.departments.filter((d) => !d.archived);
    const department = route ? { id: route.departmentId, name: route.departmentName } : only.length === 1 && only[0] ? { id: only[0].id, name: only[0].name } : null;
    return {
      departmentId: department?.id ?? null, departmentName: department?.name ?? null, basis: route ? "CONFIGURED" : department ? "ONLY_DEPARTMENT" : "NONE",
      reason: route ? `Payments of this kind go to ${route.departmentName}` : department ? `${department.name} is the only department` : "No department is set up for payments like this",
      approvalRequired: rule !== undefined, approverLabel: rule?.approverLabel ?? null,
    };
  });

  api.scoped("POST", "/v1/payments/send", "sendPayments", (call) => {
    requireModule(state, call, "finance", "edit");
    const { paymentIds, departmentId, note, acknowledgeMismatch } = bodyOf(SendPaymentsRequest, call.body);
    const books = booksOf(state, call);
    const department = departmentId ? byId(books.departments, departmentId, "That department") : undefined;
    const payments = paymentIds.map((id) => paymentOf(call, id));
    for (const payment of payments) {
      inState(payment, "PENDING", "NEEDS_INFO");
      if (payment.checkOutcome === "MISMATCH" && !acknowledgeMismatch) throw new Refusal(409, "CHECK_MISMATCH", "A contract check failed; confirm that you send it anyway");
    }
    for (const payment of payments) {
      const rule = approvalRuleFor(books, payment.direction, payment.kind, payment.amountMinor, payment.currency);
      Object.assign(payment, {
        status: rule ? "AWAITING_APPROVAL" : "SENT", sentAt: state.nowIso(), sentByName: memberName(state, call.membership.id), approvalRequired: rule !== undefined,
        approverLabel: rule?.approverLabel ?? null, ...(department ? { assignedDepartmentId: department.id, assignedDepartmentName: department.name } : {}),
      });
      if (rule) {
        books.approvals.push({
          id: randomUUID(), type: "PAYMENT", title: payment.title, step: 1, totalSteps: 1, summary: payment.counterpartyName, requestedByName: memberName(state, call.membership.id),
          delegatedToName: null, dueAt: null, decidedByName: null, state: "PENDING", decisionReason: null, invalidatedAt: null, invalidatedReason: null, amountMinor: payment.amountMinor,
          currency: payment.currency, paymentId: payment.id, recordId: null, approverMembershipId: rule.approverMembershipId,
        });
      }
      log(call, payment, "payment.sent", note ? { note } : null);
    }
  });

  api.scoped("POST", "/v1/payments/{paymentId}/approval", "decidePaymentApproval", (call) => {
    requireAdmin(call);
    const payment = paymentOf(call);
    inState(payment, "AWAITING_APPROVAL");
    const { decision, note } = bodyOf(Decision, call.body);
    decidePayment(state, call, payment, decision, note ?? null);
    const approval = booksOf(state, call).approvals.find((a) => a.paymentId === payment.id && a.state === "PENDING");
    if (approval) Object.assign(approval, { state: decision === "APPROVE" ? "APPROVED" : "REJECTED", decidedByName: memberName(state, call.membership.id), decisionReason: note ?? null });
    log(call, payment, decision === "APPROVE" ? "payment.approved" : "payment.rejected", note ? { note } : null);
  });

  api.scoped("POST", "/v1/payments/{paymentId}/status", "setPaymentStatus", (call) => {
    requireModule(state, call, "finance", "edit");
    const payment = paymentOf(call);
    const { status, note } = bodyOf(StatusChange, call.body);
    if (payment.status === "PAID" || payment.status === "CANCELLED" || payment.status === "REJECTED") throw new Refusal(409, "PAYMENT_STATE", "That payment is closed");
    payment.status = status;
    if (status === "NEEDS_INFO") Object.assign(payment, { infoRequest: note ?? null, infoRequestedAt: state.nowIso() });
    if (status === "BLOCKED") payment.blockedReason = note ?? null;
    log(call, payment, `payment.${status.toLowerCase()}`, note ? { note } : null);
  });

  api.scoped("POST", "/v1/payments/{paymentId}/paid", "markPaymentPaid", (call) => {
    requireModule(state, call, "finance", "edit");
    const payment = paymentOf(call);
    inState(payment, "APPROVED", "SENT", "EXPORTED", "PROCESSING", "PENDING");
    const request = bodyOf(MarkPaidRequest, call.body);
    const before = payment.settlements.reduce((sum, s) => sum + s.amountMinor, 0);
    const settled = before + (request.amountMinor ?? payment.amountMinor - before);
    if (settled >= payment.amountMinor) {
      markPaid(state, call, payment, request.paidOn, request);
      log(call, payment, "payment.paid");
      return;
    }
    // Part of the money went: the settlement is kept and the payment stays open for the rest.
    payment.settlements.push(settlement(state, call, payment, request.paidOn, request));
    log(call, payment, "payment.partly_paid", { paidMinor: String(request.amountMinor), openMinor: String(payment.amountMinor - settled) });
  });

  api.scoped("POST", "/v1/payments/{paymentId}/comments", "commentOnPayment", (call) => {
    requireModule(state, call, "finance", "edit");
    const payment = paymentOf(call);
    const { body } = bodyOf(z.object({ body: z.string().trim().min(1).max(2000) }), call.body);
    payment.comments.push({ id: randomUUID(), body, authorName: memberName(state, call.membership.id), createdAt: state.nowIso() });
  });

  api.scoped("POST", "/v1/payments/{paymentId}/documents", "attachPaymentDocument", (call) => {
    requireModule(state, call, "finance", "edit");
    const payment = paymentOf(call);
    const { role, fileId } = bodyOf(z.object({ role: z.enum(["PROFORMA", "INVOICE", "FINAL_INVOICE", "RECEIPT", "BANK_CONFIRMATION", "CREDIT_NOTE", "CLIENT_CONFIRMATION", "CONTRACT", "OTHER"]), fileId: z.guid() }), call.body);
    const file = byId(libraryFiles(state, call.organization.id), fileId, "That file");
    payment.documents.push({ id: randomUUID(), role, fileId: file.id, financialDocumentId: null, emailId: null, label: file.filename, createdAt: state.nowIso() });
  });

  api.scoped("DELETE", "/v1/payments/{paymentId}/documents/{documentId}", "detachPaymentDocument", (call) => {
    requireModule(state, call, "finance", "edit");
    removeById(paymentOf(call).documents, call.request.params.documentId, "That document");
  });

  api.scoped("POST", "/v1/payment-groups", "createPaymentPlan", (call) => {
    requireModule(state, call, "finance", "create");
    const plan = bodyOf(Plan, call.body);
    const groupId = randomUUID();
    const total = plan.installments.reduce((sum, i) => sum + i.amountMinor, 0);
    const made = plan.installments.map((installment, index) =>
      newPayment(state, call, CreatePaymentRequest.parse({
        direction: plan.direction, kind: plan.kind, title: `${plan.title} — ${installment.label}`, amountMinor: installment.amountMinor, currency: plan.currency, referenceId: plan.referenceId ?? null,
        counterpartyName: plan.counterpartyName ?? null, dueDate: installment.dueDate ?? null, groupId, installmentLabel: installment.label, installmentIndex: index,
        installmentPercent: installment.percent ?? Math.round((installment.amountMinor / total) * 1000) / 10,
      })),
    );
    for (const payment of made) payment.siblings = made.filter((p) => p !== payment).map((p) => ({ id: p.id, title: p.title, installmentLabel: p.installmentLabel, amountMinor: p.amountMinor, currency: p.currency, status: p.status, dueDate: p.dueDate }));
    booksOf(state, call).payments.push(...made);
    return { groupId, paymentIds: made.map((p) => p.id) };
  });

  api.scoped("POST", "/v1/payments/{paymentId}/check", "checkPaymentAgainstContract", (call) => {
    requireModule(state, call, "finance", "edit");
    const payment = paymentOf(call);
    const { contractFileId } = bodyOf(z.object({ contractFileId: z.guid().optional() }), call.body ?? {});
    const contracts = booksOf(state, call).paymentContracts;
    const fileId = contractFileId ?? contracts.get(payment.id)?.[0];
    const file = fileId ? libraryFiles(state, call.organization.id).find((f) => f.id === fileId) : undefined;
    if (contractFileId && !file) throw notFound("That contract");
    if (file) contracts.set(payment.id, [...new Set([file.id, ...(contracts.get(payment.id) ?? [])])]);
    payment.checkOutcome = file ? "PASSED" : "MISSING";
    payment.checks.unshift({
      id: randomUUID(), checkKind: "AMOUNT", outcome: payment.checkOutcome, contractFileId: file?.id ?? null, contractFilename: file?.filename ?? null, expectedText: null,
      expectedMinor: file ? payment.amountMinor : null, actualMinor: payment.amountMinor, differenceMinor: file ? 0 : null, pageNumber: file ? 1 : null, quote: null,
    });
    return { outcome: payment.checkOutcome };
  });

  api.scoped("GET", "/v1/payments/{paymentId}/contracts", "paymentContracts", (call) => {
    const payment = paymentOf(call);
    const linked = booksOf(state, call).paymentContracts.get(payment.id) ?? [];
    const files = libraryFiles(state, call.organization.id).filter((f) => linked.includes(f.id) || (payment.referenceId !== null && f.referenceId === payment.referenceId));
    return { contracts: files.map((f) => ({ fileId: f.id, filename: f.filename, linked: linked.includes(f.id) })) };
  });

  api.scoped("GET", "/v1/payments/routing", "paymentRouting", (call) => paymentRouting(state, call));

  api.scoped("PUT", "/v1/payments/routing/routes", "setPaymentRoute", (call) => {
    requireAdmin(call);
    const { direction, kind, departmentId } = bodyOf(Route, call.body);
    const books = booksOf(state, call);
    const department = byId(books.departments, departmentId, "That department");
    books.routes = books.routes.filter((r) => !(r.direction === direction && r.kind === kind));
    books.routes.push({ id: randomUUID(), direction, kind, departmentId: department.id, departmentName: department.name });
  });

  api.scoped("DELETE", "/v1/payments/routing/routes/{routeId}", "clearPaymentRoute", (call) => {
    requireAdmin(call);
    removeById(booksOf(state, call).routes, call.request.params.routeId, "That route");
  });

  api.scoped("PUT", "/v1/payments/routing/approvals", "setPaymentApprovalRule", (call) => {
    requireAdmin(call);
    const rule = bodyOf(ApprovalRule, call.body);
    const books = booksOf(state, call);
    const department = rule.approverKind === "DEPARTMENT" ? byId(books.departments, rule.approverDepartmentId ?? undefined, "That department") : null;
    const member = rule.approverKind === "MEMBER" ? memberOf(state, call, rule.approverMembershipId) : null;
    const approverLabel = department?.name ?? (member ? (memberName(state, member.id) ?? "") : "The owner");
    books.approvalRules = books.approvalRules.filter((r) => !(r.direction === rule.direction && r.kind === rule.kind && r.currency === rule.currency));
    books.approvalRules.push({ id: randomUUID(), ...rule, currency: rule.currency.toUpperCase(), approverDepartmentId: department?.id ?? null, approverMembershipId: member?.id ?? null, approverLabel });
  });

  api.scoped("DELETE", "/v1/payments/routing/approvals/{ruleId}", "deletePaymentApprovalRule", (call) => {
    requireAdmin(call);
    removeById(booksOf(state, call).approvalRules, call.request.params.ruleId, "That approval rule");
  });

  api.scoped("POST", "/v1/finance/invoice-number", "claimInvoiceNumber", (call) => {
    requireModule(state, call, "finance", "create");
    const { paymentId } = bodyOf(z.object({ paymentId: z.guid().nullable().default(null) }), call.body ?? {});
    const books = booksOf(state, call);
    const payment = paymentId ? paymentOf(call, paymentId) : null;
    if (payment?.documentNumber) return { number: payment.documentNumber };
    const number = `${call.organization.usernamePrefix.toUpperCase()}-${state.nowIso().slice(0, 4)}-${String(books.invoiceNumber++).padStart(4, "0")}`;
    if (payment) payment.documentNumber = number;
    return { number };
  });

  api.scoped("POST", "/v1/finance/extract", "financeExtract", (call) => {
    const source = bodyOf(ExtractSource, call.body);
    const books = booksOf(state, call);
    if ("attachmentId" in source) {
      const readable = new Set(state.readableMailboxes(call.membership).map((mb) => mb.id));
      const attachment = byId(state.world.attachments, source.attachmentId, "That attachment");
      const message = state.world.messages.find((m) => m.id === attachment.messageId && readable.has(m.mailboxId));
      if (!message) throw notFound("That attachment");
      // An attachment is stored once, as it is first read: reading it again finds the payment it raised.
      const storedId = books.financeAttachmentFiles.get(attachment.id);
      const stored = state.world.files.find((f) => f.id === storedId);
      const file = stored ?? { id: randomUUID(), organizationId: call.organization.id, filename: attachment.filename, mimeType: attachment.mimeType, sizeBytes: attachment.bytes.length, referenceId: message.referenceId, purpose: "DOCUMENT" as const, state: "READY" as const, bytes: attachment.bytes, createdAt: state.nowIso() };
      if (!stored) {
        state.world.files.push(file);
        books.financeAttachmentFiles.set(attachment.id, file.id);
      }
      const contact = state.world.contacts.find((c) => c.organizationId === call.organization.id && message.fromAddress !== null && c.emails.includes(message.fromAddress));
      return extraction(books, file, contact?.company ?? message.fromName, contact?.id ?? null, message.referenceId, message.id);
    }
    const file = byId(libraryFiles(state, call.organization.id), source.fileId, "That file");
    return extraction(books, file, null, null, file.referenceId, null);
  });

  api.scoped("POST", "/v1/finance/extract/confirm", "financeExtractConfirm", (call) => {
    const request = bodyOf(ExtractConfirm, call.body);
    const file = byId(libraryFiles(state, call.organization.id), request.fileId, "That file");
    const payment = newPayment(state, call, CreatePaymentRequest.parse({
      direction: request.direction, kind: request.direction === "OUT" ? "SUPPLIER" : "CLIENT", title: request.title, amountMinor: request.amountMinor, currency: request.currency,
      taxMinor: request.taxMinor ?? null, subtotalMinor: request.subtotalMinor ?? null, counterpartyName: request.counterpartyName ?? null, counterpartyContactId: request.counterpartyContactId ?? null,
      documentNumber: request.documentNumber ?? null, dueDate: request.dueDate ?? null, dueSource: request.dueDate ? "INVOICE" : null, referenceId: request.referenceId ?? null,
      sourceEmailId: request.sourceEmailId ?? null, sourceFileId: file.id, note: request.note ?? null,
    }));
    payment.documents.push({ id: randomUUID(), role: request.documentType === "PROFORMA" ? "PROFORMA" : "INVOICE", fileId: file.id, financialDocumentId: null, emailId: request.sourceEmailId ?? null, label: file.filename, createdAt: state.nowIso() });
    const books = booksOf(state, call);
    books.payments.push(payment);
    books.financeDocuments.unshift({
      id: randomUUID(), docType: request.documentType?.toUpperCase() ?? "INVOICE", supplierName: payment.counterpartyName, referenceTitle: payment.referenceTitle, documentNumber: payment.documentNumber,
      issueDate: request.issueDate ?? null, dueDate: payment.dueDate, totalMinor: payment.amountMinor, taxMinor: payment.taxMinor, currency: payment.currency, duplicateOfId: null,
      bankDetailChanged: false, settlesDocumentNumber: null, paymentId: payment.id, paymentStatus: payment.status, fileId: file.id, filename: file.filename,
    });
    return paymentView(state, call, payment);
  });

  api.scoped("GET", "/v1/finance/documents{?search,docType,unlinked,limit}", "financeDocuments", (call) => {
    const q = call.query;
    const search = q.get("search")?.toLowerCase() ?? "";
    const payments = booksOf(state, call).payments;
    return booksOf(state, call)
      .financeDocuments.filter((d) => !q.get("docType") || d.docType === q.get("docType"))
      .filter((d) => !search || `${d.supplierName ?? ""} ${d.documentNumber ?? ""} ${d.filename ?? ""}`.toLowerCase().includes(search))
      .filter((d) => q.get("unlinked") !== "true" || d.paymentId === null)
      .slice(0, Math.min(Number(q.get("limit") ?? 200) || 200, 500))
      .map((d) => ({ ...d, paymentStatus: payments.find((p) => p.id === d.paymentId)?.status ?? d.paymentStatus }));
  });
}

function extraction(books: Books, file: { id: string; filename: string }, counterpartyName: string | null, senderContactId: string | null, referenceId: string | null, sourceEmailId: string | null) {
  const known = books.financeDocuments.find((d) => d.fileId === file.id);
  const amount = /(\d[\d,]*\.\d{2})/.exec(file.filename)?.[1];
  // Only documents that can carry an invoice (a PDF or a scan) are read for figures.
  const readable = /\.(pdf|png|jpe?g|gif|webp)$/i.test(file.filename);
  return {
    file: { id: file.id, filename: file.filename },
    proposal: readable ? {
      direction: "OUT", documentType: /proforma/i.test(file.filename) ? "PROFORMA" : "INVOICE", counterpartyName, amountMinor: amount ? Math.round(Number(amount.replace(/,/g, "")) * 100) : null,
      taxMinor: null, currency: "EUR", documentNumber: /(\d{3,})/.exec(file.filename)?.[1] ?? null, issueDate: null, dueDate: null, confidence: 0.6,
    } : null,
    existingPaymentId: known?.paymentId ?? null, senderContactId, referenceId, sourceEmailId,
  };
}

export function decidePayment(state: StandinState, call: ScopedCall, payment: PaymentRecord, decision: "APPROVE" | "REJECT", note: string | null): void {
  if (decision === "APPROVE") Object.assign(payment, { status: "APPROVED", approvedByName: memberName(state, call.membership.id), approvedAt: state.nowIso() });
  else Object.assign(payment, { status: "REJECTED", note: note ?? payment.note });
}

export function markPaid(state: StandinState, call: ScopedCall, payment: PaymentRecord, paidOn: string, details: Partial<z.output<typeof MarkPaidRequest>> = {}): void {
  Object.assign(payment, { status: "PAID", settledOn: paidOn, paidAt: state.nowIso(), paidByName: memberName(state, call.membership.id) });
  payment.settlements.push(settlement(state, call, payment, paidOn, details));
}

function settlement(state: StandinState, call: ScopedCall, payment: PaymentRecord, paidOn: string, details: Partial<z.output<typeof MarkPaidRequest>>): PaymentRecord["settlements"][number] {
  return {
    id: randomUUID(), amountMinor: details.amountMinor ?? payment.amountMinor, currency: payment.currency, paidOn, method: details.method ?? null, paymentReference: details.paymentReference ?? null,
    proofFileId: details.proofFileId ?? null, registeredByName: memberName(state, call.membership.id), note: details.note ?? null,
  };
}

export function paymentRouting(state: StandinState, call: ScopedCall) {
  const books = booksOf(state, call);
  return { departments: books.departments.map((d) => departmentView(state, call, d)), routes: books.routes.map((r) => ({ ...r })), approvalRules: books.approvalRules.map((r) => ({ ...r })) };
}
