import type { MailboxRecord, Membership, MessageRecord, ReferenceRecord, SuggestionRecord, TodoRecord } from "../state/records.js";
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
  return state.world.folders
    .filter((f) => mailboxIds.has(f.mailboxId))
    .map((folder) => {
      const inFolder = state.world.messages.filter((m) => m.folderId === folder.id);
      return { ...folder, unreadCount: inFolder.filter((m) => !m.isRead).length, totalCount: inFolder.length };
    });
}

export function memberName(state: StandinState, membershipId: string | null): string | null {
  if (!membershipId) return null;
  const membership = state.world.memberships.find((m) => m.id === membershipId);
  return membership ? (state.user(membership.userId)?.displayName ?? null) : null;
}

const openTodo = (todo: TodoRecord) => todo.status !== "DONE" && todo.status !== "CANCELLED";

export function messageSummary(state: StandinState, message: MessageRecord) {
  const mailbox = state.world.mailboxes.find((mb) => mb.id === message.mailboxId);
  const thread = state.world.threads.find((t) => t.id === message.threadId);
  const reference = message.referenceId ? state.world.references.find((r) => r.id === message.referenceId) : undefined;
  return {
    id: message.id,
    mailboxId: message.mailboxId,
    mailboxAddress: mailbox?.address ?? "",
    threadId: message.threadId,
    fromAddress: message.fromAddress,
    fromName: message.fromName,
    toAddresses: [...message.toAddresses],
    subject: message.subject,
    snippet: snippetOf(message),
    sentAt: message.sentAt,
    isRead: message.isRead,
    isStarred: message.isStarred,
    hasAttachments: state.world.attachments.some((a) => a.messageId === message.id && !a.isInline),
    isOutbound: message.isOutbound,
    referenceId: reference?.id ?? null,
    referenceTitle: reference?.title ?? null,
    openTodoCount: state.world.todos.filter((t) => t.sourceEmailId === message.id && openTodo(t)).length,
    tags: message.tags.map((t) => ({ ...t })),
    assignedTo: memberName(state, thread?.assignedMembershipId ?? null),
    replyingNow: memberName(state, thread?.replyingMembershipId ?? null),
  };
}

function snippetOf(message: MessageRecord): string {
  const text = message.bodyText ?? (message.bodyHtml ?? "").replace(/<[^>]*>/g, " ");
  return text.replace(/\s+/g, " ").trim().slice(0, 160);
}

// While a sender's remote content is blocked, its remote images are served as placeholders.
const remoteImage = /<img\b([^>]*?)\ssrc=(["'])https?:[^"']*\2([^>]*)>/gi;

function servedHtml(message: MessageRecord): string | null {
  if (message.bodyPending || message.bodyHtml === null) return null;
  return message.remoteContentBlocked ? message.bodyHtml.replace(remoteImage, "<img$1 data-pelu-blocked=\"\"$3>") : message.bodyHtml;
}

export function messageDetail(state: StandinState, message: MessageRecord) {
  return {
    ...messageSummary(state, message),
    ccAddresses: [...message.ccAddresses],
    bccAddresses: [...message.bccAddresses],
    replyTo: message.replyTo,
    messageId: message.messageId,
    bodyHtml: servedHtml(message),
    bodyText: message.bodyPending ? null : message.bodyText,
    attachments: state.world.attachments
      .filter((a) => a.messageId === message.id)
      .map((a) => ({ id: a.id, filename: a.filename, mimeType: a.mimeType, sizeBytes: a.bytes.length, isInline: a.isInline })),
    remoteContentBlocked: message.remoteContentBlocked,
    trackersBlocked: message.trackersBlocked,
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

export function referenceView(state: StandinState, reference: ReferenceRecord) {
  const todos = state.world.todos.filter((t) => t.referenceId === reference.id);
  const messages = state.world.messages.filter((m) => m.referenceId === reference.id);
  const lastActivity = [reference.createdAt, ...messages.map((m) => m.sentAt)].sort().at(-1) ?? reference.createdAt;
  const mailbox = reference.primaryMailboxId ? state.world.mailboxes.find((mb) => mb.id === reference.primaryMailboxId) : undefined;
  const area = reference.areaId ? state.books(reference.organizationId).areas.find((a) => a.id === reference.areaId) : undefined;
  return {
    id: reference.id,
    title: reference.title,
    state: reference.state,
    waiting: reference.waitingOn !== null || todos.some((t) => t.status === "WAITING"),
    externalIds: reference.externalIds.map((e) => ({ ...e })),
    openTodoCount: todos.filter(openTodo).length,
    waitingTodoCount: todos.filter((t) => t.status === "WAITING").length,
    messageCount: messages.length,
    fileCount: state.world.attachments.filter((a) => messages.some((m) => m.id === a.messageId)).length,
    lastActivityAt: lastActivity,
    createdByKind: reference.createdByKind,
    confidence: reference.confidence,
    primaryMailboxId: reference.primaryMailboxId,
    primaryMailboxAddress: mailbox?.address ?? null,
    code: reference.code,
    ownerMembershipId: reference.ownerMembershipId,
    ownerName: memberName(state, reference.ownerMembershipId),
    startsOn: reference.startsOn ?? null,
    endsOn: reference.endsOn ?? null,
    dueOn: reference.dueOn,
    areaId: area?.id ?? null,
    areaName: area?.name ?? null,
    waitingOn: reference.waitingOn,
    waitingNote: reference.waitingNote,
    overdueTodoCount: todos.filter((t) => openTodo(t) && t.dueAt !== null && Date.parse(t.dueAt) < state.now()).length,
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
