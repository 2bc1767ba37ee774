import { createHash, randomBytes, randomUUID } from "node:crypto";

import { SendRequest } from "@zarim/frontend/contract";

import { Refusal } from "../http/route.js";
import { attachmentsByMessage, messagesById, messagesByThread, newestMessagesFirst, newestSentByMailbox } from "../state/lookups.js";
import { isPending, undoWindowMs } from "../mail/outbox.js";
import { replySent, replyingSeenBy } from "../mail/replying.js";
import type { MailboxRecord, MessageRecord } from "../state/records.js";
import { atLeast, type StandinState } from "../state/store.js";
import type { SignedUrls } from "../storage/signedUrls.js";
import { bodyOf, invalid, isUuid, notFound, objectBody, type ApiRoutes, type ScopedCall } from "./define.js";
import { folderViews, mailboxView, memberName, messageDetail, messageSummary } from "./views.js";

// Mail: the bootstrap and digest, mailboxes and folders, messages and threads, sending and the
// outbox, attachments, invitations and the connector's session key.

const connectorKeyHours = 12;
/** Larger attachments are answered with a download address. */
const inlineAttachmentBytes = 256 * 1024;
/** A message with its attachments: up to 20 of them, base64, each far below the contract's bound. */
const sendBodyLimit = 64 * 1024 * 1024;

function readable(state: StandinState, call: ScopedCall): MailboxRecord[] {
  return state.readableMailboxes(call.membership);
}

function readableMessage(state: StandinState, call: ScopedCall, messageId: string): MessageRecord | undefined {
  const ids = new Set(readable(state, call).map((mb) => mb.id));
  const message = messagesById(state.world.messages).get(messageId);
  return message && ids.has(message.mailboxId) ? message : undefined;
}

function visibleMessage(state: StandinState, call: ScopedCall, messageId: string): MessageRecord {
  const message = readableMessage(state, call, messageId);
  if (!message) throw notFound("That message");
  return message;
}

function mailboxFor(state: StandinState, call: ScopedCall, mailboxId: unknown, level: "READ" | "FULL" | "MANAGE"): MailboxRecord {
  const mailbox = state.world.mailboxes.find((mb) => mb.id === mailboxId && mb.organizationId === call.organization.id);
  if (!mailbox) throw notFound("That mailbox");
  if (!atLeast(mailbox.access[call.membership.id], level)) throw new Refusal(403, "MAILBOX_FORBIDDEN", "You do not have access to that mailbox");
  return mailbox;
}

function limitOf(query: URLSearchParams, fallback: number): number {
  const text = query.get("limit");
  if (text === null) return fallback;
  const limit = Number(text);
  if (!Number.isInteger(limit) || limit < 1 || limit > 200) throw invalid("limit must be a whole number from 1 to 200");
  return limit;
}

/** The messages a list query selects, newest first. */
function selectMessages(state: StandinState, call: ScopedCall, query: URLSearchParams): MessageRecord[] {
  const mailboxes = readable(state, call);
  const mailboxId = query.get("mailboxId");
  if (mailboxId) mailboxFor(state, call, mailboxId, "READ");
  const ids = new Set(mailboxes.filter((mb) => !mailboxId || mb.id === mailboxId).map((mb) => mb.id));
  const folderId = query.get("folderId");
  const specialUse = query.get("specialUse");
  const folderIds = specialUse ? new Set(state.world.folders.filter((f) => f.specialUse === specialUse).map((f) => f.id)) : null;
  const text = (name: string) => query.get(name)?.toLowerCase() ?? "";
  const search = text("search");
  const from = text("from");
  const to = text("to");
  const attachmentName = text("attachmentName");
  const direction = query.get("direction");
  const flag = (name: string) => query.get(name) === "true";
  const [unreadOnly, starredOnly, hasAttachment] = ["unreadOnly", "starredOnly", "hasAttachment"].map(flag);
  const referenceId = query.get("referenceId");
  const [since, until, before] = ["since", "until", "before"].map((name) => query.get(name));
  const limit = limitOf(query, 50);
  const attachmentsOf = (m: MessageRecord) => (attachmentsByMessage(state.world.attachments).get(m.id) ?? []).filter((a) => !a.isInline);
  const wanted = (m: MessageRecord) =>
    ids.has(m.mailboxId) &&
    (!folderId || m.folderId === folderId) &&
    (!folderIds || folderIds.has(m.folderId)) &&
    (!direction || (direction === "outgoing") === m.isOutbound) &&
    (!unreadOnly || !m.isRead) &&
    (!starredOnly || m.isStarred) &&
    (!referenceId || m.referenceId === referenceId) &&
    (!hasAttachment || attachmentsOf(m).length > 0) &&
    (!search || `${m.subject}\n${m.bodyText ?? ""}\n${m.fromName ?? ""}\n${m.fromAddress ?? ""}`.toLowerCase().includes(search)) &&
    (!from || `${m.fromName ?? ""} ${m.fromAddress ?? ""}`.toLowerCase().includes(from)) &&
    (!to || m.toAddresses.join(" ").toLowerCase().includes(to)) &&
    (!attachmentName || attachmentsOf(m).some((a) => a.filename.toLowerCase().includes(attachmentName))) &&
    (!since || m.sentAt >= since) &&
    (!until || m.sentAt <= until) &&
    (!before || m.sentAt < before);
  // Walked newest first and left once the page is full, as the service's index on the sent moment
  // serves it: the first page of a large mailbox costs what it costs in a small one.
  const page: MessageRecord[] = [];
  for (const message of newestMessagesFirst(state.world.messages)) {
    if (page.length === limit) break;
    if (wanted(message)) page.push(message);
  }
  return page;
}

function digestOf(state: StandinState, call: ScopedCall) {
  const mailboxes = readable(state, call);
  const ids = new Set(mailboxes.map((mb) => mb.id));
  const outbox = state.world.outbox.filter((o) => ids.has(o.mailboxId));
  const newest = newestSentByMailbox(state.world.messages);
  const body = {
    mailboxes: mailboxes.map((mb) => ({
      id: mb.id,
      state: mb.state,
      lastSuccessAt: mb.sync.lastSuccessAt,
      indexedCount: mb.sync.indexedCount,
      backlogDepth: mb.sync.backlogDepth,
      errorClass: mb.sync.errorClass,
      initialIndexCompletedAt: mb.sync.initialIndexCompletedAt,
      newestAt: newest.get(mb.id) ?? null,
    })),
    outbox: { waiting: outbox.filter(isPending).length, failed: outbox.filter((o) => o.state === "FAILED").length },
    suggestions: state.queuedSuggestions(call.membership).length,
    notifications: call.membership.unreadNotifications,
  };
  const revision = state.world.digestRevision[call.organization.id] ?? 0;
  const token = createHash("sha256").update(JSON.stringify({ body, revision })).digest("base64url").slice(0, 22);
  return { at: state.nowIso(), ...body, token };
}

export function mailRoutes(api: ApiRoutes, urls: SignedUrls): void {
  const { state } = api.deps;

  api.scoped("GET", "/v1/mail/bootstrap{?mailboxId,folderId,specialUse,search,from,to,attachmentName,direction,unreadOnly,starredOnly,hasAttachment,referenceId,since,until,before,limit}", "mailBootstrap", (call) => {
    const mailboxes = readable(state, call);
    const query = new URLSearchParams(call.query);
    if (!query.get("folderId") && !query.get("specialUse")) query.set("specialUse", "INBOX");
    return {
      mailboxes: mailboxes.map((mb) => mailboxView(mb, call.membership)),
      folders: folderViews(state, new Set(mailboxes.map((mb) => mb.id))),
      messages: selectMessages(state, call, query).map((m) => messageSummary(state, m, call.membership)),
    };
  });

  api.scoped("GET", "/v1/mail/digest", "digest", (call) => digestOf(state, call));

  api.scoped("GET", "/v1/mailboxes", "mailboxes", (call) => readable(state, call).map((mb) => mailboxView(mb, call.membership)));

  api.scoped("GET", "/v1/folders", "folders", (call) => folderViews(state, new Set(readable(state, call).map((mb) => mb.id))));

  api.scoped("POST", "/v1/mailboxes/{mailboxId}/sync", "syncMailbox", (call) => {
    return { started: api.deps.syncs.start(mailboxFor(state, call, call.request.params.mailboxId, "READ")) };
  });

  api.scoped("GET", "/v1/messages{?mailboxId,folderId,specialUse,search,from,to,attachmentName,direction,unreadOnly,starredOnly,hasAttachment,referenceId,since,until,before,limit}", "messages", (call) => selectMessages(state, call, call.query).map((m) => messageSummary(state, m, call.membership)));

  api.scoped("GET", "/v1/messages/{messageId}", "message", (call) => messageDetail(state, visibleMessage(state, call, call.request.params.messageId ?? ""), call.membership));

  api.scoped("GET", "/v1/threads/{threadId}", "thread", (call) => {
    const ids = new Set(readable(state, call).map((mb) => mb.id));
    const thread = state.world.threads.find((t) => t.id === call.request.params.threadId);
    const messages = (thread ? (messagesByThread(state.world.messages).get(thread.id) ?? []) : []).filter((m) => ids.has(m.mailboxId)).sort((a, b) => a.sentAt.localeCompare(b.sentAt));
    const first = messages[0];
    const last = messages.at(-1);
    if (!thread || !first || !last) throw notFound("That thread");
    const replyingMembershipId = replyingSeenBy(thread, call.membership.id, state.now());
    return {
      id: thread.id,
      subject: first.subject,
      messageCount: messages.length,
      participants: [...new Set(messages.flatMap((m) => [m.fromAddress ?? "", ...m.toAddresses]).filter(Boolean))],
      lastMessageAt: last.sentAt,
      messages: messages.map((m) => messageDetail(state, m, call.membership)),
      assignedMembershipId: thread.assignedMembershipId,
      replyingMembershipId,
      replyingDisplayName: memberName(state, replyingMembershipId),
    };
  });

  const markMany = (field: "isRead" | "isStarred", flagName: "read" | "starred") => (call: ScopedCall) => {
    const body = objectBody(call.body);
    const flag = body[flagName];
    if (!Array.isArray(body.emailIds) || !body.emailIds.every(isUuid) || typeof flag !== "boolean") throw invalid(`emailIds and ${flagName} are required`);
    for (const id of body.emailIds) visibleMessage(state, call, id)[field] = flag;
    state.bumpDigest(call.organization.id);
    return { updated: body.emailIds.length };
  };
  api.scoped("POST", "/v1/messages/read", "setRead", markMany("isRead", "read"));
  api.scoped("POST", "/v1/messages/star", "setStarred", markMany("isStarred", "starred"));

  api.scoped("POST", "/v1/messages/bodies/prefetch", "prefetchBodies", (call) => {
    const { emailIds } = objectBody(call.body);
    if (!Array.isArray(emailIds) || !emailIds.every(isUuid)) throw invalid("emailIds are required");
    for (const id of emailIds) visibleMessage(state, call, id);
    return { queued: emailIds.length };
  });

  api.scoped("POST", "/v1/messages/move", "moveMessages", (call) => {
    const { emailIds, folderId } = objectBody(call.body);
    if (!Array.isArray(emailIds) || !emailIds.every(isUuid) || !isUuid(folderId)) throw invalid("emailIds and folderId are required");
    const folder = state.world.folders.find((f) => f.id === folderId);
    const messages = emailIds.map((id) => visibleMessage(state, call, id));
    if (!folder || messages.some((m) => m.mailboxId !== folder.mailboxId)) throw notFound("That folder");
    for (const message of messages) mailboxFor(state, call, message.mailboxId, "FULL");
    for (const message of messages) message.folderId = folder.id;
    state.bumpDigest(call.organization.id);
    return { moved: messages.length };
  });

  api.scoped("POST", "/v1/messages/send", "send", (call) => {
    const request = bodyOf(SendRequest, call.body);
    mailboxFor(state, call, request.mailboxId, "FULL");
    const id = randomUUID();
    // An immediate send waits out the client's undo window; a scheduled one its time.
    const sendAfter = request.sendAfter ?? new Date(state.now() + undoWindowMs).toISOString();
    const answered = request.inReplyToEmailId ? readableMessage(state, call, request.inReplyToEmailId) : undefined;
    state.world.outbox.push({
      id, mailboxId: request.mailboxId, createdByMembershipId: call.membership.id, state: request.sendAfter ? "SCHEDULED" : "QUEUED", subject: request.subject,
      to: request.to, cc: request.cc, bcc: request.bcc, bodyText: request.bodyText, bodyHtml: request.bodyHtml, inReplyToEmailId: answered?.id ?? null,
      referenceId: request.referenceId, attachments: request.attachments.map((a) => ({ filename: a.filename, mimeType: a.mimeType, bytes: Buffer.from(a.contentBase64, "base64") })),
      sendAfter, error: null,
    });
    const thread = answered && state.world.threads.find((t) => t.id === answered.threadId);
    if (thread) replySent(thread, call.membership.id);
    state.bumpDigest(call.organization.id);
    return { outboxId: id };
  }, { bodyLimit: sendBodyLimit });

  api.scoped("POST", "/v1/outbox/{outboxId}/cancel", "cancelSend", (call) => {
    const ids = new Set(readable(state, call).map((mb) => mb.id));
    const item = state.world.outbox.find((o) => o.id === call.request.params.outboxId && ids.has(o.mailboxId));
    if (!item) throw notFound("That outbox message");
    // Stopping someone else's message takes what sending from the mailbox takes.
    if (item.createdByMembershipId !== call.membership.id) mailboxFor(state, call, item.mailboxId, "FULL");
    const cancelled = item.state === "SCHEDULED" || item.state === "QUEUED";
    if (cancelled) {
      item.state = "CANCELLED";
      state.bumpDigest(call.organization.id);
    }
    return { cancelled };
  });

  // A failed message goes out again as it was, at once.
  api.scoped("POST", "/v1/outbox/{outboxId}/retry", "retrySend", (call) => {
    const ids = new Set(readable(state, call).map((mb) => mb.id));
    const item = state.world.outbox.find((o) => o.id === call.request.params.outboxId && ids.has(o.mailboxId));
    if (!item) throw notFound("That outbox message");
    mailboxFor(state, call, item.mailboxId, "FULL");
    const queued = item.state === "FAILED";
    if (queued) {
      Object.assign(item, { state: "QUEUED", error: null, sendAfter: new Date(state.now()).toISOString() });
      state.bumpDigest(call.organization.id);
    }
    return { queued };
  });

  api.scoped("GET", "/v1/outbox", "outbox", (call) => {
    const ids = new Set(readable(state, call).map((mb) => mb.id));
    return state.world.outbox
      .filter((o) => ids.has(o.mailboxId))
      .map(({ id, mailboxId, state: itemState, subject, to, cc, bodyText, inReplyToEmailId, sendAfter, error, createdByMembershipId }) => ({ id, mailboxId, state: itemState, subject, to, cc, bodyText, inReplyToEmailId, sendAfter, error, createdByMembershipId }));
  });

  api.scoped("GET", "/v1/attachments/{attachmentId}", "attachment", (call) => {
    const attachment = state.world.attachments.find((a) => a.id === call.request.params.attachmentId);
    if (!attachment) throw notFound("That attachment");
    visibleMessage(state, call, attachment.messageId);
    const pending = state.pendingAttachments.get(attachment.id) ?? 0;
    if (pending > 0) {
      state.pendingAttachments.set(attachment.id, pending - 1);
      return { pending: true, mimeType: attachment.mimeType, filename: attachment.filename };
    }
    if (state.attachmentsByAddress.has(attachment.id) || attachment.bytes.length > inlineAttachmentBytes) {
      return { url: urls.address("attachment", attachment.id), mimeType: attachment.mimeType, filename: attachment.filename };
    }
    return { contentBase64: attachment.bytes.toString("base64"), mimeType: attachment.mimeType, filename: attachment.filename };
  });

  api.scoped("GET", "/v1/calendar/invites/by-email/{messageId}", "invitationFor", (call) => {
    const message = visibleMessage(state, call, call.request.params.messageId ?? "");
    const invitation = state.world.invitations.find((i) => i.emailId === message.id);
    if (!invitation) throw notFound("That invitation");
    // Answering is mail from the mailbox, so a reader who may not send from it cannot answer.
    const sends = atLeast(state.world.mailboxes.find((mb) => mb.id === invitation.mailboxId)?.access[call.membership.id], "FULL");
    return { ...invitation, canRespond: invitation.canRespond && sends, attendees: invitation.attendees.map((a) => ({ ...a })) };
  });

  api.scoped("POST", "/v1/connector/session", "connectorSession", (call) => {
    const { device } = objectBody(call.body);
    if (typeof device !== "string" || device.length < 1 || device.length > 120) throw invalid("device must be a label of 1 to 120 characters");
    const key = `pck_${randomBytes(24).toString("base64url")}`;
    const expiresAt = new Date(state.now() + connectorKeyHours * 3_600_000).toISOString();
    // Only the key's digest is kept; the key itself goes to the caller alone.
    state.world.connectorKeys.push({ key: createHash("sha256").update(key).digest("hex"), organizationId: call.organization.id, membershipId: call.membership.id, device, expiresAt });
    return { key, expiresAt };
  });
}
