// Work: to-dos and their buckets, references with their codes, health,
// memory and detail, the requests that change them, and activity entries.
import { z } from "zod";
import { ActorKind, WaitingOn } from "./enums";
import { Confidence, Integer, IsoDate, IsoTimestamp, JsonMap, Uuid, text } from "./values";

export const TodoStatus = z.enum(["TODO", "IN_PROGRESS", "WAITING", "DONE", "CANCELLED"]);
export type TodoStatus = z.infer<typeof TodoStatus>;

export const ReferenceState = z.enum(["PROPOSED", "ACTIVE", "CLOSED", "ARCHIVED"]);
export type ReferenceState = z.infer<typeof ReferenceState>;

export const HealthLevel = z.enum(["ok", "watch", "attention"]);
export type HealthLevel = z.infer<typeof HealthLevel>;

export const HealthTone = z.enum(["warn", "danger", "info"]);
export type HealthTone = z.infer<typeof HealthTone>;

export const Todo = z.object({
  id: Uuid,
  title: z.string(),
  detail: z.string().nullable(),
  status: TodoStatus,
  referenceId: Uuid.nullable(),
  referenceTitle: z.string().nullable(),
  mailboxId: Uuid.nullable(),
  /** The message the to-do came from. */
  sourceEmailId: Uuid.nullable(),
  assigneeMembershipId: Uuid.nullable(),
  assigneeName: z.string().nullable(),
  createdByKind: ActorKind,
  dueAt: IsoTimestamp.nullable(),
  followUpAt: IsoTimestamp.nullable(),
  snoozedUntil: IsoTimestamp.nullable(),
  waitingOn: WaitingOn.nullable(),
  waitingContactId: Uuid.nullable(),
  waitingContactName: z.string().nullable(),
  waitingNote: z.string().nullable(),
  completedAt: IsoTimestamp.nullable(),
  cancelledAt: IsoTimestamp.nullable(),
  isOverdue: z.boolean(),
  createdAt: IsoTimestamp,
});
export type Todo = z.input<typeof Todo>;

const todoTitle = text({ min: 1, max: 500 });
const todoDetail = text({ max: 5000 });

export const CreateTodoRequest = z.object({
  title: todoTitle,
  detail: todoDetail.nullable().default(null),
  referenceId: Uuid.nullable().default(null),
  mailboxId: Uuid.nullable().default(null),
  sourceEmailId: Uuid.nullable().default(null),
  assigneeMembershipId: Uuid.nullable().default(null),
  dueAt: IsoTimestamp.nullable().default(null),
});
export type CreateTodoRequest = z.input<typeof CreateTodoRequest>;

/** A partial update: an absent field is kept, a null one is cleared. */
export const UpdateTodoRequest = z.object({
  title: todoTitle.optional(),
  detail: todoDetail.nullish(),
  status: TodoStatus.optional(),
  assigneeMembershipId: Uuid.nullish(),
  referenceId: Uuid.nullish(),
  dueAt: IsoTimestamp.nullish(),
  followUpAt: IsoTimestamp.nullish(),
  snoozedUntil: IsoTimestamp.nullish(),
  waitingOn: WaitingOn.nullish(),
  waitingContactId: Uuid.nullish(),
  waitingNote: text({ max: 500 }).nullish(),
  cancelReason: text({ max: 500 }).nullish(),
});
export type UpdateTodoRequest = z.input<typeof UpdateTodoRequest>;

/** Answer of `myWork`. */
export const TodoBuckets = z.object({
  overdue: z.array(Todo),
  today: z.array(Todo),
  waiting: z.array(Todo),
  upcoming: z.array(Todo),
  noDate: z.array(Todo),
});
export type TodoBuckets = z.input<typeof TodoBuckets>;

/** An outside code of a reference, such as a booking or order number. */
export const ExternalId = z.object({
  id: Uuid,
  label: z.string(),
  value: z.string(),
});
export type ExternalId = z.input<typeof ExternalId>;

/** The body of `addReferenceCode`. */
export const AddReferenceCodeRequest = z.object({ label: z.string().trim().min(1).max(40).default("ref"), value: z.string().trim().min(1).max(80) });
export type AddReferenceCodeRequest = z.input<typeof AddReferenceCodeRequest>;

export const HealthReason = z.object({
  key: z.string(),
  /** The sentence shown. */
  label: z.string(),
  tone: HealthTone,
});
export type HealthReason = z.input<typeof HealthReason>;

export const ReferenceHealth = z.object({
  level: HealthLevel,
  reasons: z.array(HealthReason),
});
export type ReferenceHealth = z.input<typeof ReferenceHealth>;

export const Reference = z.object({
  id: Uuid,
  title: z.string(),
  state: ReferenceState,
  waiting: z.boolean(),
  externalIds: z.array(ExternalId),
  openTodoCount: Integer,
  waitingTodoCount: Integer,
  messageCount: Integer,
  fileCount: Integer,
  lastActivityAt: IsoTimestamp,
  createdByKind: ActorKind,
  /** How sure the AI was when it proposed the reference. */
  confidence: Confidence.nullable(),
  primaryMailboxId: Uuid.nullish(),
  primaryMailboxAddress: z.string().nullish(),
  code: z.string().nullish(),
  /** A status key of its type. */
  status: z.string().nullish(),
  objectTypeId: Uuid.nullish(),
  ownerMembershipId: Uuid.nullish(),
  ownerName: z.string().nullish(),
  areaId: Uuid.nullish(),
  areaName: z.string().nullish(),
  primaryCompanyId: Uuid.nullish(),
  primaryCompanyName: z.string().nullish(),
  startsOn: IsoDate.nullish(),
  endsOn: IsoDate.nullish(),
  dueOn: IsoDate.nullish(),
  /** A `WaitingOn` value. */
  waitingOn: z.string().nullish(),
  waitingNote: z.string().nullish(),
  overdueTodoCount: Integer.optional(),
  openRequestCount: Integer.optional(),
  pendingApprovalCount: Integer.optional(),
  financePendingMinor: Integer.nullish(),
  financeOverdueCount: Integer.nullish(),
  financeCurrency: z.string().nullish(),
  /** The last message from outside. */
  lastExternalAt: IsoTimestamp.nullish(),
  lastInternalAt: IsoTimestamp.nullish(),
  health: ReferenceHealth.optional(),
});
export type Reference = z.input<typeof Reference>;

/** What the AI keeps about a reference. */
export const ReferenceMemory = z.object({
  version: Integer,
  summary: z.string(),
  structured: JsonMap,
  generatedAt: IsoTimestamp,
  sourceEmailIds: z.array(Uuid),
  sourceFileIds: z.array(Uuid),
  /** Out of date and needs refreshing. */
  stale: z.boolean(),
});
export type ReferenceMemory = z.input<typeof ReferenceMemory>;

export const ReferenceAttachment = z.object({
  attachmentId: Uuid,
  emailId: Uuid,
  filename: z.string(),
  mimeType: z.string(),
  sizeBytes: z.number(),
  sentAt: IsoTimestamp,
  /** The subject of the carrying message. */
  subject: z.string(),
  pinned: z.boolean(),
});
export type ReferenceAttachment = z.input<typeof ReferenceAttachment>;

export const ReferenceContact = z.object({
  contactId: Uuid,
  displayName: z.string(),
  company: z.string().nullable(),
  roleInWork: z.string().nullable(),
});
export type ReferenceContact = z.input<typeof ReferenceContact>;

export const ReferenceDetail = Reference.extend({
  summary: z.string().nullable(),
  memory: ReferenceMemory.nullable(),
  /** Linked messages in mailboxes the member cannot see. */
  hiddenMessageCount: Integer,
  attachments: z.array(ReferenceAttachment).optional(),
  contacts: z.array(ReferenceContact),
  mailboxes: z.array(z.object({ mailboxId: Uuid, address: z.string() })),
  recoverableCandidates: Integer,
});
export type ReferenceDetail = z.input<typeof ReferenceDetail>;

/** A message of a reference, as its mail list shows it; more fields may come. */
export const ReferenceEmail = z.looseObject({
  emailId: Uuid,
  subject: z.string().nullable(),
  fromName: z.string().nullable(),
  fromAddress: z.string().nullable(),
  sentAt: IsoTimestamp,
  isOutbound: z.boolean(),
});
export type ReferenceEmail = z.input<typeof ReferenceEmail>;

const referenceTitle = text({ min: 1, max: 300 });
const statusKey = text({ max: 48 });
const responseDays = z.int().min(1).max(90);

export const CreateReferenceRequest = z.object({
  title: referenceTitle,
  primaryMailboxId: Uuid.nullable().default(null),
  externalIds: z
    .array(z.object({ label: text({ max: 40 }).default("ref"), value: text({ max: 80 }) }))
    .max(10)
    .default([]),
  /** Messages to link at once. */
  emailIds: z.array(Uuid).max(500).default([]),
  objectTypeId: Uuid.nullish(),
  status: statusKey.nullish(),
  ownerMembershipId: Uuid.nullish(),
  primaryCompanyId: Uuid.nullish(),
  startsOn: IsoDate.nullish(),
  endsOn: IsoDate.nullish(),
  dueOn: IsoDate.nullish(),
  /** Days within which an answer is expected. */
  responseDays: responseDays.nullish(),
  areaId: Uuid.nullish(),
  /** Values of the type's custom fields, by field key. */
  data: JsonMap.optional(),
});
export type CreateReferenceRequest = z.input<typeof CreateReferenceRequest>;

/** A partial update: an absent field is kept, a null one is cleared. */
export const UpdateReferenceRequest = z.object({
  title: referenceTitle.optional(),
  state: ReferenceState.optional(),
  status: statusKey.nullish(),
  ownerMembershipId: Uuid.nullish(),
  primaryCompanyId: Uuid.nullish(),
  startsOn: IsoDate.nullish(),
  endsOn: IsoDate.nullish(),
  dueOn: IsoDate.nullish(),
  waitingOn: WaitingOn.nullish(),
  waitingNote: text({ max: 300 }).nullish(),
  responseDays: responseDays.nullish(),
  areaId: Uuid.nullish(),
  data: JsonMap.optional(),
});
export type UpdateReferenceRequest = z.input<typeof UpdateReferenceRequest>;

export const MergeReferencesRequest = z.object({
  /** The reference that is folded in. */
  sourceReferenceId: Uuid,
  /** The reference that stays. */
  targetReferenceId: Uuid,
});
export type MergeReferencesRequest = z.input<typeof MergeReferencesRequest>;

const idBatch = z.array(Uuid).max(500);

export const SplitReferenceRequest = z.object({
  emailIds: idBatch.min(1),
  todoIds: idBatch.default([]),
  fileIds: idBatch.default([]),
  newTitle: referenceTitle,
});
export type SplitReferenceRequest = z.input<typeof SplitReferenceRequest>;

export const LinkEmailsRequest = z.object({
  emailIds: idBatch.min(1),
});
export type LinkEmailsRequest = z.input<typeof LinkEmailsRequest>;

export const UnlinkEmailRequest = z.object({
  emailId: Uuid,
  reason: text({ max: 300 }).nullable().default(null),
});
export type UnlinkEmailRequest = z.input<typeof UnlinkEmailRequest>;

export const ReferenceType = z.object({
  id: Uuid,
  key: z.string(),
  nameSingular: z.string(),
  namePlural: z.string(),
  icon: z.string().nullable(),
  colour: z.string().nullable(),
  codePrefix: z.string().nullable(),
  statuses: z.array(
    z.object({ key: z.string(), label: z.string(), colour: z.string().optional(), terminal: z.boolean().optional() }),
  ),
  defaultStatus: z.string().nullable(),
  fields: z.array(
    z.object({
      id: Uuid,
      key: z.string(),
      label: z.string(),
      kind: z.string(),
      config: JsonMap,
      required: z.boolean(),
      position: z.number(),
    }),
  ),
});
export type ReferenceType = z.input<typeof ReferenceType>;

/** What happened to a reference, a business record or a payment. */
export const ActivityEntry = z.object({
  id: Uuid,
  /** A machine word for what happened. */
  action: z.string(),
  actorName: z.string().nullable(),
  actorKind: ActorKind,
  detail: JsonMap.nullable(),
  createdAt: IsoTimestamp,
});
export type ActivityEntry = z.input<typeof ActivityEntry>;
