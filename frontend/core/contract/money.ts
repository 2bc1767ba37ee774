// Payments in both directions, the departments that handle them, where they
// are sent and who approves them, the overview counts, and the requests that
// create, send and settle them.
import { z } from "zod";
import { ActorKind } from "./enums";
import { ActivityEntry } from "./workRecords";
import { Count, Integer, IsoDate, IsoTimestamp, MinorUnits, PaymentCurrency, Uuid, text } from "./values";

export const PaymentDirection = z.enum(["OUT", "IN"]);
export type PaymentDirection = z.infer<typeof PaymentDirection>;

export const PaymentKind = z.enum([
  "SUPPLIER",
  "CLIENT",
  "DEPOSIT",
  "BALANCE",
  "REFUND",
  "COMMISSION",
  "ADDITIONAL_SERVICE",
  "EXPENSE",
  "OTHER",
]);
export type PaymentKind = z.infer<typeof PaymentKind>;

export const PaymentStatus = z.enum([
  "PENDING",
  "AWAITING_APPROVAL",
  "APPROVED",
  "EXPORTED",
  "SENT",
  "PROCESSING",
  "NEEDS_INFO",
  "BLOCKED",
  "PAID",
  "REJECTED",
  "CANCELLED",
]);
export type PaymentStatus = z.infer<typeof PaymentStatus>;

export const CheckOutcome = z.enum(["PASSED", "MISMATCH", "MISSING", "UNKNOWN"]);
export type CheckOutcome = z.infer<typeof CheckOutcome>;

/** Where the due date was read from. */
export const DueSource = z.enum(["CONTRACT_TERMS", "PROFORMA", "INVOICE", "EMAIL", "DOCUMENT", "MANUAL"]);
export type DueSource = z.infer<typeof DueSource>;

export const PaymentDocumentRole = z.enum([
  "PROFORMA",
  "INVOICE",
  "FINAL_INVOICE",
  "RECEIPT",
  "BANK_CONFIRMATION",
  "CREDIT_NOTE",
  "CLIENT_CONFIRMATION",
  "CONTRACT",
  "OTHER",
]);
export type PaymentDocumentRole = z.infer<typeof PaymentDocumentRole>;

export const PaymentAction = z.enum([
  "confirm",
  "send",
  "approve",
  "reject",
  "start_processing",
  "need_information",
  "reply",
  "mark_paid",
  "block",
  "unblock",
  "cancel",
  "edit",
]);
export type PaymentAction = z.infer<typeof PaymentAction>;

/** Why a department was proposed. */
export const DestinationBasis = z.enum(["CONFIGURED", "LEARNED", "ONLY_DEPARTMENT", "NONE"]);
export type DestinationBasis = z.infer<typeof DestinationBasis>;

export const ApproverKind = z.enum(["OWNER", "DEPARTMENT", "MEMBER"]);
export type ApproverKind = z.infer<typeof ApproverKind>;

/** The filter of the payments list. */
export const PaymentFilter = z.enum([
  "all",
  "pending",
  "due_soon",
  "processing",
  "needs_information",
  "awaiting_approval",
  "paid",
]);
export type PaymentFilter = z.infer<typeof PaymentFilter>;

export const DepartmentMember = z.object({
  membershipId: Uuid,
  displayName: z.string().nullable(),
  username: z.string().nullable(),
});
export type DepartmentMember = z.input<typeof DepartmentMember>;

export const Department = z.object({
  id: Uuid,
  name: z.string(),
  description: z.string(),
  archived: z.boolean(),
  memberCount: Count,
  members: z.array(DepartmentMember),
  openPayments: Count,
});
export type Department = z.input<typeof Department>;

const departmentName = text({ min: 1, max: 120 });
const departmentDescription = text({ max: 500 });

/** The body of `createDepartment`. */
export const CreateDepartmentRequest = z.object({ name: departmentName, description: departmentDescription.nullish() });
export type CreateDepartmentRequest = z.input<typeof CreateDepartmentRequest>;

/** The body of `updateDepartment`: only the fields being changed. */
export const UpdateDepartmentRequest = z.object({ name: departmentName, description: departmentDescription.nullable(), archived: z.boolean() }).partial();
export type UpdateDepartmentRequest = z.input<typeof UpdateDepartmentRequest>;

export const Payment = z.object({
  id: Uuid,
  direction: PaymentDirection,
  kind: PaymentKind,
  status: PaymentStatus,
  title: z.string(),
  counterpartyContactId: Uuid.nullable(),
  counterpartyName: z.string().nullable(),
  amountMinor: MinorUnits,
  subtotalMinor: MinorUnits.nullable(),
  taxMinor: MinorUnits.nullable(),
  currency: PaymentCurrency,
  /** The invoice or document number. */
  documentNumber: z.string().nullable(),
  legalEntityId: Uuid.nullable(),
  costCentreId: Uuid.nullable(),
  /** A payment this one may duplicate. */
  duplicateOfId: Uuid.nullable(),
  dueDate: IsoDate.nullable(),
  dueSource: DueSource.nullable(),
  dueSourceNote: z.string().nullable(),
  /** The file the due date was read from. */
  dueSourceFileId: Uuid.nullable(),
  referenceId: Uuid.nullable(),
  referenceTitle: z.string().nullable(),
  /** An outside code of the reference. */
  referenceExternalId: z.string().nullable(),
  /** The payment plan the instalment belongs to. */
  groupId: Uuid.nullable(),
  installmentLabel: z.string().nullable(),
  installmentIndex: Integer.nullable(),
  /** Share of the plan, percent. */
  installmentPercent: z.number().nullable(),
  /** The overall result of the contract checks. */
  checkOutcome: CheckOutcome,
  expectedAmountMinor: MinorUnits.nullable(),
  differenceMinor: MinorUnits.nullable(),
  assignedDepartmentId: Uuid.nullable(),
  assignedDepartmentName: z.string().nullable(),
  /** The work request it is assigned with. */
  assignedRequestId: Uuid.nullable(),
  sentByName: z.string().nullable(),
  sentAt: IsoTimestamp.nullable(),
  approvalRequired: z.boolean(),
  approverLabel: z.string().nullable(),
  approvedByName: z.string().nullable(),
  approvedAt: IsoTimestamp.nullable(),
  /** The question asked when more information was needed. */
  infoRequest: z.string().nullable(),
  infoRequestedAt: IsoTimestamp.nullable(),
  blockedReason: z.string().nullable(),
  settledOn: IsoDate.nullable(),
  paidByName: z.string().nullable(),
  paidAt: IsoTimestamp.nullable(),
  note: z.string().nullable(),
  createdByKind: ActorKind,
  createdByName: z.string().nullable(),
  confirmed: z.boolean(),
  confirmedAt: IsoTimestamp.nullable(),
  overdue: z.boolean(),
  /** Days until the due date, negative when overdue. */
  dueInDays: Integer.nullable(),
  /** What the member may do now; screens offer exactly these. */
  actions: z.array(PaymentAction),
  createdAt: IsoTimestamp,
  updatedAt: IsoTimestamp,
});
export type Payment = z.input<typeof Payment>;

/** One comparison of the payment with a contract. */
export const PaymentCheck = z.object({
  id: Uuid,
  /** What was compared. */
  checkKind: z.string(),
  outcome: CheckOutcome,
  contractFileId: Uuid.nullable(),
  contractFilename: z.string().nullable(),
  expectedText: z.string().nullable(),
  expectedMinor: MinorUnits.nullable(),
  actualMinor: MinorUnits.nullable(),
  differenceMinor: MinorUnits.nullable(),
  /** The contract page the quote comes from. */
  pageNumber: Integer.nullable(),
  quote: z.string().nullable(),
});
export type PaymentCheck = z.input<typeof PaymentCheck>;

export const PaymentDocument = z.object({
  id: Uuid,
  role: PaymentDocumentRole,
  fileId: Uuid.nullable(),
  financialDocumentId: Uuid.nullable(),
  emailId: Uuid.nullable(),
  label: z.string(),
  createdAt: IsoTimestamp,
});
export type PaymentDocument = z.input<typeof PaymentDocument>;

export const PaymentSettlement = z.object({
  id: Uuid,
  amountMinor: MinorUnits,
  currency: z.string(),
  paidOn: IsoDate,
  method: z.string().nullable(),
  paymentReference: z.string().nullable(),
  proofFileId: Uuid.nullable(),
  registeredByName: z.string().nullable(),
  note: z.string().nullable(),
});
export type PaymentSettlement = z.input<typeof PaymentSettlement>;

export const PaymentComment = z.object({
  id: Uuid,
  body: z.string(),
  authorName: z.string().nullable(),
  createdAt: IsoTimestamp,
});
export type PaymentComment = z.input<typeof PaymentComment>;

export const PaymentReferenceContext = z.object({
  id: Uuid,
  title: z.string(),
  externalIds: z.array(z.string()),
  ownerName: z.string().nullable(),
  /** The member may open the reference. */
  canOpen: z.boolean(),
});
export type PaymentReferenceContext = z.input<typeof PaymentReferenceContext>;

export const PaymentSibling = z.object({
  id: Uuid,
  title: z.string(),
  installmentLabel: z.string().nullable(),
  amountMinor: MinorUnits,
  currency: z.string(),
  status: PaymentStatus,
  dueDate: IsoDate.nullable(),
});
export type PaymentSibling = z.input<typeof PaymentSibling>;

export const PaymentDetail = Payment.extend({
  checks: z.array(PaymentCheck),
  documents: z.array(PaymentDocument),
  activity: z.array(ActivityEntry),
  settlements: z.array(PaymentSettlement),
  comments: z.array(PaymentComment),
  referenceContext: PaymentReferenceContext.nullable(),
  /** The other instalments of its plan. */
  siblings: z.array(PaymentSibling),
});
export type PaymentDetail = z.input<typeof PaymentDetail>;

/** Answer of `paymentDestination`: where to send a payment. */
export const PaymentDestination = z.object({
  departmentId: Uuid.nullable(),
  departmentName: z.string().nullable(),
  /** A sentence explaining the proposal. */
  reason: z.string(),
  basis: DestinationBasis,
  approvalRequired: z.boolean(),
  approverLabel: z.string().nullable(),
});
export type PaymentDestination = z.input<typeof PaymentDestination>;

export const PaymentRoute = z.object({
  id: Uuid,
  direction: PaymentDirection,
  /** Null: every kind. */
  kind: PaymentKind.nullable(),
  departmentId: Uuid,
  departmentName: z.string(),
});
export type PaymentRoute = z.input<typeof PaymentRoute>;

export const PaymentApprovalRule = z.object({
  id: Uuid,
  /** Null: both directions. */
  direction: PaymentDirection.nullable(),
  /** Null: every kind. */
  kind: PaymentKind.nullable(),
  thresholdMinor: MinorUnits,
  currency: z.string(),
  approverKind: ApproverKind,
  approverDepartmentId: Uuid.nullable(),
  approverMembershipId: Uuid.nullable(),
  approverLabel: z.string(),
  active: z.boolean(),
});
export type PaymentApprovalRule = z.input<typeof PaymentApprovalRule>;

export const PaymentRouting = z.object({
  departments: z.array(Department),
  routes: z.array(PaymentRoute),
  approvalRules: z.array(PaymentApprovalRule),
});
export type PaymentRouting = z.input<typeof PaymentRouting>;

export const OutstandingTotal = z.object({
  currency: z.string(),
  direction: PaymentDirection,
  totalMinor: MinorUnits,
  count: Integer,
});
export type OutstandingTotal = z.input<typeof OutstandingTotal>;

export const PaymentSummary = z.object({
  pending: Count,
  dueSoon: Count,
  overdue: Count,
  needsInformation: Count,
  processing: Count,
  awaitingApproval: Count,
  paidThisMonth: Count,
  outstanding: z.array(OutstandingTotal),
});
export type PaymentSummary = z.input<typeof PaymentSummary>;

const note = text({ max: 2000 });

export const CreatePaymentRequest = z.object({
  direction: PaymentDirection,
  kind: PaymentKind.default("OTHER"),
  title: text({ min: 1, max: 200 }),
  amountMinor: z.int().min(1),
  subtotalMinor: Count.nullish(),
  taxMinor: Count.nullish(),
  currency: PaymentCurrency,
  legalEntityId: Uuid.nullish(),
  costCentreId: Uuid.nullish(),
  referenceId: Uuid.nullish(),
  groupId: Uuid.nullish(),
  counterpartyContactId: Uuid.nullish(),
  counterpartyName: text({ max: 200 }).nullish(),
  dueDate: IsoDate.nullish(),
  dueSource: DueSource.nullish(),
  dueSourceNote: text({ max: 500 }).nullish(),
  installmentLabel: text({ max: 80 }).nullish(),
  installmentIndex: Count.nullish(),
  installmentPercent: z.number().min(0).max(100).nullish(),
  sourceEmailId: Uuid.nullish(),
  sourceFileId: Uuid.nullish(),
  sourceDocumentId: Uuid.nullish(),
  note: note.nullish(),
  documentNumber: text({ max: 80 }).nullish(),
  areaId: Uuid.nullish(),
  requestedPaymentDate: IsoDate.nullish(),
});
export type CreatePaymentRequest = z.input<typeof CreatePaymentRequest>;

export const SendPaymentsRequest = z.object({
  paymentIds: z.array(Uuid).min(1).max(50),
  departmentId: Uuid.optional(),
  note: note.nullish(),
  /** The sender accepts that a contract check failed. */
  acknowledgeMismatch: z.boolean().default(false),
});
export type SendPaymentsRequest = z.input<typeof SendPaymentsRequest>;

export const MarkPaidRequest = z.object({
  paidOn: IsoDate,
  amountMinor: z.int().min(1).optional(),
  method: text({ max: 80 }).nullish(),
  paymentReference: text({ max: 120 }).nullish(),
  proofFileId: Uuid.nullish(),
  note: note.nullish(),
});
export type MarkPaidRequest = z.input<typeof MarkPaidRequest>;
