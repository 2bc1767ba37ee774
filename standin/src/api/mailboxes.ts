import { randomUUID } from "node:crypto";

import { RsvpRequest, SetAiWindowRequest } from "@zarim/frontend/contract";

import { Refusal } from "../http/route.js";
import { undoWindowMs } from "../mail/outbox.js";
import { markReplying } from "../mail/replying.js";
import { messagesById, messagesByThread } from "../state/lookups.js";
import { atLeast } from "../state/store.js";
import { holds, requireCapability } from "./access.js";
import { bodyOf, invalid, isUuid, notFound, objectBody, type ApiRoutes, type ScopedCall } from "./define.js";

// The mailbox settings and the smaller message actions: AI window, permissions, coverage, bodies,
// moves, remote content, thread marks, kept attachments and invitation replies.

export function mailboxRoutes(api: ApiRoutes): void {
  const { state } = api.deps;
  const managed = (call: ScopedCall) => {
    const mailbox = state.world.mailboxes.find((mb) => mb.id === call.request.params.mailboxId && mb.organizationId === call.organization.id);
    if (!mailbox) throw notFound("That mailbox");
    if (!atLeast(mailbox.access[call.membership.id], "MANAGE")) throw new Refusal(403, "MAILBOX_FORBIDDEN", "You may not change that mailbox");
    return mailbox;
  };
  const visible = (call: ScopedCall, ids: unknown) => {
    const readable = new Set(state.readableMailboxes(call.membership).map((mb) => mb.id));
    if (!Array.isArray(ids) || ids.length === 0 || !ids.every(isUuid)) throw invalid("emailIds must list message identifiers");
    return ids.map((id) => {
      const message = messagesById(state.world.messages).get(id);
      if (!message || !readable.has(message.mailboxId)) throw notFound("That message");
      return message;
    });
  };
  const threadOf = (call: ScopedCall) => {
    const readable = new Set(state.readableMailboxes(call.membership).map((mb) => mb.id));
    const thread = state.world.threads.find((t) => t.id === call.request.params.threadId);
    if (!thread || !(messagesByThread(state.world.messages).get(thread.id) ?? []).some((m) => readable.has(m.mailboxId))) throw notFound("That thread");
    return thread;
  };

  api.scoped("PUT", "/v1/mailboxes/{mailboxId}/ai-window", "setAiWindow", (call) => {
    // How far back the AI reads is an AI setting; whoever connects a mailbox chooses it on connecting.
    if (!holds(call, "mailbox.connect")) requireCapability(call, "ai.change_caps");
    const mailbox = managed(call);
    const { windowDays } = bodyOf(SetAiWindowRequest, call.body);
    // The whole history is asked for with null and reported as -1.
    mailbox.aiWindowDays = windowDays ?? -1;
  });

  api.scoped("GET", "/v1/mailboxes/permissions", "permissions", ({ organization, membership }) => {
    const seesAll = membership.role !== "MEMBER";
    return state.world.mailboxes
      .filter((mb) => mb.organizationId === organization.id)
      .flatMap((mb) => Object.entries(mb.access).map(([membershipId, level]) => ({ membershipId, mailboxId: mb.id, level })))
      .filter((p) => seesAll || p.membershipId === membership.id);
  });

  api.scoped("GET", "/v1/coverage", "coverage", (call) =>
    state.readableMailboxes(call.membership).map((mb) => {
      const messages = state.world.messages.filter((m) => m.mailboxId === mb.id);
      const analyzed = messages.filter((m) => m.analysisState === "ANALYZED").length;
      return { mailboxId: mb.id, address: mb.address, indexed: messages.length, analyzed, notAnalyzed: messages.length - analyzed, initialIndexCompletedAt: mb.sync.initialIndexCompletedAt, quotaUsedBytes: mb.sync.quotaUsedBytes, quotaLimitBytes: mb.sync.quotaLimitBytes };
    }),
  );

  api.scoped("POST", "/v1/messages/bodies/prefetch", "prefetchBodies", (call) => {
    for (const message of visible(call, objectBody(call.body).emailIds)) message.bodyPending = false;
  });

  api.scoped("POST", "/v1/messages/move", "moveMessages", (call) => {
    const { emailIds, folderId } = objectBody(call.body);
    const folder = state.world.folders.find((f) => f.id === folderId);
    const messages = visible(call, emailIds);
    if (!folder || messages.some((m) => m.mailboxId !== folder.mailboxId)) throw invalid("folderId must name a folder of the messages' mailbox");
    for (const message of messages) message.folderId = folder.id;
    state.bumpDigest(call.organization.id);
  });

  api.scoped("POST", "/v1/messages/allow-remote", "allowRemoteContent", (call) => {
    const { senderAddress } = objectBody(call.body);
    if (typeof senderAddress !== "string" || senderAddress === "") throw invalid("senderAddress is required");
    const readable = new Set(state.readableMailboxes(call.membership).map((mb) => mb.id));
    for (const message of state.world.messages) if (readable.has(message.mailboxId) && message.fromAddress === senderAddress) message.remoteContentBlocked = false;
  });

  api.scoped("POST", "/v1/threads/{threadId}/replying", "markReplying", (call) => {
    markReplying(threadOf(call), call.membership.id, state.now());
  });

  api.scoped("POST", "/v1/threads/{threadId}/assign", "assignThread", (call) => {
    const thread = threadOf(call);
    const { membershipId } = objectBody(call.body);
    if (membershipId !== null && !state.world.memberships.some((m) => m.id === membershipId && m.organizationId === call.organization.id)) throw invalid("membershipId must name a member of this workspace");
    thread.assignedMembershipId = (membershipId as string | null) ?? null;
  });

  api.scoped("POST", "/v1/attachments/{attachmentId}/keep", "keepAttachment", (call) => {
    const attachment = state.world.attachments.find((a) => a.id === call.request.params.attachmentId);
    if (!attachment) throw notFound("That attachment");
    visible(call, [attachment.messageId]);
    const { referenceId } = objectBody(call.body ?? {});
    state.world.files.push({
      id: randomUUID(), organizationId: call.organization.id, filename: attachment.filename, mimeType: attachment.mimeType, sizeBytes: attachment.bytes.length,
      referenceId: isUuid(referenceId) ? referenceId : null, purpose: "DOCUMENT", state: "READY", bytes: attachment.bytes, createdAt: state.nowIso(),
    });
  });

  api.scoped("POST", "/v1/calendar/invites/{invitationId}/rsvp", "rsvp", (call) => {
    const readable = new Set(state.readableMailboxes(call.membership).map((mb) => mb.id));
    const invitation = state.world.invitations.find((i) => i.id === call.request.params.invitationId && readable.has(i.mailboxId));
    if (!invitation) throw notFound("That invitation");
    // The answer is mail from the mailbox the invitation came to.
    const mailbox = state.world.mailboxes.find((mb) => mb.id === invitation.mailboxId);
    if (!atLeast(mailbox?.access[call.membership.id], "FULL")) throw new Refusal(403, "MAILBOX_FORBIDDEN", "You can read this mailbox but not send from it");
    const { response, comment } = bodyOf(RsvpRequest, call.body);
    invitation.rsvp = response;
    invitation.rsvpAt = state.nowIso();
    // The reply goes out through the outbox like any message, after the same window to stop it.
    const sendAfter = new Date(state.now() + undoWindowMs).toISOString();
    const word = { ACCEPTED: "Accepted", DECLINED: "Declined", TENTATIVE: "Tentative" }[response];
    state.world.outbox.push({
      id: randomUUID(), mailboxId: invitation.mailboxId, createdByMembershipId: call.membership.id, state: "QUEUED", subject: `${word}: ${invitation.summary}`,
      to: invitation.organizerEmail ? [invitation.organizerEmail] : [], cc: [], bcc: [], bodyText: comment ?? `${word}: ${invitation.summary}`, bodyHtml: null,
      inReplyToEmailId: invitation.emailId, referenceId: null, attachments: [], sendAfter, error: null,
    });
    state.bumpDigest(call.organization.id);
    return { sendAfter };
  });
}
