// The service's AI as the client sees it: suggestions and their decisions,
// Ask with its answers and citations, and archive-analysis jobs.
import { z } from "zod";
import { Confidence, Count, Integer, IsoTimestamp, JsonMap, Uuid, text } from "./values";

export const SuggestionKind = z.enum([
  "TODO",
  "TODO_COMPLETION",
  "CHECKLIST",
  "REFERENCE",
  "REFERENCE_LINK",
  "TAG",
  "CONTACT",
  "ENQUIRY",
  "ENQUIRY_RESPONSE",
  "DOCUMENT_TYPE",
  "DRAFT_REPLY",
  "FINANCE_HANDOFF",
  "CONSOLIDATION",
]);
export type SuggestionKind = z.infer<typeof SuggestionKind>;

export const SuggestionState = z.enum(["PROPOSED", "ACCEPTED", "REJECTED", "EXPIRED", "DISMISSED"]);
export type SuggestionState = z.infer<typeof SuggestionState>;

export const SuggestionDecision = z.enum(["ACCEPT", "REJECT", "DISMISS", "SNOOZE"]);
export type SuggestionDecision = z.infer<typeof SuggestionDecision>;

export const EvidenceKind = z.enum(["email", "file", "reference", "todo", "contact", "memory", "document", "record"]);
export type EvidenceKind = z.infer<typeof EvidenceKind>;

export const AskScope = z.enum(["WORKSPACE", "REFERENCE", "CONTACT"]);
export type AskScope = z.infer<typeof AskScope>;

export const CitationKind = z.enum(["email", "file", "reference", "todo", "contact", "record"]);
export type CitationKind = z.infer<typeof CitationKind>;

export const SuggestedActionKind = z.enum([
  "attach_file",
  "create_todo",
  "open_reference",
  "ask_colleague",
  "link_to_reference",
  "open_record",
]);
export type SuggestedActionKind = z.infer<typeof SuggestedActionKind>;

export const AnalysisJobState = z.enum(["ESTIMATED", "APPROVED", "RUNNING", "DONE", "FAILED", "DECLINED"]);
export type AnalysisJobState = z.infer<typeof AnalysisJobState>;

/** Why the AI proposes something. */
export const Evidence = z.object({
  kind: EvidenceKind,
  id: Uuid,
  label: z.string(),
  /** The quoted passage. */
  excerpt: z.string().nullable(),
});
export type Evidence = z.input<typeof Evidence>;

export const Suggestion = z.object({
  id: Uuid,
  kind: SuggestionKind,
  state: SuggestionState,
  /** What is proposed; its keys depend on `kind`. */
  payload: JsonMap,
  confidence: Confidence.nullable(),
  evidence: z.array(Evidence),
  /** The message that gave rise to it. */
  sourceEmailId: Uuid.nullable(),
  mailboxId: Uuid.nullish(),
  sourceSentAt: IsoTimestamp.nullish(),
  referenceId: Uuid.nullable(),
  todoId: Uuid.nullable(),
  createdAt: IsoTimestamp,
});
export type Suggestion = z.input<typeof Suggestion>;

/** A message of a suggestion's context. */
export const ContextMail = z.object({
  emailId: Uuid,
  subject: z.string().nullable(),
  fromName: z.string().nullable(),
  fromAddress: z.string().nullable(),
  sentAt: IsoTimestamp.nullable(),
  isOutbound: z.boolean(),
  /** The message the proposal started from. */
  isSource: z.boolean(),
  snippet: z.string().nullable(),
});
export type ContextMail = z.input<typeof ContextMail>;

/** The answer of `suggestionContext`: the readable mail of a proposal and how many messages were left out. */
export const SuggestionContext = z.object({
  emails: z.array(ContextMail),
  /** Messages of the proposal in mailboxes the user cannot open. */
  hidden: Count,
});
export type SuggestionContext = z.input<typeof SuggestionContext>;

export const DecideSuggestionRequest = z.object({
  decision: SuggestionDecision,
  reason: text({ max: 300 }).nullable().default(null),
  /** Milliseconds from showing the suggestion to the decision. */
  latencyMs: Count.nullable().default(null),
  /** The person's changes to the payload before accepting. */
  edits: JsonMap.nullable().default(null),
  /** When a snoozed suggestion returns. */
  snoozeUntil: IsoTimestamp.nullable().default(null),
});
export type DecideSuggestionRequest = z.input<typeof DecideSuggestionRequest>;

export const AskRequest = z.object({
  question: text({ min: 1, max: 2000 }),
  scope: AskScope.default("WORKSPACE"),
  /** The reference asked about (scope `REFERENCE`). */
  referenceId: Uuid.nullable().default(null),
  /** The contact asked about (scope `CONTACT`). */
  contactId: Uuid.nullable().default(null),
  /** Continues an earlier conversation. */
  conversationId: Uuid.nullable().default(null),
  /** Credits the user agreed to spend on reading older mail. */
  approvedCredits: Integer.nullable().default(null),
});
export type AskRequest = z.input<typeof AskRequest>;

export const Citation = z.object({
  kind: CitationKind,
  id: Uuid,
  label: z.string(),
  date: IsoTimestamp.nullable(),
  excerpt: z.string().nullable(),
});
export type Citation = z.input<typeof Citation>;

export const AskSearchScope = z.object({
  /** The addresses searched. */
  mailboxes: z.array(z.string()),
  from: IsoTimestamp.nullable(),
  to: IsoTimestamp.nullable(),
  candidatesConsidered: Integer,
});
export type AskSearchScope = z.input<typeof AskSearchScope>;

/** The price of reading older mail. */
export const RecoveryEstimate = z.object({
  credits: Integer,
  /** That price as a percent of the remaining allowance. */
  percentOfRemaining: Integer,
  remainingCredits: Integer,
});
export type RecoveryEstimate = z.input<typeof RecoveryEstimate>;

export const SuggestedAction = z.object({
  kind: SuggestedActionKind,
  label: z.string(),
  /** The thing the action opens or uses. */
  targetId: Uuid.nullable(),
});
export type SuggestedAction = z.input<typeof SuggestedAction>;

export const AskResponse = z.object({
  conversationId: Uuid,
  /** This answer, rated with `rateAnswer`. */
  messageId: Uuid,
  /** False when the service found no answer. */
  answered: z.boolean(),
  answer: z.string(),
  citations: z.array(Citation),
  searched: AskSearchScope,
  /** Matching messages the member may not see, left out. */
  hiddenByPermission: Integer,
  /** Older messages that may hold the answer but were not read. */
  unanalyzedCandidates: Integer,
  recoveryEstimate: RecoveryEstimate.nullable(),
  /** The assistant was unavailable; the answer lists matching items instead. */
  degraded: z.boolean(),
  /** Credits this answer cost. */
  credits: Integer,
  suggestedActions: z.array(SuggestedAction),
});
export type AskResponse = z.input<typeof AskResponse>;

/** A row of `askConversations`; a null title is shown as an untitled question. */
export const AskConversation = z.object({
  id: Uuid,
  title: z.string().nullable(),
  updatedAt: IsoTimestamp,
});
export type AskConversation = z.input<typeof AskConversation>;

/** A turn of `askHistory`: role `user` is a question, any other an answer. */
export const AskTurn = z.object({
  id: Uuid,
  role: z.string(),
  content: z.string(),
  answered: z.boolean(),
  credits: Integer,
});
export type AskTurn = z.input<typeof AskTurn>;

export const AnalysisEstimate = z.object({
  jobId: Uuid,
  candidateCount: Integer,
  attachmentCount: Integer,
  estimatedCredits: Integer,
  percentOfRemaining: Integer,
  oldestCandidateAt: IsoTimestamp.nullable(),
  requiresOwnerApproval: z.boolean(),
});
export type AnalysisEstimate = z.input<typeof AnalysisEstimate>;

export const AnalysisJob = z.object({
  jobId: Uuid,
  state: AnalysisJobState,
  analyzedCount: Integer,
  linkedCount: Integer,
  actualCredits: Integer,
  error: z.string().nullable(),
});
export type AnalysisJob = z.input<typeof AnalysisJob>;
