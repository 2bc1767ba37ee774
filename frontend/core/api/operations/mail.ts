import { z } from "zod";
import * as C from "../../contract/index.js";
import { EVERYTHING, op } from "../operation.js";

type Id = string;
type OperationId = { operationId: Id };

export const mailboxOperations = {
  mailBootstrap: op<(query?: { mailboxId?: Id | null; folderId?: Id | null; limit?: number }) => Promise<C.MailBootstrap>>({
    method: "GET",
    path: "/v1/mail/bootstrap",
    query: { rule: "D", fields: ["mailboxId", "folderId", "limit"] },
    answer: C.MailBootstrap,
  }),
  digest: op<() => Promise<C.MailDigest>>({ method: "GET", path: "/v1/mail/digest", answer: C.MailDigest }),
  mailboxes: op<() => Promise<C.Mailbox[]>>({ method: "GET", path: "/v1/mailboxes", cache: "mailboxes", answer: z.array(C.Mailbox) }),
  mailboxStats: op<() => Promise<C.Mailbox[]>>({ method: "GET", path: "/v1/mailboxes", answer: z.array(C.Mailbox) }),
  oauthProviders: op<() => Promise<C.OauthProviderStatus[]>>({
    method: "GET",
    path: "/v1/mailboxes/oauth/providers",
    answer: z.array(C.OauthProviderStatus),
  }),
  /** With a mailbox, signs that provider mailbox in again rather than connecting a new one. */
  startOauth: op<(provider: C.OauthProvider, mailboxId?: Id) => Promise<C.OauthStarted>>({
    method: "POST",
    path: "/v1/mailboxes/oauth/start",
    body: ["provider", "mailboxId"],
  }),
  oauthStatus: op<(state: string) => Promise<C.OauthProgress>>({
    method: "GET",
    path: "/v1/mailboxes/oauth/status",
    query: { param: "state" },
    answer: C.OauthProgress,
  }),
  testMailbox: op<(settings: C.MailServerSettings) => Promise<C.MailboxTestStarted>>({
    method: "POST",
    path: "/v1/mailboxes/test",
    bodyRecord: true,
    readOnly: true,
    answer: C.MailboxTestStarted,
  }),
  mailboxTestResult: op<(testId: Id) => Promise<C.MailboxTestProgress>>({
    method: "GET",
    path: "/v1/mailboxes/test/{testId}",
    answer: C.MailboxTestProgress,
  }),
  connectMailbox: op<(body: C.ConnectMailboxRequest) => Promise<{ mailboxId: Id }>>({
    method: "POST",
    path: "/v1/mailboxes",
    bodyRecord: true,
    invalidates: [EVERYTHING],
  }),
  disconnectMailbox: op<(mailboxId: Id) => Promise<unknown>>({
    method: "DELETE",
    path: "/v1/mailboxes/{mailboxId}",
    invalidates: [EVERYTHING],
  }),
  mailboxConnection: op<(mailboxId: Id) => Promise<C.MailServerConnection>>({
    method: "GET",
    path: "/v1/mailboxes/{mailboxId}/connection",
    answer: C.MailServerConnection,
  }),
  reconnectMailbox: op<(mailboxId: Id, settings: Partial<C.MailServerSettings>) => Promise<unknown>>({
    method: "POST",
    path: "/v1/mailboxes/{mailboxId}/reconnect",
    bodyRecord: true,
    invalidates: ["mailboxes"],
  }),
  syncMailbox: op<(mailboxId: Id) => Promise<{ started: boolean }>>({
    method: "POST",
    path: "/v1/mailboxes/{mailboxId}/sync",
  }),
  setAiWindow: op<(mailboxId: Id, windowDays: number | null) => Promise<unknown>>({
    method: "PUT",
    path: "/v1/mailboxes/{mailboxId}/ai-window",
    body: ["windowDays"],
    invalidates: ["mailboxes"],
  }),
  permissions: op<() => Promise<C.MailboxPermission[]>>({
    method: "GET",
    path: "/v1/mailboxes/permissions",
    cache: "permissions",
    answer: z.array(C.MailboxPermission),
  }),
  setPermission: op<(membershipId: Id, mailboxId: Id, level: C.MailboxAccessLevel | null) => Promise<unknown>>({
    method: "PUT",
    path: "/v1/mailboxes/permissions",
    body: ["membershipId", "mailboxId", "level"],
    invalidates: ["permissions"],
  }),
  coverage: op<() => Promise<C.MailboxCoverage[]>>({ method: "GET", path: "/v1/coverage", cache: "coverage", answer: z.array(C.MailboxCoverage) }),
  folders: op<() => Promise<C.Folder[]>>({ method: "GET", path: "/v1/folders", cache: "folders", answer: z.array(C.Folder) }),
  createFolder: op<(mailboxId: Id, path: string) => Promise<OperationId>>({
    method: "POST",
    path: "/v1/folders",
    body: ["mailboxId", "path"],
    invalidates: ["folders"],
  }),
  renameFolder: op<(folderId: Id, path: string) => Promise<OperationId>>({
    method: "POST",
    path: "/v1/folders/{folderId}/rename",
    body: ["path"],
    invalidates: ["folders"],
  }),
  deleteFolder: op<(folderId: Id) => Promise<OperationId>>({ method: "DELETE", path: "/v1/folders/{folderId}", invalidates: ["folders"] }),
  // The mail server changes the folders while the operation runs, so each look at it drops the
  // kept folder list.
  folderOperation: op<(operationId: Id) => Promise<{ state: string; error?: string | null }>>({
    method: "GET",
    path: "/v1/folders/operations/{operationId}",
    invalidates: ["folders"],
    answer: C.FolderOperation,
  }),
  connectorSession: op<(device: string) => Promise<C.ConnectorSession>>({
    method: "POST",
    path: "/v1/connector/session",
    body: ["device"],
  }),
};

export const messageOperations = {
  messages: op<(query: C.MessageQuery) => Promise<C.MessageSummary[]>>({
    method: "GET",
    path: "/v1/messages",
    query: { rule: "A" },
    answer: z.array(C.MessageSummary),
  }),
  message: op<(messageId: Id) => Promise<C.MessageDetail>>({ method: "GET", path: "/v1/messages/{messageId}", answer: C.MessageDetail }),
  thread: op<(threadId: Id) => Promise<C.Thread>>({ method: "GET", path: "/v1/threads/{threadId}", answer: C.Thread }),
  prefetchBodies: op<(emailIds: Id[]) => Promise<unknown>>({
    method: "POST",
    path: "/v1/messages/bodies/prefetch",
    body: ["emailIds"],
  }),
  setRead: op<(emailIds: Id[], read: boolean) => Promise<unknown>>({
    method: "POST",
    path: "/v1/messages/read",
    body: ["emailIds", "read"],
  }),
  setStarred: op<(emailIds: Id[], starred: boolean) => Promise<unknown>>({
    method: "POST",
    path: "/v1/messages/star",
    body: ["emailIds", "starred"],
  }),
  moveMessages: op<(emailIds: Id[], folderId: Id) => Promise<unknown>>({
    method: "POST",
    path: "/v1/messages/move",
    body: ["emailIds", "folderId"],
    // The folders' totals change with their messages.
    invalidates: ["folders"],
  }),
  allowRemoteContent: op<(senderAddress: string) => Promise<unknown>>({
    method: "POST",
    path: "/v1/messages/allow-remote",
    body: ["senderAddress"],
  }),
  referenceMatches: op<(messageId: Id) => Promise<C.ReferenceMatches>>({
    method: "GET",
    path: "/v1/messages/{messageId}/reference-matches",
    answer: C.ReferenceMatches,
    follows: "references/",
  }),
  send: op<(body: C.SendRequest) => Promise<{ outboxId: Id }>>({
    method: "POST",
    path: "/v1/messages/send",
    bodyRecord: true,
    defaults: { cc: [], bcc: [], attachments: [] },
  }),
  cancelSend: op<(outboxId: Id) => Promise<{ cancelled: boolean }>>({
    method: "POST",
    path: "/v1/outbox/{outboxId}/cancel",
  }),
  retrySend: op<(outboxId: Id) => Promise<{ queued: boolean }>>({
    method: "POST",
    path: "/v1/outbox/{outboxId}/retry",
  }),
  outbox: op<() => Promise<C.OutboxItem[]>>({ method: "GET", path: "/v1/outbox", answer: z.array(C.OutboxItem) }),
  markReplying: op<(threadId: Id) => Promise<unknown>>({ method: "POST", path: "/v1/threads/{threadId}/replying" }),
  assignThread: op<(threadId: Id, membershipId: Id | null) => Promise<unknown>>({
    method: "POST",
    path: "/v1/threads/{threadId}/assign",
    body: ["membershipId"],
  }),
  keepAttachment: op<(attachmentId: Id, referenceId?: Id | null) => Promise<unknown>>({
    method: "POST",
    path: "/v1/attachments/{attachmentId}/keep",
    body: ["referenceId"],
    defaults: { referenceId: null },
    invalidates: ["files"],
  }),
  invitationFor: op<(messageId: Id) => Promise<C.Invitation>>({
    method: "GET",
    path: "/v1/calendar/invites/by-email/{messageId}",
    answer: C.Invitation,
  }),
  rsvp: op<(invitationId: Id, response: C.RsvpResponse, comment?: string) => Promise<{ sendAfter: string }>>({
    method: "POST",
    path: "/v1/calendar/invites/{invitationId}/rsvp",
    body: ["response", "comment"],
  }),
};
