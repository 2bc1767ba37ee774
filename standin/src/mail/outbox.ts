import { randomUUID } from "node:crypto";

import { newThread, storedMessage } from "../state/messages.js";
import type { MailboxRecord, OutboxRecord } from "../state/records.js";
import type { StandinState } from "../state/store.js";
import { replySent } from "./replying.js";

// The outbox as the service runs it: a message waits until its time (for an immediate send, the
// end of the client's undo window), then goes to the mail server and is filed in Sent, in the
// thread it answers; what the mail server cannot deliver fails with its reason and stays.
// Tests may hold the outbox to move it on step by step themselves.

export const undoWindowMs = 10_000;

const pendingStates = new Set<OutboxRecord["state"]>(["SCHEDULED", "QUEUED", "SENDING"]);

export function isPending(item: OutboxRecord): boolean {
  return pendingStates.has(item.state);
}

/** Addresses on a domain reserved never to exist (RFC 2606) have no mail server to take them. */
function undeliverable(address: string): boolean {
  return /\.invalid$/i.test(address.split("@").at(-1) ?? "");
}

/** Sends every waiting message whose time has come, unless the outbox is held. */
export function deliverDue(state: StandinState): void {
  if (state.outboxHeld) return;
  const now = state.now();
  for (const item of state.world.outbox) if (isPending(item) && Date.parse(item.sendAfter) <= now) deliver(state, item);
}

/** Hands the message to the mail server: it lands in Sent, or fails with the server's reason. */
export function deliver(state: StandinState, item: OutboxRecord): void {
  const mailbox = state.world.mailboxes.find((mb) => mb.id === item.mailboxId);
  const refused = [...item.to, ...item.cc, ...item.bcc].find(undeliverable);
  if (!mailbox) fail(item, "The mailbox is no longer connected.");
  else if (refused) fail(item, `No mail server accepts mail for ${refused}.`);
  else {
    item.state = "SENT";
    item.error = null;
    fileSent(state, item, mailbox);
  }
  if (mailbox) state.bumpDigest(mailbox.organizationId);
}

export function fail(item: OutboxRecord, reason: string): void {
  item.state = "FAILED";
  item.error = reason;
}

function fileSent(state: StandinState, item: OutboxRecord, mailbox: MailboxRecord): void {
  const world = state.world;
  const sent = world.folders.find((f) => f.mailboxId === mailbox.id && f.specialUse === "SENT");
  if (!sent) return;
  const answered = item.inReplyToEmailId ? world.messages.find((m) => m.id === item.inReplyToEmailId) : undefined;
  let thread = answered ? world.threads.find((t) => t.id === answered.threadId) : undefined;
  if (!thread) {
    thread = newThread(randomUUID());
    world.threads.push(thread);
  }
  replySent(thread, item.createdByMembershipId);
  const sender = world.memberships.find((m) => m.id === item.createdByMembershipId);
  const id = randomUUID();
  world.messages.unshift(
    storedMessage({
      id, mailboxId: mailbox.id, folderId: sent.id, threadId: thread.id, fromAddress: mailbox.address, fromName: (sender && state.user(sender.userId)?.displayName) ?? null,
      toAddresses: [...item.to], ccAddresses: [...item.cc], bccAddresses: [...item.bcc], replyTo: null, messageId: `<${item.id}@${mailbox.address.split("@").at(-1) ?? "standin.invalid"}>`,
      subject: item.subject, bodyText: item.bodyText, bodyHtml: item.bodyHtml, sentAt: state.nowIso(), isRead: true, isStarred: false, isOutbound: true,
      referenceId: item.referenceId ?? answered?.referenceId ?? null, tags: [], remoteContentBlocked: false, trackersBlocked: 0, bodyPending: false, analysisState: "NOT_ANALYZED",
    }),
  );
  for (const attachment of item.attachments) world.attachments.push({ id: randomUUID(), messageId: id, filename: attachment.filename, mimeType: attachment.mimeType, isInline: false, bytes: attachment.bytes });
}
