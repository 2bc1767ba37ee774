import { z } from "zod";
import * as C from "../../contract/index.js";
import { BUSINESS_FIGURES, op } from "../operation.js";

type Id = string;

type Filter = { readonly [field: string]: string | number | boolean | null | undefined };

const PAYMENTS = ["payments", BUSINESS_FIGURES];
const ROUTING = ["payments:routing"];
/** A payment's approval decided or raised changes the approvals and their counts. */
const APPROVALS = "approvals/";
/** The payments' reads, without the cached routing under "payments:". */
const PAYMENT_RECORDS = "payments/";

/** A document's figures as the user confirmed them, from which the server raises the payment. */
export interface FinanceConfirmRequest {
  fileId: Id;
  documentType: string;
  direction: C.PaymentDirection;
  title: string;
  counterpartyName: string;
  counterpartyContactId: Id | null;
  documentNumber: string | null;
  issueDate: string | null;
  dueDate: string | null;
  amountMinor: number;
  taxMinor: number | null;
  subtotalMinor: number | null;
  currency: string;
  referenceId: Id | null;
  sourceEmailId: Id | null;
  note: string | null;
}

export const paymentOperations = {
  payments: op<(filter?: Filter) => Promise<C.Payment[]>>({ method: "GET", path: "/v1/payments", query: { rule: "A" }, answer: z.array(C.Payment) }),
  paymentSummary: op<(departmentId?: Id | null) => Promise<C.PaymentSummary>>({
    method: "GET",
    path: "/v1/payments/summary",
    query: { param: "departmentId" },
    answer: C.PaymentSummary,
  }),
  payment: op<(paymentId: Id) => Promise<C.PaymentDetail>>({ method: "GET", path: "/v1/payments/{paymentId}", answer: C.PaymentDetail }),
  referencePayments: op<(referenceId: Id) => Promise<C.Payment[]>>({
    method: "GET",
    path: "/v1/references/{referenceId}/payments",
    answer: z.array(C.Payment),
  }),
  createPayment: op<(body: C.CreatePaymentRequest) => Promise<unknown>>({
    method: "POST",
    path: "/v1/payments",
    bodyRecord: true,
    invalidates: PAYMENTS,
  }),
  updatePayment: op<(paymentId: Id, changes: Partial<C.CreatePaymentRequest>) => Promise<unknown>>({
    method: "PATCH",
    path: "/v1/payments/{paymentId}",
    bodyRecord: true,
    invalidates: PAYMENTS,
  }),
  confirmPayment: op<(paymentId: Id) => Promise<unknown>>({
    method: "POST",
    path: "/v1/payments/{paymentId}/confirm",
    invalidates: PAYMENTS,
  }),
  paymentDestination: op<(paymentId: Id) => Promise<C.PaymentDestination>>({
    method: "GET",
    path: "/v1/payments/{paymentId}/destination",
    answer: C.PaymentDestination,
  }),
  sendPayments: op<(body: C.SendPaymentsRequest) => Promise<unknown>>({
    method: "POST",
    path: "/v1/payments/send",
    bodyRecord: true,
    invalidates: [...PAYMENTS, APPROVALS],
  }),
  decidePaymentApproval: op<(paymentId: Id, decision: "APPROVE" | "REJECT", note?: string | null) => Promise<unknown>>({
    method: "POST",
    path: "/v1/payments/{paymentId}/approval",
    body: ["decision", "note"],
    invalidates: [...PAYMENTS, APPROVALS],
  }),
  setPaymentStatus: op<(paymentId: Id, status: C.PaymentStatus, note?: string | null) => Promise<unknown>>({
    method: "POST",
    path: "/v1/payments/{paymentId}/status",
    body: ["status", "note"],
    invalidates: PAYMENTS,
  }),
  markPaymentPaid: op<(paymentId: Id, body: C.MarkPaidRequest) => Promise<unknown>>({
    method: "POST",
    path: "/v1/payments/{paymentId}/paid",
    bodyRecord: true,
    invalidates: PAYMENTS,
  }),
  commentOnPayment: op<(paymentId: Id, body: string) => Promise<unknown>>({
    method: "POST",
    path: "/v1/payments/{paymentId}/comments",
    body: ["body"],
  }),
  attachPaymentDocument: op<(paymentId: Id, body: { role: C.PaymentDocumentRole; fileId: Id }) => Promise<unknown>>({
    method: "POST",
    path: "/v1/payments/{paymentId}/documents",
    bodyRecord: true,
  }),
  detachPaymentDocument: op<(paymentId: Id, documentId: Id) => Promise<unknown>>({
    method: "DELETE",
    path: "/v1/payments/{paymentId}/documents/{documentId}",
  }),
  createPaymentPlan: op<(plan: Record<string, unknown>) => Promise<unknown>>({
    method: "POST",
    path: "/v1/payment-groups",
    bodyRecord: true,
    invalidates: PAYMENTS,
  }),
  checkPaymentAgainstContract: op<(paymentId: Id, contractFileId?: Id) => Promise<unknown>>({
    method: "POST",
    path: "/v1/payments/{paymentId}/check",
    body: ["contractFileId"],
  }),
  paymentContracts: op<(paymentId: Id) => Promise<unknown>>({
    method: "GET",
    path: "/v1/payments/{paymentId}/contracts",
    answer: C.UnreadAnswer,
  }),
  paymentRouting: op<() => Promise<C.PaymentRouting>>({ method: "GET", path: "/v1/payments/routing", cache: "payments:routing", answer: C.PaymentRouting }),
  setPaymentRoute: op<(body: { direction: C.PaymentDirection; kind: C.PaymentKind | null; departmentId: Id }) => Promise<unknown>>({
    method: "PUT",
    path: "/v1/payments/routing/routes",
    bodyRecord: true,
    invalidates: ROUTING,
  }),
  clearPaymentRoute: op<(routeId: Id) => Promise<unknown>>({
    method: "DELETE",
    path: "/v1/payments/routing/routes/{routeId}",
    invalidates: ROUTING,
  }),
  setPaymentApprovalRule: op<(rule: Omit<C.PaymentApprovalRule, "id" | "approverLabel" | "active">) => Promise<unknown>>({
    method: "PUT",
    path: "/v1/payments/routing/approvals",
    bodyRecord: true,
    invalidates: ROUTING,
  }),
  deletePaymentApprovalRule: op<(ruleId: Id) => Promise<unknown>>({
    method: "DELETE",
    path: "/v1/payments/routing/approvals/{ruleId}",
    invalidates: ROUTING,
  }),
  claimInvoiceNumber: op<(paymentId?: Id | null) => Promise<unknown>>({
    method: "POST",
    path: "/v1/finance/invoice-number",
    body: ["paymentId"],
    defaults: { paymentId: null },
    // The number is written onto the payment; the cached routing stays.
    invalidates: [PAYMENT_RECORDS],
  }),
  financeExtract: op<(source: { fileId: Id } | { attachmentId: Id }) => Promise<C.FinanceExtraction>>({
    method: "POST",
    path: "/v1/finance/extract",
    bodyRecord: true,
    readOnly: true,
    answer: C.FinanceExtraction,
  }),
  financeExtractConfirm: op<(proposal: FinanceConfirmRequest) => Promise<C.Payment>>({
    method: "POST",
    path: "/v1/finance/extract/confirm",
    bodyRecord: true,
    invalidates: PAYMENTS,
  }),
  financeDocuments: op<(filter?: Filter) => Promise<C.FinanceDocument[]>>({
    method: "GET",
    path: "/v1/finance/documents",
    query: { rule: "A" },
    answer: z.array(C.FinanceDocument),
  }),
};

export const financeOperations = {
  financeOverview: op<() => Promise<C.FinanceOverview>>({
    method: "GET",
    path: "/v1/payments/finance-overview",
    cache: "payments:finance-overview",
    answer: C.FinanceOverview,
  }),
  paymentBatches: op<(state?: C.BatchState | null) => Promise<C.PaymentBatch[]>>({
    method: "GET",
    path: "/v1/payments/batches",
    query: { param: "state" },
    cache: (query: string) => `payments:batches${query}`,
    answer: z.array(C.PaymentBatch),
  }),
  paymentBatchCandidates: op<(filter?: Filter) => Promise<C.BatchCandidates>>({
    method: "GET",
    path: "/v1/payments/batches/candidates",
    query: { rule: "A" },
    answer: C.BatchCandidates,
  }),
  createPaymentBatch: op<
    (body: { name: string; paymentIds: Id[]; columns: string[] }) => Promise<{ id: Id; name: string; itemCount: number }>
  >({ method: "POST", path: "/v1/payments/batches", bodyRecord: true }),
  paymentBatch: op<(batchId: Id) => Promise<C.PaymentBatch>>({ method: "GET", path: "/v1/payments/batches/{batchId}", answer: C.PaymentBatch }),
  markBatchPaid: op<(batchId: Id, body: { paidOn: string }) => Promise<{ paid: number; closed: boolean }>>({
    method: "POST",
    path: "/v1/payments/batches/{batchId}/paid",
    bodyRecord: true,
    invalidates: [BUSINESS_FIGURES],
  }),
  returnBatchToQueue: op<(batchId: Id, paymentIds: Id[]) => Promise<unknown>>({
    method: "POST",
    path: "/v1/payments/batches/{batchId}/return",
    body: ["paymentIds"],
  }),
  cancelPaymentBatch: op<(batchId: Id) => Promise<unknown>>({ method: "POST", path: "/v1/payments/batches/{batchId}/cancel" }),
  approvals: op<(filter?: { mine?: boolean; state?: string }) => Promise<C.Approval[]>>({ method: "GET", path: "/v1/approvals", query: { rule: "A" }, answer: z.array(C.Approval) }),
  approvalCounts: op<() => Promise<C.ApprovalCounts>>({
    method: "GET",
    path: "/v1/approvals/counts",
    cache: "approvals:counts",
    answer: C.ApprovalCounts,
  }),
  approval: op<(approvalId: Id) => Promise<C.Approval>>({ method: "GET", path: "/v1/approvals/{approvalId}", answer: C.Approval }),
  decideApproval: op<(approvalId: Id, decision: "APPROVE" | "REJECT", reason?: string | null) => Promise<unknown>>({
    method: "POST",
    path: "/v1/approvals/{approvalId}/decision",
    body: ["decision", "reason"],
    // A decided payment approval moves its payment on; the cached routing stays.
    invalidates: [PAYMENT_RECORDS, BUSINESS_FIGURES],
  }),
  delegateApproval: op<(approvalId: Id, toMembershipId: Id, note?: string | null) => Promise<unknown>>({
    method: "POST",
    path: "/v1/approvals/{approvalId}/delegate",
    body: ["toMembershipId", "note"],
  }),
  cancelApproval: op<(approvalId: Id, reason?: string | null) => Promise<unknown>>({
    method: "POST",
    path: "/v1/approvals/{approvalId}/cancel",
    body: ["reason"],
  }),
  approvalPolicies: op<() => Promise<unknown>>({ method: "GET", path: "/v1/approvals/policies", answer: C.UnreadAnswer }),
  saveApprovalPolicy: op<(policyId: Id | null | undefined, policy: Record<string, unknown>) => Promise<unknown>>({
    method: "POST",
    path: "/v1/approvals/policies",
    build: (policyId: Id | null | undefined, policy: unknown) =>
      policyId
        ? { method: "PATCH", path: `/v1/approvals/policies/${encodeURIComponent(policyId)}`, body: policy }
        : { method: "POST", path: "/v1/approvals/policies", body: policy },
  }),
  deleteApprovalPolicy: op<(policyId: Id) => Promise<unknown>>({ method: "DELETE", path: "/v1/approvals/policies/{policyId}" }),
  businessCatalogue: op<(kind?: C.CatalogueItemKind) => Promise<{ items: C.CatalogueItem[] }>>({
    method: "GET",
    path: "/v1/business/catalogue",
    query: { param: "kind" },
    answer: z.object({ items: z.array(C.CatalogueItem) }),
  }),
  saveCatalogueItem: op<(item: Partial<C.CatalogueItem> & { itemId?: Id | null }) => Promise<{ items: C.CatalogueItem[] }>>({
    method: "PUT",
    path: "/v1/business/catalogue",
    bodyRecord: true,
  }),
  purchaseOrders: op<(state?: C.PurchaseOrderState) => Promise<{ orders: C.PurchaseOrder[] }>>({
    method: "GET",
    path: "/v1/business/purchase-orders",
    query: { param: "state" },
    answer: z.object({ orders: z.array(C.PurchaseOrder) }),
  }),
  purchaseOrder: op<(purchaseOrderId: Id) => Promise<C.PurchaseOrderDetail>>({
    method: "GET",
    path: "/v1/business/purchase-orders/{purchaseOrderId}",
    answer: C.PurchaseOrderDetail,
  }),
  /** Answers the new order, or only its id. */
  createPurchaseOrder: op<(order: Record<string, unknown>) => Promise<{ id: Id } & Partial<C.PurchaseOrderDetail>>>({
    method: "POST",
    path: "/v1/business/purchase-orders",
    bodyRecord: true,
  }),
  updatePurchaseOrder: op<(purchaseOrderId: Id, changes: Record<string, unknown>) => Promise<unknown>>({
    method: "PATCH",
    path: "/v1/business/purchase-orders/{purchaseOrderId}",
    bodyRecord: true,
  }),
  setPurchaseOrderState: op<(purchaseOrderId: Id, state: C.PurchaseOrderState) => Promise<unknown>>({
    method: "POST",
    path: "/v1/business/purchase-orders/{purchaseOrderId}/state",
    body: ["state"],
  }),
};
