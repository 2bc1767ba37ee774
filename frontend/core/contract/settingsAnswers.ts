// The settings side: overview, notification preferences and notifications,
// the AI policy and allowance, signatures, mail rules, team-activity
// settings, support tickets and support sessions.
import { z } from "zod";
import { SyncErrorClass } from "./mailRecords";
import { Role } from "./roles";
import { Confidence, Count, Integer, IsoTimestamp, Uuid, text } from "./values";

/** `SAFE` acts only where certain; `REVIEW_EVERYTHING` waits for a person; `AUTOMATIC` acts on every match. */
export const RuleMode = z.enum(["SAFE", "REVIEW_EVERYTHING", "AUTOMATIC"]);
export type RuleMode = z.infer<typeof RuleMode>;

/** Where a rule looks for its keywords. */
export const RuleField = z.enum(["subject", "body", "sender", "recipient", "attachment", "mailbox"]);
export type RuleField = z.infer<typeof RuleField>;

/** `both`: new messages and replies. */
export const SignatureUse = z.enum(["both", "new", "reply"]);
export type SignatureUse = z.infer<typeof SignatureUse>;

export const SupportTicketKind = z.enum(["PROBLEM", "QUESTION", "IDEA"]);
export type SupportTicketKind = z.infer<typeof SupportTicketKind>;

export const NotificationKind = z.enum([
  "new_mail",
  "todo_due",
  "event_soon",
  "event_invite",
  "event_cancelled",
  "event_response",
  "request_received",
  "chat_mention",
  "ai_suggestion",
  "ai_allowance",
  "sync_failure",
  "payment_assigned",
  "payment_approval",
  "payment_due",
  "payment_needs_info",
  "payment_paid",
  "payment_rejected",
  "payment_comment",
]);
export type NotificationKind = z.infer<typeof NotificationKind>;

export const NotificationChannel = z.enum(["os", "digest", "in_app", "banner"]);
export type NotificationChannel = z.infer<typeof NotificationChannel>;

/** Readers take each part as possibly absent. */
export const SettingsOverview = z.object({
  /** The member's own profile and preferences. */
  me: z.looseObject({ username: z.string(), timeZone: z.string().optional() }).optional(),
  /** Bytes used by mail, bodies and files, and the limit. */
  storage: z.object({ mail: Integer, bodies: Integer, files: Integer, limitBytes: Integer }).optional(),
  /** Workspace counts. */
  counts: z.looseObject({ openReferences: Integer }).optional(),
});
export type SettingsOverview = z.input<typeof SettingsOverview>;

/** A time of day whose first five characters are hours and minutes. */
const timeOfDay = z.string().regex(/^([01]\d|2[0-3]):[0-5]\d/, "must begin with HH:MM");

export const NotificationPreferences = z.object({
  kinds: z.array(
    z.object({
      kind: NotificationKind,
      label: z.string(),
      /** Where the kind is delivered. */
      channel: NotificationChannel,
      /** The member may switch it. */
      configurable: z.boolean(),
    }),
  ),
  newMailOs: z.boolean(),
  requestReceivedOs: z.boolean(),
  chatMentionOs: z.boolean(),
  eventSoonOs: z.boolean(),
  todoDueDigest: z.boolean(),
  /** Quiet hours, when desktop alerts become in-app; set only with both ends. */
  quietFrom: timeOfDay.nullable(),
  quietTo: timeOfDay.nullable(),
  /** A mailbox without a row has desktop alerts on. */
  perMailbox: z.array(z.object({ mailboxId: Uuid, osEnabled: z.boolean() })),
  /** Minutes a mailbox may fail to sync before an e-mail is sent; 0: off. */
  syncFailureEmailMinutes: z.int().min(0).max(1440),
});
export type NotificationPreferences = z.input<typeof NotificationPreferences>;

/** The body of `setNotificationPreferences`: only the changed keys. */
export const SetNotificationPreferencesRequest = NotificationPreferences.pick({
  newMailOs: true,
  requestReceivedOs: true,
  chatMentionOs: true,
  eventSoonOs: true,
  todoDueDigest: true,
  quietFrom: true,
  quietTo: true,
}).partial();
export type SetNotificationPreferencesRequest = z.input<typeof SetNotificationPreferencesRequest>;

/** The body of `setSyncFailureEmail`: minutes of failed sync before the e-mail, or null for none. */
export const SyncFailureEmailRequest = z.object({ minutes: z.int().min(0).max(1440).nullable() });
export type SyncFailureEmailRequest = z.input<typeof SyncFailureEmailRequest>;

export const Notification = z.object({
  id: Uuid,
  /** Another value is a kind without a special icon. */
  kind: z.string(),
  /** `os` rows are handed to the operating system. */
  channel: z.string(),
  title: z.string(),
  body: z.string().optional(),
  /** What a click opens, such as `email`, `todo` or `payment`. */
  targetKind: z.string(),
  targetId: z.string().nullable(),
  createdAt: IsoTimestamp,
  /** When it was handed to the operating system. */
  deliveredAt: IsoTimestamp.nullable(),
  /** When the user saw it; null while unread. */
  readAt: IsoTimestamp.nullable(),
});
export type Notification = z.input<typeof Notification>;

/** A threshold as a number, or as decimal text with three places such as "0.900". */
const threshold = z.union([Confidence, z.string().regex(/^(0(\.\d+)?|1(\.0+)?)$/)]);

export const AiPolicy = z.object({
  summariesEnabled: z.boolean(),
  todoDetectionEnabled: z.boolean(),
  referenceDetectionEnabled: z.boolean(),
  tagSuggestionsEnabled: z.boolean(),
  draftingEnabled: z.boolean(),
  attachmentAnalysisEnabled: z.boolean(),
  ocrEnabled: z.boolean(),
  askPeluEnabled: z.boolean(),
  /** How sure the AI must be to propose a to-do. */
  todoProposeThreshold: threshold,
  /** How sure it must be to link a message to a reference on its own. */
  referenceAutoLinkThreshold: threshold,
  /** Mail containing any of these words is never sent to the model. */
  blockedKeywords: z.array(z.string()),
});
export type AiPolicy = z.input<typeof AiPolicy>;

/** The body of `updateAiPolicy`: only the changed keys. */
export const UpdateAiPolicyRequest = AiPolicy.partial();
export type UpdateAiPolicyRequest = z.input<typeof UpdateAiPolicyRequest>;

const allowanceFigures = {
  creditLimit: Integer,
  creditsUsed: Integer,
  percentUsed: Integer,
};

export const OrganizationAllowance = z.object({
  ...allowanceFigures,
  /** When the allowance renews. */
  periodEnd: z.string(),
  seatsUsingAi: Integer,
  seatsWithAllowance: Integer,
  members: z.array(z.object({ membershipId: Uuid, displayName: z.string(), role: Role, ...allowanceFigures })),
});
export type OrganizationAllowance = z.input<typeof OrganizationAllowance>;

export const Signature = z.object({
  id: Uuid,
  name: z.string(),
  /** Markup; {{name}}, {{title}}, {{company}} and {{email}} are filled in on insertion. */
  contentHtml: z.string(),
  /** Null: every mailbox. */
  mailboxId: Uuid.nullable(),
  mailboxAddress: z.string().nullable(),
  useFor: SignatureUse,
  isDefault: z.boolean(),
  /** Leaves room for the member's own line. */
  allowPersonalLine: z.boolean(),
  legalDisclaimer: z.string().nullable(),
});
export type Signature = z.input<typeof Signature>;

/** The body of `saveSignature`; a null id makes a new one. */
export const SaveSignatureRequest = Signature.omit({ mailboxAddress: true }).extend({ id: Uuid.nullable() });
export type SaveSignatureRequest = z.input<typeof SaveSignatureRequest>;

/** The answer of `signatures`: the signatures and the placeholders their text may hold. */
export const SignatureList = z.object({ signatures: z.array(Signature), variables: z.array(z.string()) });
export type SignatureList = z.input<typeof SignatureList>;

export const PersonalSignatureLine = z.object({ personalLine: z.string().nullable() });
export type PersonalSignatureLine = z.input<typeof PersonalSignatureLine>;

/** The signature to insert for a mailbox and kind of message; null markup when none fits. */
export const ResolvedSignature = z.looseObject({ signatureId: Uuid.nullish(), html: z.string().nullish() });
export type ResolvedSignature = z.input<typeof ResolvedSignature>;

export const RuleConditions = z.object({
  keywords: z.array(z.string()),
  /** Absent: `subject`. */
  fields: z.array(RuleField).optional(),
  /** Every keyword must occur. */
  requireAll: z.boolean(),
});
export type RuleConditions = z.input<typeof RuleConditions>;

export const RuleAction = z.discriminatedUnion("type", [
  z.object({ type: z.literal("tag"), labels: z.array(z.string()) }),
  z.object({ type: z.literal("todo"), title: z.string() }),
  z.object({
    type: z.literal("checklist"),
    name: z.string(),
    items: z.array(z.object({ title: z.string(), doneWhen: z.string().nullable(), dueInDays: Integer.nullable() })),
  }),
]);
export type RuleAction = z.input<typeof RuleAction>;

export const Rule = z.object({
  id: Uuid,
  name: z.string(),
  enabled: z.boolean(),
  version: Integer,
  /** Null: every mailbox. */
  mailboxId: Uuid.nullable(),
  conditions: RuleConditions,
  actions: z.array(RuleAction),
  mode: RuleMode,
  useAiMatching: z.boolean(),
  /** A plain description of what the rule does. */
  summary: z.array(z.string()),
  /** Runs that acted. */
  applied: Integer,
  /** Runs waiting for review. */
  inReview: Integer,
  failed: Integer,
});
export type Rule = z.input<typeof Rule>;

/** The body of `createRule` and `updateRule`; a rule needs at least one action. */
export const SaveRuleRequest = Rule.pick({
  name: true,
  mailboxId: true,
  conditions: true,
  mode: true,
  useAiMatching: true,
  enabled: true,
}).extend({
  /** A rule looks for at least one keyword. */
  conditions: RuleConditions.extend({ keywords: z.array(z.string().trim().min(1)).min(1) }),
  actions: z.array(RuleAction).min(1),
});
export type SaveRuleRequest = z.input<typeof SaveRuleRequest>;

/** What a rule would have done over the last `windowDays` days. */
export const RuleTestResult = z.object({
  ruleId: Uuid,
  windowDays: Integer,
  scanned: Count,
  matched: Count,
  hits: z.array(
    z.object({
      emailId: Uuid,
      subject: z.string().nullable(),
      from: z.string().nullable(),
      evidence: z.array(z.object({ keyword: z.string(), field: z.string(), excerpt: z.string() })),
      wouldDo: z.array(z.string()),
    }),
  ),
});
export type RuleTestResult = z.input<typeof RuleTestResult>;

export const RuleRun = z.object({
  id: Uuid,
  ruleName: z.string(),
  ruleVersion: Integer,
  subject: z.string().nullable(),
  fromAddress: z.string().nullable(),
  state: z.enum(["REVIEW", "FAILED", "APPLIED"]),
  error: z.string().nullable(),
  createdAt: IsoTimestamp,
});
export type RuleRun = z.input<typeof RuleRun>;

export const ActivitySettings = z.object({
  /** Work metrics from work already owned. */
  workMetricsEnabled: z.boolean(),
  sessionTelemetryEnabled: z.boolean(),
  detailedTimelineEnabled: z.boolean(),
  /** Days session data is kept. */
  telemetryRetentionDays: z.union([z.literal(30), z.literal(90), z.literal(180), z.literal(365)]),
  /** Administrators as well as the owner may look at other people's activity. */
  adminCanViewOthers: z.boolean(),
  /** The notice to employees. */
  noticeText: z.string().nullable(),
  /** The notice's published version. */
  noticeVersion: Integer,
  telemetryAcknowledgedAt: IsoTimestamp.nullable(),
});
export type ActivitySettings = z.input<typeof ActivitySettings>;

/** Body of `updateActivitySettings`: only the fields being changed. */
export const ActivitySettingsChange = z
  .object({
    workMetricsEnabled: z.boolean(),
    sessionTelemetryEnabled: z.boolean(),
    /** Must come with switching session telemetry on. */
    acknowledgeResponsibility: z.boolean(),
    detailedTimelineEnabled: z.boolean(),
    telemetryRetentionDays: ActivitySettings.shape.telemetryRetentionDays,
    adminCanViewOthers: z.boolean(),
    noticeText: text({ max: 5000 }).nullable(),
  })
  .partial();
export type ActivitySettingsChange = z.input<typeof ActivitySettingsChange>;

export const ActivityRange = z.enum(["day", "week", "month"]);
export type ActivityRange = z.infer<typeof ActivityRange>;

/** One person's figures over a range. */
export const PersonActivity = z.object({
  membershipId: Uuid,
  displayName: z.string(),
  role: Role,
  todosAssigned: Integer,
  todosCompleted: Integer,
  todosOverdue: Integer,
  todosInProgress: Integer,
  todosWaiting: Integer,
  referencesWorked: Integer,
  referencesCompleted: Integer,
  emailsHandled: Integer,
  repliesSent: Integer,
  newEmailsSent: Integer,
  aiActions: Integer,
  /** Present when session telemetry holds data for the person. */
  session: z.object({ activeMs: z.number().nonnegative() }).optional(),
});
export type PersonActivity = z.input<typeof PersonActivity>;

export const ActivityMetrics = z.object({ people: z.array(PersonActivity) });
export type ActivityMetrics = z.input<typeof ActivityMetrics>;

/** A workload observation the server derives from the figures. */
export const TeamInsight = z.object({
  id: z.string(),
  /** Upper-case key with underscores. */
  category: z.string(),
  headline: z.string(),
  detail: z.string().nullable(),
});
export type TeamInsight = z.input<typeof TeamInsight>;

/** Answer of `activityNotice`: the notice in force for the signed-in member. */
export const ActivityNotice = z.object({
  acknowledged: z.boolean(),
  workMetricsEnabled: z.boolean(),
  sessionTelemetryEnabled: z.boolean(),
  detailedTimelineEnabled: z.boolean(),
  /** Whole days session data is kept. */
  retentionDays: Integer,
  /** The published notice text. */
  text: z.string(),
});
export type ActivityNotice = z.input<typeof ActivityNotice>;

export const SupportTicket = z.object({
  id: Uuid,
  subject: z.string(),
  /** `RESOLVED` when answered and closed. */
  state: z.string(),
  /** Null: waiting on support. */
  reply: z.string().nullable(),
});
export type SupportTicket = z.input<typeof SupportTicket>;

/** No message content is attached. */
export const RaiseSupportTicketRequest = z.object({
  kind: SupportTicketKind,
  subject: text({ max: 160 }),
  body: text({ max: 8000 }),
  clientVersion: z.string(),
  /** The first 80 characters of the web view's user-agent text. */
  platform: text({ max: 80 }),
});
export type RaiseSupportTicketRequest = z.input<typeof RaiseSupportTicketRequest>;

/** Time-limited access of the service's support staff; open while not ended and not expired. */
export const SupportSession = z.object({
  id: Uuid,
  displayName: z.string(),
  operator: z.string(),
  reason: z.string(),
  startedAt: IsoTimestamp,
  expiresAt: IsoTimestamp,
  endedAt: IsoTimestamp.nullable(),
});
export type SupportSession = z.input<typeof SupportSession>;

/** What a support session shows: the workspace and the sync health of its mailboxes, never messages. */
export const SupportDiagnostics = z.object({
  workspace: z.object({ name: z.string(), status: z.string() }).nullish(),
  mailboxes: z.array(
    z.object({
      address: z.string(),
      provider: z.string(),
      state: z.string(),
      lastSuccessAt: IsoTimestamp.nullable(),
      indexedCount: z.number().nullish(),
      errorClass: SyncErrorClass.nullish(),
      consecutiveFailures: z.number(),
      errorDetail: z.string().nullable(),
      nextAttemptAt: IsoTimestamp.nullable(),
    }),
  ),
});
export type SupportDiagnostics = z.input<typeof SupportDiagnostics>;

/** The support staff member's own credentials, typed in by that person and not kept. */
export const OpenSupportSessionRequest = z.object({
  username: z.string(),
  password: z.string(),
  /** What is going wrong. */
  reason: text({ min: 10 }),
  minutes: z.union([z.literal(30), z.literal(60), z.literal(120)]).default(60),
});
export type OpenSupportSessionRequest = z.input<typeof OpenSupportSessionRequest>;
