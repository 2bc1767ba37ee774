import { blockRemoteContent, type BlockedHtml } from "../mail/remoteContent.js";
import { replyingSeenBy } from "../mail/replying.js";
import { referenceFacts, referenceFigures, type ReferenceFacts } from "../work/referenceFacts.js";
import type { MailboxRecord, Membership, MessageRecord, ReferenceRecord, SuggestionRecord, TodoRecord } from "../state/records.js";
import { attachmentsByMessage, folderCounts, referencesById, threadsById, todosBySourceMessage } from "../state/lookups.js";
import type { StandinState } from "../state/store.js";

// The wire form of stored records, as one member sees them.

export function mailboxView(mailbox: MailboxRecord, membership: Membership) {
  const level = mailbox.access[membership.id];
  return {
    id: mailbox.id,
    address: mailbox.address,
    displayName: mailbox.displayName,
    kind: mailbox.kind,
    provider: mailbox.provider,
    state: mailbox.state,
    ...(level ? { level } : {}),
    aiWindowDays: mailbox.aiWindowDays,
    sync: { ...mailbox.sync },
  };
}

export function folderViews(state: StandinState, mailboxIds: Set<string>) {
  const counts = folderCounts(state.world);
  return state.world.folders.filter((f) => mailboxIds.has(f.mailboxId)).map((folder) => ({ ...folder, ...(counts.get(folder.id) ?? { unreadCount: 0, totalCount: 0 }) }));
}


export function memberName(state: StandinState, membershipId: string | null): string | null {
  if (!membershipId) return null;
  const membership = state.world.memberships.find((m) => m.id === membershipId);
  return membership ? (state.user(membership.userId)?.displayName ?? null) : null;
}

const openTodo = (todo: TodoRecord) => todo.status !== "DONE" && todo.status !== "CANCELLED";

/** A message in a list, as the member sees it. */
export function messageSummary(state: StandinState, message: MessageRecord, viewer: Membership) {
  const mailbox = state.world.mailboxes.find((mb) => mb.id === message.mailboxId);
  const thread = threadsById(state.world.threads).get(message.threadId)?.[0];
  const reference = message.referenceId ? referencesById(state.world.references).get(message.referenceId)?.[0] : undefined;
  return {
    id: message.id,
    mailboxId: message.mailboxId,
    mailboxAddress: mailbox?.address ?? "",
    threadId: message.threadId,
    fromAddress: message.fromAddress,
    fromName: message.fromName,
    toAddresses: [...message.toAddresses],
    subject: message.subject,
    snippet: message.snippet,
    sentAt: message.sentAt,
    isRead: message.isRead,
    isStarred: message.isStarred,
    hasAttachments: (attachmentsByMessage(state.world.attachments).get(message.id) ?? []).some((a) => !a.isInline),
    isOutbound: message.isOutbound,
    referenceId: reference?.id ?? null,
    referenceTitle: reference?.title ?? null,
    openTodoCount: (todosBySourceMessage(state.world.todos).get(message.id) ?? []).filter(openTodo).length,
    tags: message.tags.map((t) => ({ ...t })),
    assignedTo: memberName(state, thread?.assignedMembershipId ?? null),
    replyingNow: memberName(state, replyingSeenBy(thread, viewer.id, state.now())),
  };
}

// A body is parsed once for as long as it stays the same; a thread serves every message's.
const blockedBodies = new WeakMap<MessageRecord, { source: string; served: BlockedHtml }>();

function blockedHtml(message: MessageRecord, html: string): BlockedHtml {
  const known = blockedBodies.get(message);
  if (known?.source === html) return known.served;
  const served = blockRemoteContent(html);
  blockedBodies.set(message, { source: html, served });
  return served;
}

/** The HTML as served, and how many remote loads were held back from it. */
function servedHtml(message: MessageRecord): { html: string | null; blocked: number } {
  if (message.bodyPending || message.bodyHtml === null) return { html: null, blocked: 0 };
  return message.remoteContentBlocked ? blockedHtml(message, message.bodyHtml) : { html: message.bodyHtml, blocked: 0 };
}

export function messageDetail(state: StandinState, message: MessageRecord, viewer: Membership) {
  const served = servedHtml(message);
  return {
    ...messageSummary(state, message, viewer),
    ccAddresses: [...message.ccAddresses],
    bccAddresses: [...message.bccAddresses],
    replyTo: message.replyTo,
    messageId: message.messageId,
    bodyHtml: served.html,
    bodyText: message.bodyPending ? null : message.bodyText,
    attachments: state.world.attachments
      .filter((a) => a.messageId === message.id)
      .map((a) => ({ id: a.id, filename: a.filename, mimeType: a.mimeType, sizeBytes: a.bytes.length, isInline: a.isInline })),
    remoteContentBlocked: message.remoteContentBlocked,
    trackersBlocked: message.remoteContentBlocked ? Math.max(served.blocked, message.trackersBlocked) : message.trackersBlocked,
    bodyPending: message.bodyPending,
    analysisState: message.analysisState,
  };
}

export function todoView(state: StandinState, todo: TodoRecord) {
  const reference = todo.referenceId ? state.world.references.find((r) => r.id === todo.referenceId) : undefined;
  return {
    id: todo.id,
    title: todo.title,
    detail: todo.detail,
    status: todo.status,
    referenceId: todo.referenceId,
    referenceTitle: reference?.title ?? null,
    mailboxId: todo.mailboxId,
    sourceEmailId: todo.sourceEmailId,
    assigneeMembershipId: todo.assigneeMembershipId,
    assigneeName: memberName(state, todo.assigneeMembershipId),
    createdByKind: todo.createdByKind,
    dueAt: todo.dueAt,
    followUpAt: todo.followUpAt,
    snoozedUntil: todo.snoozedUntil,
    waitingOn: todo.waitingOn,
    waitingContactId: todo.waitingContactId,
    waitingContactName: todo.waitingContactId ? (state.world.contacts.find((c) => c.id === todo.waitingContactId)?.displayName ?? null) : null,
    waitingNote: todo.waitingNote,
    completedAt: todo.completedAt,
    cancelledAt: todo.cancelledAt,
    createdAt: todo.createdAt,
    isOverdue: openTodo(todo) && todo.dueAt !== null && Date.parse(todo.dueAt) < state.now(),
  };
}

/** A reference in a list or at the head of its detail; a list passes the facts it gathered once. */
export function referenceView(state: StandinState, reference: ReferenceRecord, facts: ReferenceFacts = referenceFacts(state, reference.organizationId)) {
  const figures = referenceFigures(state, reference, facts);
  const mailbox = reference.primaryMailboxId ? state.world.mailboxes.find((mb) => mb.id === reference.primaryMailboxId) : undefined;
  const area = reference.areaId ? state.books(reference.organizationId).areas.find((a) => a.id === reference.areaId) : undefined;
  return {
    id: reference.id,
    title: reference.title,
    state: reference.state,
    waiting: reference.waitingOn !== null || figures.waitingTodoCount > 0,
    externalIds: reference.externalIds.map((e) => ({ ...e })),
    createdByKind: reference.createdByKind,
    confidence: reference.confidence,
    primaryMailboxId: reference.primaryMailboxId,
    primaryMailboxAddress: mailbox?.address ?? null,
    code: reference.code,
    ownerMembershipId: reference.ownerMembershipId,
    ownerName: memberName(state, reference.ownerMembershipId),
    primaryCompanyId: reference.primaryCompanyId ?? null,
    startsOn: reference.startsOn ?? null,
    endsOn: reference.endsOn ?? null,
    dueOn: reference.dueOn,
    areaId: area?.id ?? null,
    areaName: area?.name ?? null,
    waitingOn: reference.waitingOn,
    waitingNote: reference.waitingNote,
    ...figures,
  };
}

export function suggestionView(state: StandinState, suggestion: SuggestionRecord) {
  const source = suggestion.sourceEmailId ? state.world.messages.find((m) => m.id === suggestion.sourceEmailId) : undefined;
  return {
    id: suggestion.id,
    kind: suggestion.kind,
    state: suggestion.state,
    payload: { ...suggestion.payload },
    confidence: suggestion.confidence,
    evidence: suggestion.evidence.map((e) => ({ ...e })),
    sourceEmailId: suggestion.sourceEmailId,
    mailboxId: suggestion.mailboxId,
    sourceSentAt: source?.sentAt ?? null,
    referenceId: suggestion.referenceId,
    todoId: suggestion.todoId,
    createdAt: suggestion.createdAt,
  };
}
