// Shared mail: mailboxes and their sync, folders, messages, threads, sending,
// the outbox, the polled digest and invitations found in mail.
import { z } from "zod";
import { RsvpResponse } from "./enums";
import { Count, Integer, IsoTimestamp, RealIsoDate, Uuid, WebAddress, email, text } from "./values";

export const MailboxProvider = z.enum(["IMAP", "GMAIL", "MICROSOFT"]);
export type MailboxProvider = z.infer<typeof MailboxProvider>;

export const MailboxKind = z.enum(["SHARED", "PERSONAL"]);
export type MailboxKind = z.infer<typeof MailboxKind>;

export const MailboxState = z.enum(["CONNECTING", "ACTIVE", "REAUTH_REQUIRED", "ERROR", "PAUSED", "DISCONNECTED"]);
export type MailboxState = z.infer<typeof MailboxState>;

/** A member's access to one mailbox, lowest first. */
export const MailboxAccessLevel = z.enum(["NONE", "READ", "FULL", "MANAGE"]);
export type MailboxAccessLevel = z.infer<typeof MailboxAccessLevel>;

export const SyncErrorClass = z.enum(["NONE", "AUTH_EXPIRED", "RATE_LIMITED", "TRANSIENT", "PERMANENT"]);
export type SyncErrorClass = z.infer<typeof SyncErrorClass>;

export const ConnectionSecurity = z.enum(["SSL", "STARTTLS", "NONE"]);
export type ConnectionSecurity = z.infer<typeof ConnectionSecurity>;

export const FolderSpecialUse = z.enum(["INBOX", "SENT", "DRAFTS", "ARCHIVE", "SPAM", "TRASH", "CUSTOM"]);
export type FolderSpecialUse = z.infer<typeof FolderSpecialUse>;

/** How far the AI has read a message. */
export const AnalysisState = z.enum(["NOT_ANALYZED", "QUEUED", "ANALYZED", "FAILED", "SKIPPED"]);
export type AnalysisState = z.infer<typeof AnalysisState>;

export const MessageDirection = z.enum(["incoming", "outgoing"]);
export type MessageDirection = z.infer<typeof MessageDirection>;

export const EnquiryAskType = z.enum(["PRICE", "AVAILABILITY", "CONFIRMATION", "DOCUMENT", "OTHER"]);
export type EnquiryAskType = z.infer<typeof EnquiryAskType>;

export const OutboxState = z.enum(["SCHEDULED", "QUEUED", "SENDING", "SENT", "FAILED", "CANCELLED"]);
export type OutboxState = z.infer<typeof OutboxState>;

/** The AI windows a member may choose, in days back. */
export const AiWindowDays = z.union([z.literal(30), z.literal(90), z.literal(365)]);
export type AiWindowDays = z.infer<typeof AiWindowDays>;

export const MailboxSync = z.object({
  lastSuccessAt: IsoTimestamp.nullable(),
  errorClass: SyncErrorClass,
  errorDetail: z.string().nullable(),
  /** Messages waiting to be indexed. */
  backlogDepth: Integer,
  indexedCount: Integer,
  initialIndexCompletedAt: IsoTimestamp.nullable(),
  quotaUsedBytes: z.number().nullish(),
  quotaLimitBytes: z.number().nullish(),
  /** Messages on the mail server. */
  serverTotal: z.number().optional(),
});
export type MailboxSync = z.input<typeof MailboxSync>;

export const Mailbox = z.object({
  id: Uuid,
  address: z.string(),
  displayName: z.string(),
  kind: MailboxKind,
  provider: MailboxProvider,
  state: MailboxState,
  /** The signed-in member's access; absent means `NONE`. */
  level: MailboxAccessLevel.optional(),
  /** Days back the AI reads; -1 the whole history; null no window chosen. */
  aiWindowDays: Integer.nullable(),
  sync: MailboxSync.nullable(),
});
export type Mailbox = z.input<typeof Mailbox>;

const port = z.int().min(1).max(65535);

export const MailServerSettings = z.object({
  imapHost: text({ min: 1, max: 255 }),
  imapPort: port,
  imapSecure: z.boolean(),
  imapSecurity: ConnectionSecurity.optional(),
  smtpHost: text({ min: 1, max: 255 }),
  smtpPort: port,
  smtpSecure: z.boolean(),
  smtpSecurity: ConnectionSecurity.optional(),
  username: text({ min: 1, max: 320 }),
  password: text({ min: 1, max: 500 }),
  /** When the outgoing server takes another user name. */
  smtpUsername: text({ min: 1, max: 320 }).optional(),
  smtpPassword: text({ min: 1, max: 500 }).optional(),
});
export type MailServerSettings = z.input<typeof MailServerSettings>;

/** A mailbox's stored server settings as `mailboxConnection` gives them: never the passwords. */
export const MailServerConnection = MailServerSettings.omit({ password: true, smtpPassword: true });
export type MailServerConnection = z.input<typeof MailServerConnection>;

export const ConnectMailboxRequest = z.object({
  address: email({ max: 320 }),
  displayName: text({ min: 1, max: 120 }),
  kind: MailboxKind,
  provider: MailboxProvider,
  imap: MailServerSettings.optional(),
  /** The state of a finished provider sign-in. */
  oauthState: z.string().optional(),
});
export type ConnectMailboxRequest = z.input<typeof ConnectMailboxRequest>;

export const MailboxTestStarted = z.object({
  testId: Uuid,
  state: z.literal("PENDING"),
});
export type MailboxTestStarted = z.input<typeof MailboxTestStarted>;

export const MailboxTestOutcome = z.object({
  ok: z.boolean(),
  /** The server's sentence when not ok. */
  error: z.string().optional(),
});
export type MailboxTestOutcome = z.input<typeof MailboxTestOutcome>;

export const MailboxTestResult = z.object({
  imap: MailboxTestOutcome,
  smtp: MailboxTestOutcome,
});
export type MailboxTestResult = z.input<typeof MailboxTestResult>;

/** `EXPIRED`: no mail connector took the test in time. */
export const MailboxTestState = z.enum(["PENDING", "DONE", "EXPIRED"]);
export type MailboxTestState = z.infer<typeof MailboxTestState>;

/** Answer of `mailboxTestResult`; `result` once `DONE`. */
export const MailboxTestProgress = z.object({
  state: MailboxTestState,
  result: MailboxTestResult.optional(),
});
export type MailboxTestProgress = z.input<typeof MailboxTestProgress>;

export const OauthProvider = z.enum(["GMAIL", "MICROSOFT"]);
export type OauthProvider = z.infer<typeof OauthProvider>;

/** Whether a provider's sign-in is set up; `reason` says why not. */
export const OauthProviderStatus = z.object({
  provider: OauthProvider,
  configured: z.boolean(),
  reason: z.string().nullish(),
});
export type OauthProviderStatus = z.input<typeof OauthProviderStatus>;

/** A provider sign-in begun: its handle and the address to open in the browser. */
export const OauthStarted = z.object({
  state: z.string().min(1),
  url: WebAddress,
});
export type OauthStarted = z.input<typeof OauthStarted>;

/** Answer of `oauthStatus`: `error` when the sign-in failed, `address` and `mailboxId` once done. */
export const OauthProgress = z.object({
  done: z.boolean(),
  error: z.string().nullish(),
  address: z.string().nullish(),
  mailboxId: Uuid.nullish(),
});
export type OauthProgress = z.input<typeof OauthProgress>;

export const SetPermissionRequest = z.object({
  membershipId: Uuid,
  mailboxId: Uuid,
  level: MailboxAccessLevel,
});
export type SetPermissionRequest = z.input<typeof SetPermissionRequest>;

export const MailboxPermission = SetPermissionRequest;
export type MailboxPermission = z.input<typeof MailboxPermission>;

/** Null chooses the whole mail history. */
export const SetAiWindowRequest = z.object({
  windowDays: AiWindowDays.nullable(),
});
export type SetAiWindowRequest = z.input<typeof SetAiWindowRequest>;

export const MailboxCoverage = z.object({
  mailboxId: Uuid,
  address: z.string(),
  indexed: Integer,
  analyzed: Integer,
  notAnalyzed: Integer,
  initialIndexCompletedAt: IsoTimestamp.nullable(),
  quotaUsedBytes: z.number().nullish(),
  quotaLimitBytes: z.number().nullish(),
});
export type MailboxCoverage = z.input<typeof MailboxCoverage>;

export const Folder = z.object({
  id: Uuid,
  mailboxId: Uuid,
  name: z.string(),
  /** The folder's full path on the mail server. */
  path: z.string(),
  specialUse: FolderSpecialUse,
  unreadCount: Integer,
  totalCount: Integer,
});
export type Folder = z.input<typeof Folder>;

/** The longest folder path the mail server is sent. */
export const FOLDER_PATH_MAX = 255;

/** A folder's full path in the bodies of `createFolder` and `renameFolder`: no empty, "." or ".." part. */
export const FolderPath = z
  .string()
  .trim()
  .min(1)
  .max(FOLDER_PATH_MAX)
  .refine((path) => !path.split("/").some((part) => part === "" || part === "." || part === ".."), "must be a folder path");

/** Progress of a folder change on the mail server: "DONE", "FAILED", any other state while it runs. */
export const FolderOperation = z.object({ state: z.string(), error: z.string().nullish() });
export type FolderOperation = z.input<typeof FolderOperation>;

/** A label on messages and records. */
export const Tag = z.object({
  id: Uuid,
  name: z.string(),
  /** A tone name used in the tag chip's style. */
  color: z.string(),
});
export type Tag = z.input<typeof Tag>;

export const Attachment = z.object({
  id: Uuid,
  filename: z.string(),
  mimeType: z.string(),
  sizeBytes: Integer,
  /** An image shown inside the body, not listed as a file. */
  isInline: z.boolean(),
});
export type Attachment = z.input<typeof Attachment>;

export const MessageSummary = z.object({
  id: Uuid,
  mailboxId: Uuid,
  mailboxAddress: z.string(),
  threadId: Uuid.nullable(),
  fromAddress: z.string().nullable(),
  fromName: z.string().nullable(),
  toAddresses: z.array(z.string()),
  subject: z.string(),
  /** The start of the body as plain text. */
  snippet: z.string(),
  sentAt: IsoTimestamp,
  isRead: z.boolean(),
  isStarred: z.boolean(),
  hasAttachments: z.boolean(),
  /** Sent from the mailbox. */
  isOutbound: z.boolean(),
  referenceId: Uuid.nullable(),
  referenceTitle: z.string().nullable(),
  openTodoCount: Integer,
  tags: z.array(Tag),
  /** The name of the member the thread is assigned to. */
  assignedTo: z.string().nullable(),
  /** The name of a member writing a reply right now. */
  replyingNow: z.string().nullable(),
});
export type MessageSummary = z.input<typeof MessageSummary>;

export const MessageDetail = MessageSummary.extend({
  ccAddresses: z.array(z.string()),
  bccAddresses: z.array(z.string()),
  replyTo: z.string().nullable(),
  /** The Internet message identifier. */
  messageId: z.string().nullable(),
  bodyHtml: z.string().nullable(),
  bodyText: z.string().nullable(),
  attachments: z.array(Attachment),
  remoteContentBlocked: z.boolean(),
  trackersBlocked: Integer,
  /** The body is still on the mail server; both bodies are null meanwhile. */
  bodyPending: z.boolean(),
  analysisState: AnalysisState,
});
export type MessageDetail = z.input<typeof MessageDetail>;

export const Thread = z.object({
  id: Uuid,
  subject: z.string(),
  messageCount: Integer,
  participants: z.array(z.string()),
  lastMessageAt: IsoTimestamp,
  messages: z.array(MessageDetail),
  assignedMembershipId: Uuid.nullable(),
  replyingMembershipId: Uuid.nullable(),
  replyingDisplayName: z.string().nullable(),
});
export type Thread = z.input<typeof Thread>;

const searchText = text({ max: 200 });

/** The query of `messages`, sent as URL query parameters. */
export const MessageQuery = z.object({
  mailboxId: Uuid.optional(),
  folderId: Uuid.optional(),
  specialUse: FolderSpecialUse.optional(),
  direction: MessageDirection.optional(),
  unreadOnly: z.boolean().optional(),
  starredOnly: z.boolean().optional(),
  referenceId: Uuid.optional(),
  search: searchText.optional(),
  hasAttachment: z.boolean().optional(),
  /** Sender contains. */
  from: searchText.optional(),
  /** Recipient contains. */
  to: searchText.optional(),
  attachmentName: searchText.optional(),
  /** Sent at or after. */
  since: IsoTimestamp.optional(),
  /** Sent at or before. */
  until: IsoTimestamp.optional(),
  /** The `sentAt` of the oldest row already held; only older rows come. */
  before: IsoTimestamp.optional(),
  limit: z.int().min(1).max(200).default(50),
});
export type MessageQuery = z.input<typeof MessageQuery>;

export const SendAttachment = z.object({
  filename: text({ max: 255 }),
  mimeType: text({ max: 120 }),
  /** The file's bytes in standard base64. */
  contentBase64: text({ max: 40_000_000 }),
});
export type SendAttachment = z.input<typeof SendAttachment>;

export const SendEnquiry = z.object({
  askType: EnquiryAskType,
  expectedBy: RealIsoDate.nullable(),
  /** Groups enquiries sent together. */
  setId: Uuid.nullable(),
});
export type SendEnquiry = z.input<typeof SendEnquiry>;

const recipient = email();
const body = text({ max: 2_000_000 });

export const SendRequest = z.object({
  mailboxId: Uuid,
  to: z.array(recipient).min(1).max(50),
  cc: z.array(recipient).max(50).default([]),
  bcc: z.array(recipient).max(50).default([]),
  subject: text({ max: 500 }).default(""),
  bodyHtml: body.nullable().default(null),
  bodyText: body.nullable().default(null),
  inReplyToEmailId: Uuid.nullable().default(null),
  referenceId: Uuid.nullable().default(null),
  attachments: z.array(SendAttachment).max(20).default([]),
  /** Do not send before. */
  sendAfter: IsoTimestamp.nullable().default(null),
  enquiry: SendEnquiry.nullable().default(null),
});
export type SendRequest = z.input<typeof SendRequest>;

export const OutboxItem = z.object({
  id: Uuid,
  /** The mailbox it goes out from. */
  mailboxId: Uuid,
  state: OutboxState,
  subject: z.string(),
  to: z.array(z.string()),
  cc: z.array(z.string()),
  /** The text as it was sent, kept so that a failed message can be read and written again. */
  bodyText: z.string().nullable(),
  /** The message it answers. */
  inReplyToEmailId: Uuid.nullable(),
  sendAfter: IsoTimestamp,
  /** Why sending failed. */
  error: z.string().nullable(),
  /** The member who wrote it; null when the server does not say. */
  createdByMembershipId: Uuid.nullable().default(null),
});
export type OutboxItem = z.input<typeof OutboxItem>;

export const DigestMailbox = z.object({
  id: Uuid,
  state: z.string(),
  lastSuccessAt: z.string().nullable(),
  indexedCount: Integer,
  backlogDepth: Integer,
  errorClass: z.string(),
  initialIndexCompletedAt: z.string().nullable(),
  /** The newest message's moment; a change means new mail. */
  newestAt: z.string().nullable(),
});
export type DigestMailbox = z.input<typeof DigestMailbox>;

export const DigestOutbox = z.object({
  waiting: Integer,
  failed: Integer,
});
export type DigestOutbox = z.input<typeof DigestOutbox>;

/** Answer of `digest`, polled. */
export const MailDigest = z.object({
  at: IsoTimestamp,
  mailboxes: z.array(DigestMailbox),
  outbox: DigestOutbox,
  /** Pending suggestions. */
  suggestions: Integer,
  /** Unread notifications. */
  notifications: Integer,
  /** Changes whenever anything in the digest changes. */
  token: z.string(),
});
export type MailDigest = z.input<typeof MailDigest>;

/** Answer of `mailBootstrap`; readers take an absent list as empty. */
export const MailBootstrap = z.object({
  mailboxes: z.array(Mailbox).optional(),
  folders: z.array(Folder).optional(),
  /** The first page of the unified inbox, newest first. */
  messages: z.array(MessageSummary).optional(),
});
export type MailBootstrap = z.input<typeof MailBootstrap>;

export const SearchResult = z.object({
  messages: z.array(MessageSummary),
  references: z.array(z.object({ id: Uuid, title: z.string(), state: z.string() })),
  todos: z.array(z.object({ id: Uuid, title: z.string(), status: z.string() })),
  files: z.array(z.object({ id: Uuid, filename: z.string(), createdAt: IsoTimestamp })),
  contacts: z.array(z.object({ id: Uuid, displayName: z.string(), company: z.string().nullable() })),
  searchedMailboxes: z.array(z.string()),
  /** Hits the member may not see. */
  hiddenByPermission: Count,
});
export type SearchResult = z.input<typeof SearchResult>;

export const InvitationAttendee = z.object({
  email: z.string(),
  name: z.string().nullable(),
  status: z.string().nullable(),
  role: z.string().nullable(),
});
export type InvitationAttendee = z.input<typeof InvitationAttendee>;

/** Answer of `invitationFor`: the calendar invitation carried by one message. */
export const Invitation = z.object({
  id: Uuid,
  emailId: Uuid,
  mailboxId: Uuid,
  /** The calendar entry's UID. */
  uid: z.string(),
  /** The calendar revision number. */
  sequence: Integer,
  /** The calendar method, such as a request or a cancellation. */
  method: z.string(),
  summary: z.string(),
  description: z.string().nullable(),
  location: z.string().nullable(),
  organizerEmail: z.string().nullable(),
  organizerName: z.string().nullable(),
  /** The mailbox's own attendee address. */
  attendeeEmail: z.string().nullable(),
  startsAt: IsoTimestamp,
  endsAt: IsoTimestamp.nullable(),
  allDay: z.boolean(),
  /** The repetition rule as written in the invitation. */
  recurrence: z.string().nullable(),
  timezone: z.string().nullable(),
  status: z.string(),
  attendees: z.array(InvitationAttendee),
  rsvp: RsvpResponse.nullable(),
  rsvpAt: IsoTimestamp.nullable(),
  canRespond: z.boolean(),
});
export type Invitation = z.input<typeof Invitation>;

/** Answer of `referenceMatches`: references the message may belong to, in the server's order. */
export const ReferenceMatches = z.object({
  matches: z.array(
    z.object({
      referenceId: Uuid,
      title: z.string(),
      /** From 0 to 1. */
      confidence: z.number().min(0).max(1),
      evidence: z.array(z.object({ signal: z.string(), detail: z.string() })),
    }),
  ),
  /** Matches at or above `propose` are offered to the user. */
  thresholds: z.object({ propose: z.number() }),
});
export type ReferenceMatches = z.input<typeof ReferenceMatches>;

export const RsvpRequest = z.object({
  response: RsvpResponse,
  /** Sent only when the user wrote one. */
  comment: text({ max: 2000 }).optional(),
});
export type RsvpRequest = z.input<typeof RsvpRequest>;
