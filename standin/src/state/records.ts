import type { Books } from "./books.js";

// The stand-in's in-memory records. Wire-shaped fields are kept as the API serves them;
// the fields that scope a record (organisation, mailbox, folder) and secrets stay inside.

export type Role = "OWNER" | "ADMIN" | "MEMBER";
export type AccessLevel = "NONE" | "READ" | "FULL" | "MANAGE";

export interface Organization {
  id: string;
  name: string;
  slug: string;
  usernamePrefix: string;
  status: "ACTIVE" | "SUSPENDED" | "EXPIRED" | "PENDING_DELETION";
  businessType: string | null;
  modules: string[];
  brandLogoUrl: string | null;
  locale: string;
  timeZone: string;
}

export interface UserAccount {
  id: string;
  username: string;
  email: string;
  displayName: string;
  passwordHash: string;
  locale: string;
  timeZone: string;
  hasMfa: boolean;
  mustChangePassword: boolean;
  createdAt: string;
}

export interface Membership {
  id: string;
  organizationId: string;
  userId: string;
  role: Role;
  status: "INVITED" | "ACTIVE" | "SUSPENDED" | "REMOVAL_PENDING" | "REMOVED";
  title: string | null;
  modules: string[];
  capabilities: string[];
  absenceFrom: string | null;
  absenceTo: string | null;
  creditLimit: number;
  creditsUsed: number;
  unreadNotifications: number;
}

export interface MailboxSync {
  lastSuccessAt: string | null;
  errorClass: "NONE" | "AUTH_EXPIRED" | "RATE_LIMITED" | "TRANSIENT" | "PERMANENT";
  errorDetail: string | null;
  backlogDepth: number;
  indexedCount: number;
  initialIndexCompletedAt: string | null;
  quotaUsedBytes: number | null;
  quotaLimitBytes: number | null;
  serverTotal: number;
}

export interface MailboxRecord {
  id: string;
  organizationId: string;
  address: string;
  displayName: string;
  kind: "SHARED" | "PERSONAL";
  provider: "IMAP" | "GMAIL" | "MICROSOFT";
  state: "CONNECTING" | "ACTIVE" | "REAUTH_REQUIRED" | "ERROR" | "PAUSED" | "DISCONNECTED";
  aiWindowDays: number | null;
  sync: MailboxSync;
  /** Access level per membership id; a membership not listed has none. */
  access: Record<string, AccessLevel>;
}

export interface FolderRecord {
  id: string;
  mailboxId: string;
  name: string;
  path: string;
  specialUse: "INBOX" | "SENT" | "DRAFTS" | "ARCHIVE" | "SPAM" | "TRASH" | "CUSTOM";
}

export interface Tag {
  id: string;
  name: string;
  color: string;
}

export interface AttachmentRecord {
  id: string;
  messageId: string;
  filename: string;
  mimeType: string;
  isInline: boolean;
  bytes: Buffer;
}

export interface MessageRecord {
  id: string;
  mailboxId: string;
  folderId: string;
  threadId: string;
  fromAddress: string | null;
  fromName: string | null;
  toAddresses: string[];
  ccAddresses: string[];
  bccAddresses: string[];
  replyTo: string | null;
  messageId: string;
  subject: string;
  bodyText: string | null;
  bodyHtml: string | null;
  /** The start of the body as plain text, made when the message is stored. */
  snippet: string;
  sentAt: string;
  isRead: boolean;
  isStarred: boolean;
  isOutbound: boolean;
  referenceId: string | null;
  tags: Tag[];
  remoteContentBlocked: boolean;
  trackersBlocked: number;
  bodyPending: boolean;
  analysisState: "NOT_ANALYZED" | "QUEUED" | "ANALYZED" | "FAILED" | "SKIPPED";
}

export interface ThreadRecord {
  id: string;
  assignedMembershipId: string | null;
  replyingMembershipId: string | null;
  /** When the member replying last said so; the mark lapses without a fresh word. */
  replyingAt: string | null;
}

export interface OutboxRecord {
  id: string;
  mailboxId: string;
  createdByMembershipId: string;
  state: "SCHEDULED" | "QUEUED" | "SENDING" | "SENT" | "FAILED" | "CANCELLED";
  subject: string;
  to: string[];
  cc: string[];
  bcc: string[];
  bodyText: string | null;
  bodyHtml: string | null;
  /** The message answered, whose thread the sent message joins. */
  inReplyToEmailId: string | null;
  referenceId: string | null;
  attachments: { filename: string; mimeType: string; bytes: Buffer }[];
  sendAfter: string;
  error: string | null;
}

export interface TodoRecord {
  id: string;
  organizationId: string;
  title: string;
  detail: string | null;
  status: "TODO" | "IN_PROGRESS" | "WAITING" | "DONE" | "CANCELLED";
  referenceId: string | null;
  mailboxId: string | null;
  sourceEmailId: string | null;
  assigneeMembershipId: string | null;
  createdByKind: "USER" | "PLATFORM" | "SYSTEM" | "AUTOMATION";
  dueAt: string | null;
  followUpAt: string | null;
  snoozedUntil: string | null;
  waitingOn: "CLIENT" | "SUPPLIER" | "COLLEAGUE" | "INTERNAL" | "OTHER" | null;
  waitingContactId: string | null;
  waitingNote: string | null;
  completedAt: string | null;
  cancelledAt: string | null;
  createdAt: string;
}

export interface ReferenceRecord {
  id: string;
  organizationId: string;
  title: string;
  code: string | null;
  state: "PROPOSED" | "ACTIVE" | "CLOSED" | "ARCHIVED";
  externalIds: { id: string; label: string; value: string }[];
  primaryMailboxId: string | null;
  ownerMembershipId: string | null;
  createdByKind: "USER" | "PLATFORM" | "SYSTEM" | "AUTOMATION";
  /** The member who made it in the client, when one did. */
  createdByMembershipId?: string | null;
  confidence: number | null;
  waitingOn: string | null;
  waitingNote: string | null;
  dueOn: string | null;
  startsOn?: string | null;
  endsOn?: string | null;
  /** A department (area) of the organisation. */
  areaId?: string | null;
  /** The client company the work is for. */
  primaryCompanyId?: string | null;
  summary: string | null;
  createdAt: string;
}

export interface Evidence {
  kind: "email" | "file" | "reference" | "todo" | "contact" | "memory" | "document" | "record";
  id: string;
  label: string;
  excerpt: string | null;
}

export interface SuggestionRecord {
  id: string;
  organizationId: string;
  kind: string;
  state: "PROPOSED" | "ACCEPTED" | "REJECTED" | "EXPIRED" | "DISMISSED";
  payload: Record<string, unknown>;
  confidence: number | null;
  evidence: Evidence[];
  sourceEmailId: string | null;
  mailboxId: string | null;
  referenceId: string | null;
  todoId: string | null;
  snoozeUntil: string | null;
  createdAt: string;
}

export interface ContactRecord {
  id: string;
  organizationId: string;
  displayName: string;
  company: string | null;
  emails: string[];
  visibility: "COMPANY" | "PRIVATE";
  approval: "APPROVED" | "PENDING" | "MERGED";
}

export interface InvitationRecord {
  id: string;
  emailId: string;
  mailboxId: string;
  uid: string;
  sequence: number;
  method: string;
  summary: string;
  description: string | null;
  location: string | null;
  organizerEmail: string | null;
  organizerName: string | null;
  attendeeEmail: string | null;
  startsAt: string;
  endsAt: string | null;
  allDay: boolean;
  recurrence: string | null;
  timezone: string | null;
  status: string;
  attendees: { email: string; name: string | null; status: string | null; role: string | null }[];
  rsvp: "ACCEPTED" | "DECLINED" | "TENTATIVE" | null;
  rsvpAt: string | null;
  canRespond: boolean;
}

export interface StoredFile {
  id: string;
  organizationId: string;
  filename: string;
  mimeType: string;
  sizeBytes: number;
  referenceId: string | null;
  purpose: "DOCUMENT" | "ASSET";
  state: "PENDING" | "READY" | "FAILED";
  bytes: Buffer | null;
  createdAt: string;
}

export interface ConnectorKey {
  key: string;
  organizationId: string;
  membershipId: string;
  device: string;
  expiresAt: string;
}

/** The whole state of one run. */
export interface World {
  /** Each organisation's business, money, directory, team and settings records. */
  books: Record<string, Books>;
  organizations: Organization[];
  users: UserAccount[];
  memberships: Membership[];
  mailboxes: MailboxRecord[];
  folders: FolderRecord[];
  messages: MessageRecord[];
  threads: ThreadRecord[];
  attachments: AttachmentRecord[];
  outbox: OutboxRecord[];
  todos: TodoRecord[];
  references: ReferenceRecord[];
  suggestions: SuggestionRecord[];
  contacts: ContactRecord[];
  invitations: InvitationRecord[];
  files: StoredFile[];
  connectorKeys: ConnectorKey[];
  /** Raised whenever the digest of an organisation must change. */
  digestRevision: Record<string, number>;
}
