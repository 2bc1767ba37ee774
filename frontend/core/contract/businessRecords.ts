// The Business workspace's data: object types with their statuses and
// fields, records with their links, the record requests and list query, and
// the home and overview answers.
import { z } from "zod";
import { Count, Integer, IsoDate, IsoTimestamp, JsonMap, JsonValue, Uuid, text } from "./values";
import { ActivityEntry } from "./workRecords";

export const FieldKind = z.enum([
  "TEXT",
  "LONG_TEXT",
  "NUMBER",
  "CURRENCY",
  "PERCENT",
  "DATE",
  "DATETIME",
  "BOOLEAN",
  "SELECT",
  "MULTI_SELECT",
  "PERSON",
  "ORGANIZATION",
  "RELATION",
  "URL",
  "EMAIL",
  "PHONE",
  "LOCATION",
  "FILE",
  "FORMULA",
  "STATUS",
]);
export type FieldKind = z.infer<typeof FieldKind>;

export const LinkKind = z.enum([
  "RECORD",
  "REFERENCE",
  "EMAIL",
  "THREAD",
  "FILE",
  "CONTACT",
  "TODO",
  "REQUEST",
  "FINANCIAL_DOCUMENT",
  "PAYMENT_REQUEST",
  "MEMBERSHIP",
]);
export type LinkKind = z.infer<typeof LinkKind>;

/** Where a record's data came from and how far it is vouched for. */
export const Trust = z.enum([
  "AI_SUGGESTED",
  "IMPORTED",
  "HUMAN_VERIFIED",
  "CUSTOMER_CONFIRMED",
  "SUPPLIER_CONFIRMED",
  "SYSTEM_CALCULATED",
]);
export type Trust = z.infer<typeof Trust>;

export const FieldFilterOp = z.enum(["eq", "neq", "contains", "gt", "lt", "empty", "notEmpty", "has"]);
export type FieldFilterOp = z.infer<typeof FieldFilterOp>;

export const RecordSort = z.enum(["recent", "title", "created", "due", "amount"]);
export type RecordSort = z.infer<typeof RecordSort>;

export const HomeCardTone = z.enum(["neutral", "info", "warn"]);
export type HomeCardTone = z.infer<typeof HomeCardTone>;

export const StatusDefinition = z.object({
  key: text({ min: 1, max: 48 }),
  label: text({ min: 1, max: 64 }),
  /** A tone name. */
  colour: text({ max: 24 }).optional(),
  /** A record in this status is finished. */
  terminal: z.boolean().optional(),
});
export type StatusDefinition = z.input<typeof StatusDefinition>;

export const FieldDefinition = z.object({
  id: Uuid,
  /** The key of the value in a record's `data`. */
  key: z.string(),
  label: z.string(),
  kind: FieldKind,
  /** Kind-specific settings, such as the options of a select. */
  config: JsonMap,
  required: z.boolean(),
  /** No two records may share the value. */
  uniqueValue: z.boolean(),
  /** Order in forms and tables. */
  position: Integer,
  /** Defined by the system, not by the organisation. */
  system: z.boolean(),
});
export type FieldDefinition = z.input<typeof FieldDefinition>;

/** The key of an object type, field or table column. */
export const FieldKey = z.string().regex(/^[a-z][a-z0-9_]{1,47}$/, "use lower-case letters, digits and underscores, beginning with a letter");

/** One choice of a select field: the key a record keeps and the label shown. */
export const FieldOption = z.object({ key: text({ min: 1, max: 64 }), label: text({ min: 1, max: 64 }) });
export type FieldOption = z.input<typeof FieldOption>;

/** The kinds of field whose values are picked from the choices in their `config.options`. */
export const choiceKinds: ReadonlySet<FieldKind> = new Set(["SELECT", "MULTI_SELECT"]);

/** The body of `managementAddField`; a select field brings its choices. */
export const AddFieldRequest = z
  .object({
    key: FieldKey,
    label: z.string().trim().min(1).max(80),
    kind: FieldKind,
    config: z.object({ options: z.array(FieldOption).min(1).max(100) }).optional(),
  })
  .refine((field) => !choiceKinds.has(field.kind) || field.config !== undefined, { message: "give a select field at least one choice", path: ["options"] });
export type AddFieldRequest = z.input<typeof AddFieldRequest>;

export const ObjectType = z.object({
  id: Uuid,
  key: z.string(),
  /** The built-in type it stems from. */
  systemKey: z.string().nullable(),
  nameSingular: z.string(),
  namePlural: z.string(),
  icon: z.string().nullable(),
  colour: z.string().nullable(),
  /** The prefix of record codes. */
  codePrefix: z.string().nullable(),
  statuses: z.array(StatusDefinition),
  /** A status key. */
  defaultStatus: z.string().nullable(),
  enabled: z.boolean(),
  position: Integer,
  recordCount: Count.optional(),
  fields: z.array(FieldDefinition).optional(),
});
export type ObjectType = z.input<typeof ObjectType>;

export const ManagementRecord = z.object({
  id: Uuid,
  objectTypeId: Uuid,
  code: z.string().nullable(),
  title: z.string(),
  /** A status key of its type. */
  status: z.string().nullable(),
  ownerMembershipId: Uuid.nullable(),
  ownerName: z.string().nullable(),
  startsOn: IsoDate.nullable(),
  endsOn: IsoDate.nullable(),
  dueOn: IsoDate.nullable(),
  /** Minor units of `currency`; may be fractional on the wire. */
  amountMinor: z.number().nullable(),
  currency: z.string().nullable(),
  /** Custom field values by field key. */
  data: JsonMap,
  trust: Trust,
  lastActivityAt: IsoTimestamp,
  createdAt: IsoTimestamp,
  /** The key of its object type. */
  objectKey: z.string().optional(),
  /** The singular name of its object type. */
  objectName: z.string().optional(),
});
export type ManagementRecord = z.input<typeof ManagementRecord>;

/** One item linked to a record. */
export const RelatedLink = z.object({
  /** The link itself, removed with `managementUnlink`. */
  linkId: Uuid,
  kind: LinkKind,
  /** The linked item. */
  id: Uuid,
  /** The role the item plays for the record. */
  role: z.string().nullable(),
  label: z.string(),
  detail: z.string().nullable(),
  at: IsoTimestamp.nullable(),
});
export type RelatedLink = z.input<typeof RelatedLink>;

/** Money and activity figures of a record. */
export const RecordMetrics = z.object({
  projects: Integer,
  emails: Integer,
  files: Integer,
  payments: Integer,
  spendMinor: Integer,
  revenueMinor: Integer,
  outstandingMinor: Integer,
  currency: z.string().nullable(),
});
export type RecordMetrics = z.input<typeof RecordMetrics>;

export const ManagementRecordDetail = ManagementRecord.extend({
  objectType: ObjectType,
  related: z.array(RelatedLink),
  /** Counts of related items by kind. */
  relatedCounts: z.record(z.string(), Integer),
  metrics: RecordMetrics.nullable(),
});
export type ManagementRecordDetail = z.input<typeof ManagementRecordDetail>;

/** A record found by `managementSearch`, with the object type it belongs to. */
export const ManagementSearchHit = ManagementRecord.extend({ objectKey: z.string(), objectName: z.string().optional() });
export type ManagementSearchHit = z.input<typeof ManagementSearchHit>;

export const RecordLinkInput = z.object({
  kind: LinkKind,
  id: Uuid,
  role: text({ max: 48 }).optional(),
});
export type RecordLinkInput = z.input<typeof RecordLinkInput>;

/** The editable fields of a record, shared by create and update; no defaults. */
const recordFields = {
  title: text({ min: 1, max: 300 }),
  status: text({ max: 48 }).nullish(),
  ownerMembershipId: Uuid.nullish(),
  areaId: Uuid.nullish(),
  startsOn: z.string().nullish(),
  endsOn: z.string().nullish(),
  dueOn: z.string().nullish(),
  amountMinor: Integer.nullish(),
  currency: text({ max: 3 }).nullish(),
  data: JsonMap.optional(),
  trust: Trust.optional(),
};

/** The type is named by `objectTypeId` or by `objectKey`. */
export const CreateRecordRequest = z.object({
  objectTypeId: Uuid.optional(),
  objectKey: text({ min: 1, max: 64 }).optional(),
  ...recordFields,
  /** Items to link at once. */
  links: z.array(RecordLinkInput).max(20).optional(),
});
export type CreateRecordRequest = z.input<typeof CreateRecordRequest>;

/** A partial update: an absent field is kept, a null one is cleared. */
export const UpdateRecordRequest = z.object(recordFields).partial().extend({
  archived: z.boolean().optional(),
});
export type UpdateRecordRequest = z.input<typeof UpdateRecordRequest>;

export const FieldFilter = z.object({
  /** A field key. */
  key: z.string(),
  op: FieldFilterOp,
  /** Not used by `empty` and `notEmpty`. */
  value: JsonValue.optional(),
});
export type FieldFilter = z.input<typeof FieldFilter>;

/** The filters a record list may carry, sent as URL query parameters. */
export const RecordQuery = z.object({
  search: text({ max: 200 }).optional(),
  /** Status keys. */
  status: z.array(z.string()).optional(),
  ownerMembershipId: Uuid.optional(),
  role: text({ max: 48 }).optional(),
  /** Only records linked to that item. */
  linkedTo: z.object({ kind: LinkKind, id: Uuid }).optional(),
  field: z.array(FieldFilter).max(10).optional(),
  archived: z.boolean().optional(),
  limit: z.int().min(1).max(200).optional(),
  /** The page cursor handed back by the server. */
  before: z.string().optional(),
  sort: RecordSort.optional(),
});
export type RecordQuery = z.input<typeof RecordQuery>;

export const HomeCard = z.object({
  key: z.string(),
  count: Integer,
  label: z.string(),
  detail: z.string().nullable(),
  /** Where the card leads. */
  target: z.string().nullable(),
  tone: HomeCardTone,
});
export type HomeCard = z.input<typeof HomeCard>;

export const HomeObjectCount = z.object({
  id: Uuid,
  key: z.string(),
  namePlural: z.string(),
  icon: z.string().nullable(),
  count: Integer,
});
export type HomeObjectCount = z.input<typeof HomeObjectCount>;

export const ManagementHome = z.object({
  greeting: z.string(),
  attentionCount: Count,
  cards: z.array(HomeCard),
  objects: z.array(HomeObjectCount),
});
export type ManagementHome = z.input<typeof ManagementHome>;

export const ManagementOverview = z.object({
  /** The Business workspace is switched on. */
  enabled: z.boolean(),
  /** Seeded with its starting data. */
  seeded: z.boolean(),
  permissionLevel: Integer,
  defaultCurrency: z.string(),
  objectTypes: z.array(ObjectType),
  /** Module keys. */
  modules: z.array(z.string()),
});
export type ManagementOverview = z.input<typeof ManagementOverview>;

/**
 * A row of `managementActivity`: an activity entry, with the moment and the changed attributes
 * under their own names where the server sends them; without them, `createdAt` is the moment and
 * `detail` the new values.
 */
export const RecordActivityEntry = ActivityEntry.extend({
  at: IsoTimestamp.optional(),
  previousValue: JsonMap.nullable().optional(),
  newValue: JsonMap.nullable().optional(),
});
export type RecordActivityEntry = z.input<typeof RecordActivityEntry>;
