import type { z } from "zod";

import type * as C from "@zarim/frontend/contract";

import type { BankFileColumn } from "../work/bankFile.js";
import type { ReferenceRecord } from "./records.js";

// An organisation's records beyond mail and work: the business side, money, the directory, the
// team's requests and chats, and the settings. Records are kept in their wire form; the few
// fields that only decide who may see them sit beside it.

type Wire<S extends z.ZodType> = z.output<S>;

export interface OwnedBy {
  /** The membership the record belongs to. */
  ownerMembershipId: string;
}

export interface DepartmentRecord {
  id: string;
  name: string;
  description: string;
  archived: boolean;
  memberIds: string[];
}

export type TemplateRecord = Wire<typeof C.DocumentTemplate>;
export interface PresetRecord extends Wire<typeof C.DocumentPreset> {
  templateId: string;
}

export interface ReferenceMerge {
  id: string;
  sourceReferenceId: string;
  targetReferenceId: string;
  /** The state the source had before it was folded in, which an undo gives back. */
  sourceState: ReferenceRecord["state"];
  messageIds: string[];
  todoIds: string[];
  /** The source's codes, carried by the target until the merge is undone. */
  externalIdIds: string[];
  undone: boolean;
}

export interface WorkRequestRecord extends Wire<typeof C.WorkRequest> {
  senderMembershipId: string;
  recipientMembershipId: string;
  createdAt: string;
}

export interface ChatRecord {
  id: string;
  subject: string | null;
  memberIds: string[];
  messages: (Wire<typeof C.ChatMessage> & { senderMembershipId: string })[];
}

export interface HandoverRecord {
  id: string;
  absentMembershipId: string;
  delegateMembershipId: string;
  absentFrom: string;
  absentTo: string;
  requestIds: string[];
}

export interface AskConversationRecord extends OwnedBy {
  id: string;
  title: string;
  turns: (Wire<typeof C.AskTurn> & { rating: boolean | null })[];
  updatedAt: string;
}

export type EventRecord = Omit<Wire<typeof C.CalendarEvent>, "isOrganizer" | "myResponse">;

export interface RecordLink {
  id: string;
  recordId: string;
  kind: Wire<typeof C.LinkKind>;
  targetId: string;
  label: string;
  role: string | null;
  createdAt: string;
}

export interface ImportRecord extends Wire<typeof C.ImportJob> {
  objectKey: string;
  rows: Record<string, string>[];
  applied: boolean;
}

export interface SavedViewRecord extends Wire<typeof C.SavedView> {
  objectKey: string;
  ownerMembershipId: string;
}

export interface AccessGrant {
  departmentId: string;
  moduleKey: string;
  level: Wire<typeof C.AccessLevel> | null;
  capabilities: string[];
}

export interface PersonOverride {
  membershipId: string;
  capability: string;
  effect: "GRANT" | "REVOKE";
  reason: string | null;
}

export interface AreaRecord extends Omit<Wire<typeof C.Area>, "people" | "load"> {
  memberIds: string[];
  archived: boolean;
}

export interface AbsenceRecord {
  id: string;
  membershipId: string;
  kind: Wire<typeof C.AbsenceKind>;
  from: string;
  to: string;
  note: string | null;
  delegateMembershipId: string | null;
}

export interface PositionRecord {
  id: string;
  name: string;
  description: string | null;
  archived: boolean;
}

export interface UnitRecord {
  id: string;
  kind: Wire<typeof C.OrgUnitKind>;
  name: string;
  parentId: string | null;
  archived: boolean;
  managerEmploymentId: string | null;
}

export interface EmploymentRecord {
  employmentId: string;
  membershipId: string;
  status: Wire<typeof C.EmploymentStatus>;
  primaryOrgUnitId: string | null;
  managerEmploymentId: string | null;
  positionId: string | null;
  displayTitle: string | null;
  employmentType: Wire<typeof C.EmploymentType>;
  employeeNumber: string | null;
  secondaryUnitIds: string[];
}

export type PaymentRecord = Wire<typeof C.PaymentDetail>;

const openPaymentStates = new Set(["PENDING", "AWAITING_APPROVAL", "APPROVED", "EXPORTED", "SENT", "PROCESSING", "NEEDS_INFO", "BLOCKED"]);

/** A payment still to be settled or decided. */
export function isOpenPayment(status: string): boolean {
  return openPaymentStates.has(status);
}

export interface ApprovalRecord extends Omit<Wire<typeof C.Approval>, "isMine"> {
  approverMembershipId: string | null;
}

export interface BatchRecord extends Wire<typeof C.PaymentBatch> {
  paymentIds: string[];
  columns: BankFileColumn[];
}

export type PurchaseOrderRecord = Wire<typeof C.PurchaseOrderDetail>;

export interface ContactDetails {
  roleTitle: string | null;
  phone: string | null;
  notes: string | null;
  hierarchyNodeId: string | null;
  companyId: string | null;
  ownerMembershipId: string | null;
}

export type CompanyRecord = Omit<Wire<typeof C.CompanyWorkspace>, "contacts" | "references" | "money" | "documents" | "activity" | "communication">;

export interface RuleRunRecord {
  id: string;
  ruleId: string;
  subject: string | null;
  fromAddress: string | null;
  state: "REVIEW" | "FAILED" | "APPLIED";
  error: string | null;
  createdAt: string;
}

export interface NotificationRecord extends Wire<typeof C.Notification> {
  membershipId: string;
}

export interface AllowanceRequestRecord {
  id: string;
  membershipId: string;
  requestedCredits: number;
  reason: string | null;
  state: "PENDING" | "APPROVED" | "DECLINED";
}

export interface SupportTicketRecord extends Wire<typeof C.SupportTicket> {
  kind: Wire<typeof C.SupportTicketKind>;
  body: string;
}

/**
 * The workspace's mail connector as the server tests see it: it `answers` (two seconds after the
 * test was handed over), it took the test and `stalls`, or none runs and the test is `absent`
 * until the server gives up on it.
 */
export type MailConnector = "answers" | "stalls" | "absent";

export interface MailboxTestRecord {
  startedAt: number;
  connector: MailConnector;
  result: Wire<typeof C.MailboxTestResult>;
}

export interface OauthAttempt {
  provider: Wire<typeof C.OauthProvider>;
  membershipId: string;
  /** The mailbox signed in again, for a reconnection; absent when a new mailbox is connected. */
  reconnects?: string;
  /** Null while the member is still at the provider. */
  outcome: null | { error: string } | { address: string; mailboxId: string };
}

export const oauthNotSetUp = "Provider sign-in is not set up on this server; connect the mailbox with its IMAP settings";

export interface Books {
  departments: DepartmentRecord[];
  templates: TemplateRecord[];
  presets: PresetRecord[];
  /** A file under revision, to the pending file that receives the new bytes. */
  revisions: Map<string, string>;
  generatedDocuments: { id: string; templateId: string; name: string; outputFileId: string; createdAt: string }[];
  referenceMerges: ReferenceMerge[];
  pinnedAttachments: Set<string>;
  /** A mail attachment read for Finance, to the file it was stored as then. */
  financeAttachmentFiles: Map<string, string>;
  referenceMemories: Map<string, Wire<typeof C.ReferenceMemory>>;
  folderOperations: Map<string, { state: string; error: string | null }>;
  mailboxTests: Map<string, MailboxTestRecord>;
  /** Who answers the next server tests of the workspace's mail connector. */
  mailConnector: MailConnector;
  oauthProviders: Record<Wire<typeof C.OauthProvider>, { configured: boolean; reason: string | null }>;
  /** Provider sign-ins by their state handle. */
  oauthAttempts: Map<string, OauthAttempt>;
  mailboxConnections: Map<string, Omit<Wire<typeof C.MailServerSettings>, "password" | "smtpPassword">>;
  requests: WorkRequestRecord[];
  chats: ChatRecord[];
  handovers: HandoverRecord[];
  askConversations: AskConversationRecord[];
  events: EventRecord[];
  eventResponses: Map<string, Wire<typeof C.AttendeeResponse>>;
  activity: Wire<typeof C.ActivitySettings>;
  noticeAcknowledged: Set<string>;
  objectTypes: Wire<typeof C.ObjectType>[];
  records: Wire<typeof C.ManagementRecord>[];
  recordLinks: RecordLink[];
  recordActivity: (Wire<typeof C.RecordActivityEntry> & { recordId: string })[];
  imports: ImportRecord[];
  reviewItems: Wire<typeof C.ReviewItem>[];
  views: SavedViewRecord[];
  tables: { id: string; name: string; columns: unknown[]; keyColumns: string[]; rows: Record<string, unknown>[] }[];
  accessGrants: AccessGrant[];
  businessRoles: Omit<Wire<typeof C.BusinessRole>, "people">[];
  personRoles: Map<string, string[]>;
  overrides: PersonOverride[];
  locations: Wire<typeof C.RegisterLocation>[];
  entities: (Wire<typeof C.LegalEntity> & { isDefault: boolean; archived: boolean })[];
  costCentres: Wire<typeof C.CostCentre>[];
  audit: Wire<typeof C.AuditEvent>[];
  /** Reports kept as they are, after the ones built from the rows. */
  reports: Wire<typeof C.BusinessReport>[];
  profile: { description: string | null; industry: string | null; blueprintKey: string | null };
  terminology: Wire<typeof C.TerminologyEntry>[];
  areas: AreaRecord[];
  absences: AbsenceRecord[];
  units: UnitRecord[];
  positions: PositionRecord[];
  employments: EmploymentRecord[];
  portal: Omit<Wire<typeof C.PortalOverview>, "accounts" | "domains" | "shares"> & {
    accounts: (Wire<typeof C.PortalOverview>["accounts"][number] & { relationshipId: string; passwordHash: string })[];
    /** A share made without a field policy shows the client everything. */
    shares: (Wire<typeof C.PortalOverview>["shares"][number] & { fieldPolicy?: { showStatus: boolean; showDates: boolean } })[];
  };
  portalDomains: { id: string; hostname: string; status: string }[];
  payments: PaymentRecord[];
  routes: Wire<typeof C.PaymentRoute>[];
  approvalRules: Wire<typeof C.PaymentApprovalRule>[];
  paymentContracts: Map<string, string[]>;
  invoiceNumber: number;
  financeDocuments: Wire<typeof C.FinanceDocument>[];
  batches: BatchRecord[];
  approvals: ApprovalRecord[];
  approvalPolicies: { id: string; name: string; kind: string; thresholdMinor?: number | null | undefined; currency?: string | null | undefined; approverMembershipIds: string[]; active: boolean }[];
  catalogue: Wire<typeof C.CatalogueItem>[];
  purchaseOrders: PurchaseOrderRecord[];
  contactDetails: Map<string, ContactDetails>;
  hierarchy: { id: string; name: string; parentId: string | null }[];
  contactMerges: { id: string; contactId: string; intoId: string; reason: string; confidence: number; decided: boolean }[];
  companies: CompanyRecord[];
  directoryLocations: Wire<typeof C.DirectoryLocation>[];
  rules: (Wire<typeof C.Rule> & { position: number })[];
  ruleRuns: RuleRunRecord[];
  signatures: Wire<typeof C.Signature>[];
  personalLines: Map<string, string | null>;
  notificationPreferences: Map<string, Wire<typeof C.NotificationPreferences>>;
  notifications: NotificationRecord[];
  aiPolicy: Wire<typeof C.AiPolicy>;
  allowanceRequests: AllowanceRequestRecord[];
  supportTickets: SupportTicketRecord[];
  supportSessions: Wire<typeof C.SupportSession>[];
}

export function emptyBooks(): Books {
  return {
    departments: [], templates: [], presets: [], revisions: new Map(), generatedDocuments: [], referenceMerges: [], pinnedAttachments: new Set(), financeAttachmentFiles: new Map(), referenceMemories: new Map(),
    folderOperations: new Map(), mailboxTests: new Map(), mailConnector: "answers", oauthAttempts: new Map(), mailboxConnections: new Map(),
    oauthProviders: { GMAIL: { configured: false, reason: oauthNotSetUp }, MICROSOFT: { configured: false, reason: oauthNotSetUp } },
    requests: [], chats: [], handovers: [], askConversations: [], events: [], eventResponses: new Map(),
    activity: {
      workMetricsEnabled: true, sessionTelemetryEnabled: false, detailedTimelineEnabled: false, telemetryRetentionDays: 90,
      adminCanViewOthers: false, noticeText: null, noticeVersion: 0, telemetryAcknowledgedAt: null,
    },
    noticeAcknowledged: new Set(), objectTypes: [], records: [], recordLinks: [], recordActivity: [], imports: [], reviewItems: [],
    views: [], tables: [], accessGrants: [], businessRoles: [], personRoles: new Map(), overrides: [], locations: [], entities: [],
    costCentres: [], audit: [], reports: [], profile: { description: null, industry: null, blueprintKey: null }, terminology: [], areas: [],
    absences: [], units: [], positions: [], employments: [],
    portal: { portal: null, modules: [], relationships: [], accounts: [], shares: [] }, portalDomains: [],
    payments: [], routes: [], approvalRules: [], paymentContracts: new Map(), invoiceNumber: 1, financeDocuments: [], batches: [],
    approvals: [], approvalPolicies: [], catalogue: [], purchaseOrders: [], contactDetails: new Map(), hierarchy: [],
    contactMerges: [], companies: [], directoryLocations: [], rules: [], ruleRuns: [], signatures: [], personalLines: new Map(),
    notificationPreferences: new Map(), notifications: [],
    aiPolicy: {
      summariesEnabled: true, todoDetectionEnabled: true, referenceDetectionEnabled: true, tagSuggestionsEnabled: true,
      draftingEnabled: true, attachmentAnalysisEnabled: true, ocrEnabled: false, askPeluEnabled: true, todoProposeThreshold: 0.7,
      referenceAutoLinkThreshold: "0.900", blockedKeywords: [],
    },
    allowanceRequests: [], supportTickets: [], supportSessions: [],
  };
}
