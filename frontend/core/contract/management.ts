// The review queue, saved views, spreadsheet imports, absences, areas and
// the people board's workload rows.
import { z } from "zod";
import { Role } from "./roles";
import { Confidence, Count, Integer, IsoDate, IsoTimestamp, JsonMap, Uuid } from "./values";

export const ReviewItemKind = z.enum([
  "RECORD_PROPOSAL",
  "RECORD_FIELD",
  "DOCUMENT_CLASSIFICATION",
  "DUPLICATE",
  "DATA_QUALITY",
  "RATE_CHANGE",
  "IMPORT_ROW",
]);
export type ReviewItemKind = z.infer<typeof ReviewItemKind>;

export const SavedViewScope = z.enum(["PRIVATE", "ORGANIZATION"]);
export type SavedViewScope = z.infer<typeof SavedViewScope>;

export const AbsenceKind = z.enum(["HOLIDAY", "SICK", "TRAVEL", "TRAINING", "OTHER"]);
export type AbsenceKind = z.infer<typeof AbsenceKind>;

export const AreaColour = z.enum(["blue", "green", "violet", "amber", "slate", "grey", "red"]);
export type AreaColour = z.infer<typeof AreaColour>;

/** A change the service proposes to business data, waiting for a person. */
export const ReviewItem = z.object({
  id: Uuid,
  kind: ReviewItemKind,
  confidence: Confidence.nullable(),
  /** What found it; `deterministic` means a rule. */
  model: z.string().nullable(),
  /** `DUPLICATE`: duplicateTitle, primaryTitle, reason; others: `fields`. */
  payload: JsonMap,
  recordId: Uuid.nullable(),
  createdAt: IsoTimestamp,
});
export type ReviewItem = z.input<typeof ReviewItem>;

/** The body of `managementDecideReview`. */
export const DecideReviewRequest = z.object({
  decision: z.enum(["ACCEPT", "REJECT"]),
  /** Only when the person changed the proposal. */
  edited: JsonMap.optional(),
  note: z.string().nullable(),
  /** Milliseconds since the item was first shown. */
  latencyMs: Count.nullable(),
});
export type DecideReviewRequest = z.input<typeof DecideReviewRequest>;

/** The list filters a saved view restores; each left out when empty. */
export const SavedViewFilters = z.object({
  search: z.string().optional(),
  role: z.string().optional(),
});
export type SavedViewFilters = z.input<typeof SavedViewFilters>;

export const SavedView = z.object({
  id: Uuid,
  name: z.string(),
  scope: SavedViewScope,
  kind: z.literal("TABLE"),
  filters: SavedViewFilters,
});
export type SavedView = z.input<typeof SavedView>;

/** The body of `managementSaveView`. */
export const SaveViewRequest = SavedView.omit({ id: true });
export type SaveViewRequest = z.input<typeof SaveViewRequest>;

/** Absent counts are 0; empty stats: not processed yet. */
export const ImportStats = z.object({
  new: Integer.optional(),
  updates: Integer.optional(),
  duplicates: Integer.optional(),
  errors: Integer.optional(),
});
export type ImportStats = z.input<typeof ImportStats>;

/** The most characters of spreadsheet text one import takes. */
export const importContentLimit = 12_000_000;

export const ImportJob = z.object({
  id: Uuid,
  filename: z.string(),
  /** Rows in the file. */
  totalCount: Integer,
  /** The file matches a remembered format. */
  knownFormat: z.boolean(),
  profileName: z.string().nullable(),
  sourceColumns: z.array(z.string()),
  /** Column name to a field key, `title`, or the empty text to ignore it. */
  mapping: z.record(z.string(), z.string()),
  /** The target fields offered. */
  fields: z.array(z.object({ key: z.string(), label: z.string() })),
  processedCount: Integer,
  stats: ImportStats,
});
export type ImportJob = z.input<typeof ImportJob>;

/** Answer of `managementImportProcess`, asked again until `done`. */
export const ImportProgress = z.object({
  processed: Integer,
  stats: ImportStats,
  done: z.boolean(),
});
export type ImportProgress = z.input<typeof ImportProgress>;

/** A row of `managementImportRows`; outcome `ERROR` needs a person. */
export const ImportRow = z.object({
  id: Uuid,
  rowNumber: Integer,
  outcome: z.string(),
  error: z.string(),
});
export type ImportRow = z.input<typeof ImportRow>;

/** Answer of `managementImportApply`. */
export const ImportApplied = z.object({
  created: Integer,
  updated: Integer,
});
export type ImportApplied = z.input<typeof ImportApplied>;

export const Absence = z.object({
  id: Uuid,
  /** The absent person. */
  name: z.string(),
  kind: AbsenceKind,
  from: IsoDate,
  to: IsoDate,
  /** Who covers. */
  delegateName: z.string().nullable(),
  note: z.string().nullable(),
  /** Work items handed over. */
  itemCount: Integer,
  /** The member's own absence, which the member may remove. */
  mine: z.boolean(),
});
export type Absence = z.input<typeof Absence>;

export const AreaLoad = z.object({
  jobs: Integer,
  records: Integer,
  openPayments: Integer,
  openMinor: Integer,
  documents: Integer,
});
export type AreaLoad = z.input<typeof AreaLoad>;

export const Area = z.object({
  id: Uuid,
  name: z.string(),
  /** At most 8 upper-case characters. */
  code: z.string().nullable(),
  description: z.string().nullable(),
  /** Null is shown as `grey`. */
  colour: AreaColour.nullable(),
  leadMembershipId: Uuid.nullable(),
  /** Order; 0 when absent. */
  position: Integer.optional(),
  people: z.array(z.object({ membershipId: Uuid, name: z.string() })),
  /** Present when asked with `load` true. */
  load: AreaLoad.optional(),
});
export type Area = z.input<typeof Area>;

/** The body of `saveArea`. */
export const SaveAreaRequest = z.object({
  name: z.string().trim().min(1).max(80),
  code: z.string().max(8).regex(/^[A-Z0-9]{1,8}$/, "use up to 8 capital letters and digits").nullish(),
  colour: AreaColour.nullish(),
  description: z.string().max(500).nullish(),
  leadMembershipId: Uuid.nullish(),
  position: z.int().min(0).optional(),
});
export type SaveAreaRequest = z.input<typeof SaveAreaRequest>;

export const PersonWorkload = z.object({
  membershipId: Uuid,
  name: z.string(),
  role: Role,
  areas: z.array(z.object({ id: Uuid, name: z.string() })),
  jobs: Integer,
  tasks: Integer,
  requests: Integer,
  jobsOverdue: Integer,
  tasksOverdue: Integer,
  /** Open items waiting on the person. */
  waitingOnThem: Integer,
  /** Items closed in the last 30 days. */
  closed30d: Integer,
  lastActiveAt: IsoTimestamp.nullable(),
  /** The calendar date the absence ends. */
  away: z.object({ to: IsoDate }).nullable(),
});
export type PersonWorkload = z.input<typeof PersonWorkload>;
