// The finance overview, approvals, payment runs and finance documents.
import { z } from "zod";
import { PaymentDirection } from "./money";
import { Integer, IsoDate, IsoTimestamp, MinorUnits, Uuid } from "./values";

export const ApprovalKind = z.enum(["PAYMENT", "SPEND", "QUOTE", "RECORD", "DISCOUNT", "POLICY", "CUSTOM"]);
export type ApprovalKind = z.infer<typeof ApprovalKind>;

export const ApprovalState = z.enum(["PENDING", "APPROVED", "REJECTED", "CANCELLED", "INVALIDATED"]);
export type ApprovalState = z.infer<typeof ApprovalState>;

export const BatchState = z.enum(["OPEN", "EXPORTED", "CLOSED", "CANCELLED"]);
export type BatchState = z.infer<typeof BatchState>;

export const FinanceIssue = z.enum([
  "no_payee",
  "no_amount",
  "no_currency",
  "no_due_date",
  "duplicate",
  "mismatch",
  "no_proof",
  "iban_changed",
]);
export type FinanceIssue = z.infer<typeof FinanceIssue>;

/** Overdue amounts by days past due. */
export const Aging = z.object({
  d1to30Minor: MinorUnits,
  d31to60Minor: MinorUnits,
  d61to90Minor: MinorUnits,
  d90plusMinor: MinorUnits,
});
export type Aging = z.input<typeof Aging>;

export const OpenPosition = z.object({
  openMinor: MinorUnits,
  overdueMinor: MinorUnits,
  aging: Aging,
});
export type OpenPosition = z.input<typeof OpenPosition>;

export const CurrencyPosition = z.object({
  currency: z.string(),
  /** What the organisation owes. */
  payables: OpenPosition,
  /** What the organisation is owed. */
  receivables: OpenPosition,
  /** The amount waiting for a decision. */
  approvalAmountMinor: MinorUnits,
  /** The amount ready to pay. */
  readyAmountMinor: MinorUnits,
});
export type CurrencyPosition = z.input<typeof CurrencyPosition>;

/** A payment that lacks a field or shows a problem. */
export const FinanceException = z.object({
  id: Uuid,
  title: z.string(),
  payee: z.string().nullable(),
  issues: z.array(FinanceIssue),
  amountMinor: MinorUnits,
  /** No amount is shown without a currency. */
  currency: z.string().nullable(),
});
export type FinanceException = z.input<typeof FinanceException>;

/** Several entries may share a day and currency; readers add them up. */
export const UpcomingPayment = z.object({
  day: IsoDate,
  currency: z.string(),
  direction: PaymentDirection,
  totalMinor: MinorUnits,
  count: Integer,
});
export type UpcomingPayment = z.input<typeof UpcomingPayment>;

export const FinanceOverview = z.object({
  currencies: z.array(CurrencyPosition),
  counts: z.object({
    /** Paid this week. */
    paidWeek: Integer,
    /** Waiting for a decision. */
    approvals: Integer,
    /** Ready to pay. */
    ready: Integer,
    /** Exported for the bank and not yet confirmed as paid. */
    exported: Integer,
  }),
  exceptions: z.array(FinanceException),
  upcoming: z.array(UpcomingPayment),
});
export type FinanceOverview = z.input<typeof FinanceOverview>;

export const Approval = z.object({
  id: Uuid,
  type: ApprovalKind,
  title: z.string(),
  /** The current step. */
  step: Integer,
  totalSteps: Integer,
  summary: z.string().nullable(),
  requestedByName: z.string().nullable(),
  delegatedToName: z.string().nullable(),
  dueAt: IsoTimestamp.nullable(),
  decidedByName: z.string().nullable(),
  state: ApprovalState,
  decisionReason: z.string().nullable(),
  /** A material field changed after the decision, so it no longer stands. */
  invalidatedAt: IsoTimestamp.nullable(),
  invalidatedReason: z.string().nullable(),
  amountMinor: MinorUnits.nullable(),
  currency: z.string().nullable(),
  /** The signed-in member is the one to decide. */
  isMine: z.boolean(),
  /** What the decision is about; servers that do not say answer without these. */
  paymentId: Uuid.nullish(),
  recordId: Uuid.nullish(),
});
export type Approval = z.input<typeof Approval>;

/** Answer of `approvalCounts`. */
export const ApprovalCounts = z.object({
  /** Waiting on the member. */
  mine: Integer,
  /** Open in the workspace. */
  pending: Integer,
});
export type ApprovalCounts = z.input<typeof ApprovalCounts>;

/** The body of `decideApproval`; a reason is null for an approval. */
export const DecideApprovalRequest = z.object({
  decision: z.enum(["APPROVE", "REJECT"]),
  reason: z.string().nullable(),
});
export type DecideApprovalRequest = z.input<typeof DecideApprovalRequest>;

/** A payment run: payments exported for the bank and then confirmed as paid. */
export const PaymentBatch = z.object({
  id: Uuid,
  name: z.string(),
  state: BatchState,
  itemCount: Integer,
  totalMinor: MinorUnits,
  currency: z.string().nullable(),
  exportedAt: IsoTimestamp.nullable(),
});
export type PaymentBatch = z.input<typeof PaymentBatch>;

/** The body of `markBatchPaid`: the day the run's payments were paid. */
export const MarkBatchPaidRequest = z.object({ paidOn: z.iso.date() });
export type MarkBatchPaidRequest = z.input<typeof MarkBatchPaidRequest>;

export const FinanceDocument = z.object({
  id: Uuid,
  /** `INVOICE`, `PROFORMA`, `UNCLASSIFIED` or another type in upper case. */
  docType: z.string(),
  supplierName: z.string().nullable(),
  referenceTitle: z.string().nullable(),
  documentNumber: z.string().nullable(),
  issueDate: IsoDate.nullable(),
  dueDate: IsoDate.nullable(),
  totalMinor: MinorUnits.nullable(),
  taxMinor: MinorUnits.nullable(),
  /** Without a currency no amounts are shown. */
  currency: z.string().nullable(),
  /** The document this one may duplicate. */
  duplicateOfId: Uuid.nullable(),
  bankDetailChanged: z.boolean(),
  /** The proforma this invoice settles. */
  settlesDocumentNumber: z.string().nullable(),
  /** The payment proposed from it. */
  paymentId: Uuid.nullable(),
  /** That payment's `PaymentStatus`. */
  paymentStatus: z.string().nullable(),
  fileId: Uuid.nullable(),
  filename: z.string().nullable(),
});
export type FinanceDocument = z.input<typeof FinanceDocument>;

/** What the server read off a document; any figure it could not read is null. */
export const ExtractionProposal = z.object({
  direction: PaymentDirection,
  documentType: z.string(),
  counterpartyName: z.string().nullable(),
  amountMinor: MinorUnits.nullable(),
  taxMinor: MinorUnits.nullable(),
  currency: z.string().nullable(),
  documentNumber: z.string().nullable(),
  issueDate: IsoDate.nullable(),
  dueDate: IsoDate.nullable(),
  /** 0 to 1; null when the reader gave none. */
  confidence: z.number().nullable(),
});
export type ExtractionProposal = z.input<typeof ExtractionProposal>;

/** The answer of `financeExtract`: the document and what was read off it. */
export const FinanceExtraction = z.object({
  file: z.object({ id: Uuid, filename: z.string() }),
  /** Null when the document does not read as an invoice or proforma. */
  proposal: ExtractionProposal.nullable(),
  existingPaymentId: Uuid.nullable(),
  senderContactId: Uuid.nullable(),
  referenceId: Uuid.nullable(),
  sourceEmailId: Uuid.nullable(),
});
export type FinanceExtraction = z.input<typeof FinanceExtraction>;

/** Something a payment lacks before it goes into a bank file; one per field. */
export const BatchCandidateWarning = z.object({
  field: z.string(),
  message: z.string(),
  /** The payment should not be exported until it is fixed. */
  blocking: z.boolean(),
});
export type BatchCandidateWarning = z.input<typeof BatchCandidateWarning>;

/**
 * An approved payment in no run. Servers name what it is for `title` or `reference`, and mark
 * it `blocked` or only through its blocking warnings; readers take either.
 */
export const BatchCandidate = z.object({
  id: Uuid,
  title: z.string().optional(),
  reference: z.string().nullish(),
  payee: z.string().nullable(),
  documentNumber: z.string().nullable(),
  amountMinor: MinorUnits,
  currency: z.string(),
  dueDate: IsoDate.nullable(),
  /** It cannot be paid as it stands. */
  blocked: z.boolean().optional(),
  warnings: z.array(BatchCandidateWarning),
});
export type BatchCandidate = z.input<typeof BatchCandidate>;

/** Answer of `paymentBatchCandidates`. */
export const BatchCandidates = z.object({
  items: z.array(BatchCandidate),
  /** How many of them cannot be paid as they stand; without it, readers count the blocked items. */
  blocked: Integer.optional(),
});
export type BatchCandidates = z.input<typeof BatchCandidates>;
