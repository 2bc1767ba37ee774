import { randomUUID } from "node:crypto";

import { AddReferenceCodeRequest, LinkEmailsRequest, MergeReferencesRequest, SplitReferenceRequest, UnlinkEmailRequest, UpdateReferenceRequest } from "@zarim/frontend/contract";
import { z } from "zod";

import { Refusal } from "../http/route.js";
import { messagesById, messagesByThread } from "../state/lookups.js";
import type { MessageRecord, ReferenceRecord } from "../state/records.js";
import type { StandinState } from "../state/store.js";
import { mergeReferences, undoMerge } from "../work/merges.js";
import { booksOf, byId, memberOf } from "./access.js";
import { bodyOf, invalid, notFound, type ApiRoutes, type ScopedCall } from "./define.js";
import { memberName } from "./views.js";

// Changing references: their fields and codes, linked mail, merges and their undo, splits,
// memory and pinned files; code proposals and reference matches of a message; bulk to-do
// actions and the mail behind a suggestion.

const BulkTodos = z.object({ todoIds: z.array(z.guid()).min(1).max(500), action: z.enum(["done", "reopen", "cancel", "delete", "claim"]) });
const proposeThreshold = 0.6;

export function referenceWorkRoutes(api: ApiRoutes): void {
  const { state } = api.deps;
  const referenceOf = (call: ScopedCall, id: string | undefined = call.request.params.referenceId) =>
    byId(state.world.references.filter((r) => r.organizationId === call.organization.id), id, "That reference");
  const readableIds = (call: ScopedCall) => new Set(state.readableMailboxes(call.membership).map((mb) => mb.id));
  const visibleMessages = (call: ScopedCall, ids: readonly string[]) => {
    const readable = readableIds(call);
    return ids.map((id) => {
      const message = messagesById(state.world.messages).get(id);
      if (!message || !readable.has(message.mailboxId)) throw notFound("That message");
      return message;
    });
  };

  api.scoped("GET", "/v1/references/{referenceId}/emails{?limit,offset}", "referenceEmails", (call) => {
    const reference = referenceOf(call);
    const limit = Math.min(Math.max(Number(call.query.get("limit") ?? 50) || 50, 1), 200);
    const offset = Math.max(Number(call.query.get("offset") ?? 0) || 0, 0);
    const readable = readableIds(call);
    return state.world.messages
      .filter((m) => m.referenceId === reference.id && readable.has(m.mailboxId))
      .sort((a, b) => b.sentAt.localeCompare(a.sentAt))
      .slice(offset, offset + limit)
      .map((m) => ({ emailId: m.id, subject: m.subject, fromName: m.fromName, fromAddress: m.fromAddress, sentAt: m.sentAt, isOutbound: m.isOutbound }));
  });

  api.scoped("GET", "/v1/references/{referenceId}/activity", "referenceActivity", (call) => referenceActivity(state, call, referenceOf(call)));

  api.scoped("PATCH", "/v1/references/{referenceId}", "updateReference", (call) => {
    const reference = referenceOf(call);
    const changes = bodyOf(UpdateReferenceRequest, call.body);
    if (changes.ownerMembershipId) memberOf(state, call, changes.ownerMembershipId);
    if (changes.title !== undefined) reference.title = changes.title;
    if (changes.state !== undefined) reference.state = changes.state;
    if (changes.ownerMembershipId !== undefined) reference.ownerMembershipId = changes.ownerMembershipId;
    if (changes.areaId) byId(booksOf(state, call).areas.filter((a) => !a.archived), changes.areaId, "That department");
    if (changes.startsOn !== undefined) reference.startsOn = changes.startsOn;
    if (changes.endsOn !== undefined) reference.endsOn = changes.endsOn;
    if (changes.dueOn !== undefined) reference.dueOn = changes.dueOn;
    if (changes.areaId !== undefined) reference.areaId = changes.areaId;
    if (changes.primaryCompanyId) byId(booksOf(state, call).companies, changes.primaryCompanyId, "That company");
    if (changes.primaryCompanyId !== undefined) reference.primaryCompanyId = changes.primaryCompanyId;
    if (changes.waitingOn !== undefined) reference.waitingOn = changes.waitingOn;
    if (changes.waitingNote !== undefined) reference.waitingNote = changes.waitingNote;
  });

  api.scoped("POST", "/v1/references/{referenceId}/link", "linkEmails", (call) => {
    const reference = referenceOf(call);
    for (const message of visibleMessages(call, bodyOf(LinkEmailsRequest, call.body).emailIds)) message.referenceId = reference.id;
  });

  api.scoped("POST", "/v1/references/{referenceId}/unlink", "unlinkEmail", (call) => {
    const reference = referenceOf(call);
    const [message] = visibleMessages(call, [bodyOf(UnlinkEmailRequest, call.body).emailId]);
    if (message?.referenceId !== reference.id) throw new Refusal(409, "NOT_LINKED", "That message is not linked to this reference");
    message.referenceId = null;
  });

  api.scoped("POST", "/v1/references/merge", "mergeReferences", (call) => {
    const { sourceReferenceId, targetReferenceId } = bodyOf(MergeReferencesRequest, call.body);
    if (sourceReferenceId === targetReferenceId) throw invalid("A reference cannot be merged into itself");
    const source = referenceOf(call, sourceReferenceId);
    const target = referenceOf(call, targetReferenceId);
    return { mergeId: mergeReferences(state.world, booksOf(state, call), source, target, randomUUID()).id };
  });

  api.scoped("POST", "/v1/references/merges/{mergeId}/undo", "undoMerge", (call) => {
    const merge = byId(booksOf(state, call).referenceMerges, call.request.params.mergeId, "That merge");
    if (merge.undone) throw new Refusal(409, "ALREADY_UNDONE", "That merge was undone already");
    undoMerge(state.world, merge, referenceOf(call, merge.sourceReferenceId));
  });

  api.scoped("POST", "/v1/references/{referenceId}/split", "splitReference", (call) => {
    const reference = referenceOf(call);
    const { emailIds, todoIds, fileIds, newTitle } = bodyOf(SplitReferenceRequest, call.body);
    const messages = visibleMessages(call, emailIds);
    if (messages.some((m) => m.referenceId !== reference.id)) throw invalid("Only messages of this reference can be split off");
    const split: ReferenceRecord = { ...reference, id: randomUUID(), title: newTitle, code: null, externalIds: [], state: "ACTIVE", createdByKind: "USER", confidence: null, summary: null, createdAt: state.nowIso() };
    state.world.references.push(split);
    for (const message of messages) message.referenceId = split.id;
    for (const todo of state.world.todos) if (todoIds.includes(todo.id) && todo.referenceId === reference.id) todo.referenceId = split.id;
    for (const file of state.world.files) if (fileIds.includes(file.id) && file.referenceId === reference.id) file.referenceId = split.id;
    return { referenceId: split.id };
  });

  api.scoped("POST", "/v1/references/{referenceId}/external-ids", "addExternalId", (call) => {
    const reference = referenceOf(call);
    const { label, value } = bodyOf(AddReferenceCodeRequest, call.body);
    const owner = state.world.references.find((r) => r.organizationId === call.organization.id && r.externalIds.some((e) => e.value.toLowerCase() === value.toLowerCase()));
    if (owner) throw new Refusal(409, "CODE_IN_USE", owner.id === reference.id ? "This reference has that code already" : "Another reference has that code");
    reference.externalIds.push({ id: randomUUID(), label, value });
    reference.code ??= value;
  });

  api.scoped("DELETE", "/v1/references/{referenceId}/external-ids/{externalId}", "removeReferenceCode", (call) => {
    const reference = referenceOf(call);
    const removed = byId(reference.externalIds, call.request.params.externalId, "That code");
    reference.externalIds = reference.externalIds.filter((e) => e !== removed);
    if (reference.code === removed.value) reference.code = reference.externalIds[0]?.value ?? null;
  });

  api.scoped("POST", "/v1/references/propose-from-code", "proposeReferenceFromCode", (call) => {
    const { code } = bodyOf(z.object({ code: z.string().trim().min(2).max(80) }), call.body);
    const wanted = code.toLowerCase();
    const existing = state.world.references.find((r) => r.organizationId === call.organization.id && r.externalIds.some((e) => e.value.toLowerCase() === wanted));
    if (existing) return { status: "exists", referenceId: existing.id, title: existing.title };
    const readable = readableIds(call);
    const messages = state.world.messages.filter((m) => readable.has(m.mailboxId) && m.referenceId === null && m.subject.toLowerCase().includes(wanted));
    if (messages.length === 0) return { status: "none" };
    const id = randomUUID();
    const title = messages.at(-1)?.subject.replace(/^(re|fw|fwd):\s*/i, "") ?? code;
    const confidence = 0.9;
    state.world.references.push({
      id, organizationId: call.organization.id, title, code, state: "PROPOSED",
      externalIds: [{ id: randomUUID(), label: "ref", value: code }], primaryMailboxId: messages[0]?.mailboxId ?? null, ownerMembershipId: call.membership.id,
      createdByKind: "PLATFORM", confidence, waitingOn: null, waitingNote: null, dueOn: null, summary: null, createdAt: state.nowIso(),
    });
    for (const message of messages) message.referenceId = id;
    // The proposal waits in the review queue as a new reference gathering that mail.
    const source = messages.at(-1);
    state.world.suggestions.push({
      id: randomUUID(), organizationId: call.organization.id, kind: "REFERENCE", state: "PROPOSED",
      payload: { title, emailIds: messages.map((m) => m.id), externalIds: [{ label: "ref", value: code }] }, confidence,
      evidence: source ? [{ kind: "email", id: source.id, label: source.subject, excerpt: null }] : [],
      sourceEmailId: source?.id ?? null, mailboxId: source?.mailboxId ?? null, referenceId: id, todoId: null, snoozeUntil: null, createdAt: state.nowIso(),
    });
    state.bumpDigest(call.organization.id);
    return { status: "proposed", referenceId: id, title, emails: messages.length, confidence };
  });

  api.scoped("POST", "/v1/references/{referenceId}/memory", "refreshReferenceMemory", (call) => {
    const reference = referenceOf(call);
    const memories = booksOf(state, call).referenceMemories;
    const messages = state.world.messages.filter((m) => m.referenceId === reference.id).sort((a, b) => a.sentAt.localeCompare(b.sentAt));
    const sourceEmailIds = messages.map((m) => m.id);
    const known = memories.get(reference.id);
    if (known && known.sourceEmailIds.join() === sourceEmailIds.join()) return { written: false };
    const latest = messages.at(-1);
    memories.set(reference.id, {
      version: (known?.version ?? 0) + 1, generatedAt: state.nowIso(), sourceEmailIds, sourceFileIds: [], stale: false,
      summary: `${reference.title}: ${messages.length} messages${latest ? `, the latest from ${latest.fromName ?? latest.fromAddress ?? "the team"} on ${latest.sentAt.slice(0, 10)}` : ""}.`,
      structured: { messageCount: messages.length, lastSubject: latest?.subject ?? null, ...(known?.structured.outstanding ? { outstanding: known.structured.outstanding } : {}) },
    });
    return { written: true };
  });

  api.scoped("PUT", "/v1/references/{referenceId}/pins/{attachmentId}", "pinReferenceFile", (call) => {
    const reference = referenceOf(call);
    const attachment = byId(state.world.attachments, call.request.params.attachmentId, "That attachment");
    if (!state.world.messages.some((m) => m.id === attachment.messageId && m.referenceId === reference.id)) throw notFound("That attachment");
    const pins = booksOf(state, call).pinnedAttachments;
    if (bodyOf(z.object({ pinned: z.boolean() }), call.body).pinned) pins.add(attachment.id);
    else pins.delete(attachment.id);
  });

  api.scoped("DELETE", "/v1/references/{referenceId}", "deleteReference", (call) => {
    const reference = referenceOf(call);
    state.world.references = state.world.references.filter((r) => r !== reference);
    for (const item of [...state.world.messages, ...state.world.todos, ...state.world.files]) if (item.referenceId === reference.id) item.referenceId = null;
  });

  api.scoped("GET", "/v1/messages/{messageId}/reference-matches", "referenceMatches", (call) => {
    const [message] = visibleMessages(call, [call.request.params.messageId ?? ""]);
    return { matches: message ? referenceMatches(state, call, message) : [], thresholds: { propose: proposeThreshold } };
  });

  api.scoped("POST", "/v1/todos/bulk", "bulkTodos", (call) => {
    const { todoIds, action } = bodyOf(BulkTodos, call.body);
    const todos = state.world.todos.filter((t) => t.organizationId === call.organization.id && todoIds.includes(t.id));
    if (todos.length !== new Set(todoIds).size) throw notFound("A to-do");
    const now = state.nowIso();
    if (action === "delete") state.world.todos = state.world.todos.filter((t) => !todos.includes(t));
    for (const todo of todos) {
      if (action === "done") Object.assign(todo, { status: "DONE", completedAt: now });
      if (action === "reopen") Object.assign(todo, { status: "TODO", completedAt: null, cancelledAt: null });
      if (action === "cancel") Object.assign(todo, { status: "CANCELLED", cancelledAt: now });
      if (action === "claim") todo.assigneeMembershipId = call.membership.id;
    }
    return { updated: todos.length };
  });

  api.scoped("GET", "/v1/suggestions/{suggestionId}/context", "suggestionContext", (call) => {
    const suggestion = byId(state.world.suggestions.filter((s) => s.organizationId === call.organization.id), call.request.params.suggestionId, "That suggestion");
    const payloadIds = Array.isArray(suggestion.payload.emailIds) ? suggestion.payload.emailIds.filter((id): id is string => typeof id === "string") : [];
    const ids = new Set([...(suggestion.sourceEmailId ? [suggestion.sourceEmailId] : []), ...payloadIds]);
    const source = state.world.messages.find((m) => m.id === suggestion.sourceEmailId);
    for (const message of source ? (messagesByThread(state.world.messages).get(source.threadId) ?? []) : []) ids.add(message.id);
    const readable = readableIds(call);
    const all = state.world.messages.filter((m) => ids.has(m.id));
    return {
      emails: all
        .filter((m) => readable.has(m.mailboxId))
        .sort((a, b) => a.sentAt.localeCompare(b.sentAt))
        .map((m) => ({ emailId: m.id, subject: m.subject, fromName: m.fromName, fromAddress: m.fromAddress, sentAt: m.sentAt, isOutbound: m.isOutbound, isSource: m.id === suggestion.sourceEmailId, snippet: (m.bodyText ?? "").slice(0, 160) })),
      hidden: all.filter((m) => !readable.has(m.mailboxId)).length,
    };
  });
}

function referenceMatches(state: StandinState, call: ScopedCall, message: MessageRecord) {
  const subject = message.subject.toLowerCase();
  const thread = messagesByThread(state.world.messages).get(message.threadId) ?? [];
  const linkedThread = new Set(thread.filter((m) => m.id !== message.id).map((m) => m.referenceId));
  return state.world.references
    .filter((r) => r.organizationId === call.organization.id && r.state !== "ARCHIVED")
    .flatMap((reference) => {
      const evidence: { signal: string; detail: string }[] = [];
      const code = reference.externalIds.find((e) => subject.includes(e.value.toLowerCase()));
      if (code) evidence.push({ signal: "code", detail: `The subject names ${code.value}` });
      if (linkedThread.has(reference.id)) evidence.push({ signal: "thread", detail: "Earlier messages of this conversation are linked" });
      if (evidence.length === 0) return [];
      return [{ referenceId: reference.id, title: reference.title, confidence: Math.min(0.55 + 0.2 * evidence.length, 0.99), evidence }];
    })
    .sort((a, b) => b.confidence - a.confidence);
}

function referenceActivity(state: StandinState, call: ScopedCall, reference: ReferenceRecord) {
  const readable = new Set(state.readableMailboxes(call.membership).map((mb) => mb.id));
  const entry = (id: string, action: string, actorName: string | null, actorKind: "USER" | "PLATFORM" | "SYSTEM" | "AUTOMATION", createdAt: string, detail: Record<string, string> | null) => ({ id, action, actorName, actorKind, detail, createdAt });
  return [
    entry(reference.id, "reference.created", reference.createdByKind === "USER" ? memberName(state, reference.createdByMembershipId ?? reference.ownerMembershipId) : null, reference.createdByKind, reference.createdAt, { title: reference.title }),
    ...state.world.messages
      .filter((m) => m.referenceId === reference.id && readable.has(m.mailboxId))
      .map((m) => entry(m.id, m.isOutbound ? "email.sent" : "email.received", m.fromName, "SYSTEM", m.sentAt, { subject: m.subject })),
    ...state.world.todos
      .filter((t) => t.referenceId === reference.id)
      .flatMap((t) => [
        entry(t.id, "todo.created", null, t.createdByKind, t.createdAt, { title: t.title }),
        ...(t.completedAt ? [entry(randomUUID(), "todo.completed", memberName(state, t.assigneeMembershipId), "USER" as const, t.completedAt, { title: t.title })] : []),
      ]),
  ].sort((a, b) => b.createdAt.localeCompare(a.createdAt));
}
