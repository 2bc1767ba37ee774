import { randomUUID } from "node:crypto";

import { CreateReferenceRequest, CreateTodoRequest, DecideSuggestionRequest, SuggestionDecision, UpdateTodoRequest } from "@zarim/frontend/contract";

import type { TodoRecord } from "../state/records.js";
import { carryOut } from "../work/acceptance.js";
import { mergedAway } from "../work/merges.js";
import { booksOf } from "./access.js";
import { bodyOf, invalid, isUuid, notFound, objectBody, type ApiRoutes } from "./define.js";
import { referenceView, suggestionView, todoView } from "./views.js";
import { referenceFacts } from "../work/referenceFacts.js";

// Work: my to-dos in their buckets, to-do writes, the suggestion queue and its decisions, references.

const updatableTodoFields = ["title", "detail", "status", "assigneeMembershipId", "referenceId", "dueAt", "followUpAt", "snoozedUntil", "waitingOn", "waitingContactId", "waitingNote"] as const;
const decisions: Record<DecideSuggestionRequest["decision"], "ACCEPTED" | "REJECTED" | "DISMISSED" | null> = { ACCEPT: "ACCEPTED", REJECT: "REJECTED", DISMISS: "DISMISSED", SNOOZE: null };

export function workRoutes(api: ApiRoutes): void {
  const { state } = api.deps;
  const dayOf = (ms: number) => new Date(ms).toISOString().slice(0, 10);
  const todoIn = (organizationId: string, todoId: string | undefined) => {
    const todo = state.world.todos.find((t) => t.id === todoId && t.organizationId === organizationId);
    if (!todo) throw notFound("That to-do");
    return todo;
  };

  api.scoped("GET", "/v1/todos/my-work", "myWork", ({ organization, membership }) => {
    const now = state.now();
    const buckets: Record<"overdue" | "today" | "waiting" | "upcoming" | "noDate", ReturnType<typeof todoView>[]> = { overdue: [], today: [], waiting: [], upcoming: [], noDate: [] };
    const mine = state.world.todos.filter(
      (t) => t.organizationId === organization.id && t.assigneeMembershipId === membership.id && t.status !== "DONE" && t.status !== "CANCELLED" && !(t.snoozedUntil && Date.parse(t.snoozedUntil) > now),
    );
    for (const todo of mine) {
      const due = todo.dueAt ? Date.parse(todo.dueAt) : null;
      const bucket = todo.status === "WAITING" ? "waiting" : due === null ? "noDate" : due < now ? "overdue" : dayOf(due) === dayOf(now) ? "today" : "upcoming";
      buckets[bucket].push(todoView(state, todo));
    }
    for (const list of Object.values(buckets)) list.sort((a, b) => (a.dueAt ?? "9").localeCompare(b.dueAt ?? "9"));
    return buckets;
  });

  api.scoped("POST", "/v1/todos", "createTodo", ({ body, organization, membership }) => {
    const request = bodyOf(CreateTodoRequest, body);
    // A to-do given to nobody is its creator's.
    const todo: TodoRecord = {
      ...request, assigneeMembershipId: request.assigneeMembershipId ?? membership.id, id: randomUUID(), organizationId: organization.id, status: "TODO", createdByKind: "USER", followUpAt: null, snoozedUntil: null,
      waitingOn: null, waitingContactId: null, waitingNote: null, completedAt: null, cancelledAt: null, createdAt: state.nowIso(),
    };
    state.world.todos.push(todo);
    return { id: todo.id };
  });

  api.scoped("PATCH", "/v1/todos/{todoId}", "updateTodo", ({ body, organization, request }) => {
    const todo = todoIn(organization.id, request.params.todoId);
    const changes = bodyOf(UpdateTodoRequest, body);
    for (const field of updatableTodoFields) if (changes[field] !== undefined) Object.assign(todo, { [field]: changes[field] });
    if (changes.status === "DONE") todo.completedAt = state.nowIso();
    if (changes.status === "CANCELLED") todo.cancelledAt = state.nowIso();
    return { id: todo.id };
  });

  api.scoped("GET", "/v1/suggestions{?limit}", "suggestions", (call) => {
    const limit = Math.min(Number(call.query.get("limit") ?? 50) || 50, 200);
    return state
      .queuedSuggestions(call.membership)
      .sort((a, b) => b.createdAt.localeCompare(a.createdAt))
      .slice(0, limit)
      .map((s) => suggestionView(state, s));
  });

  api.scoped("POST", "/v1/suggestions/{suggestionId}/decide", "decideSuggestion", ({ body, organization, membership, request }) => {
    const suggestion = state.world.suggestions.find((s) => s.id === request.params.suggestionId && s.organizationId === organization.id);
    if (!suggestion) throw notFound("That suggestion");
    const { decision, snoozeUntil, edits } = bodyOf(DecideSuggestionRequest, body);
    // A proposal is carried out once, however often it is accepted.
    const proposed = suggestion.state === "PROPOSED";
    const next = decisions[decision];
    if (next) suggestion.state = next;
    else suggestion.snoozeUntil = snoozeUntil ?? new Date(state.now() + 86_400_000).toISOString();
    const done = next === "ACCEPTED" && proposed ? carryOut(state, suggestion, membership, edits) : {};
    state.bumpDigest(organization.id);
    return done;
  });

  // Without a state, the list is the work under way: archived references are left out (they have
  // a list of their own), and merged-away ones are in neither while their merge stands.
  api.scoped("GET", "/v1/references{?search,state,waiting}", "references", (call) => {
    const { organization, query } = call;
    const search = query.get("search")?.toLowerCase();
    const wantState = query.get("state");
    const waitingOnly = query.get("waiting") === "true";
    const away = mergedAway(booksOf(state, call));
    const facts = referenceFacts(state, organization.id);
    return state.world.references
      .filter((r) => r.organizationId === organization.id && !away.has(r.id))
      .filter((r) => (wantState ? r.state === wantState : r.state !== "ARCHIVED"))
      .map((r) => referenceView(state, r, facts))
      .filter((r) => !waitingOnly || r.waiting)
      .filter((r) => !search || `${r.title} ${r.code ?? ""}`.toLowerCase().includes(search))
      .sort((a, b) => (a.lastActivityAt < b.lastActivityAt ? 1 : a.lastActivityAt > b.lastActivityAt ? -1 : 0));
  });

  api.scoped("GET", "/v1/references/types", "referenceTypes", () => []);

  api.scoped("GET", "/v1/references/{referenceId}", "reference", (call) => {
    const reference = state.world.references.find((r) => r.id === call.request.params.referenceId && r.organizationId === call.organization.id);
    if (!reference) throw notFound("That reference");
    const readable = new Set(state.readableMailboxes(call.membership).map((mb) => mb.id));
    const linked = state.world.messages.filter((m) => m.referenceId === reference.id);
    const mailboxes = state.world.mailboxes.filter((mb) => linked.some((m) => m.mailboxId === mb.id) && readable.has(mb.id));
    const contacts = state.world.contacts.filter((c) => c.organizationId === call.organization.id && linked.some((m) => m.fromAddress !== null && c.emails.includes(m.fromAddress)));
    return {
      ...referenceView(state, reference),
      summary: reference.summary,
      memory: booksOf(state, call).referenceMemories.get(reference.id) ?? null,
      hiddenMessageCount: linked.filter((m) => !readable.has(m.mailboxId)).length,
      attachments: state.world.attachments
        .filter((a) => linked.some((m) => m.id === a.messageId && readable.has(m.mailboxId)))
        .map((a) => {
          const message = linked.find((m) => m.id === a.messageId);
          return { attachmentId: a.id, emailId: a.messageId, filename: a.filename, mimeType: a.mimeType, sizeBytes: a.bytes.length, sentAt: message?.sentAt ?? reference.createdAt, subject: message?.subject ?? "", pinned: booksOf(state, call).pinnedAttachments.has(a.id) };
        }),
      contacts: contacts.map((c) => ({ contactId: c.id, displayName: c.displayName, company: c.company, roleInWork: null })),
      mailboxes: mailboxes.map((mb) => ({ mailboxId: mb.id, address: mb.address })),
      recoverableCandidates: 0,
    };
  });

  api.scoped("POST", "/v1/references", "createReference", ({ body, organization, membership }) => {
    const request = bodyOf(CreateReferenceRequest, body);
    const id = randomUUID();
    state.world.references.push({
      id, organizationId: organization.id, title: request.title, code: request.externalIds[0]?.value ?? null, state: "ACTIVE",
      externalIds: request.externalIds.map((e) => ({ id: randomUUID(), label: e.label, value: e.value })), primaryMailboxId: request.primaryMailboxId,
      ownerMembershipId: request.ownerMembershipId ?? null, createdByKind: "USER", createdByMembershipId: membership.id, confidence: null, waitingOn: null, waitingNote: null,
      dueOn: request.dueOn ?? null, primaryCompanyId: request.primaryCompanyId ?? null, summary: null, createdAt: state.nowIso(),
    });
    for (const message of state.world.messages) if (request.emailIds.includes(message.id)) message.referenceId = id;
    return { referenceId: id };
  });

  // Done and cancelled to-dos come only when asked for, with includeDone or by their status.
  api.scoped("GET", "/v1/todos{?status,includeDone,referenceId,assigneeMembershipId}", "todos", ({ organization, query }) =>
    state.world.todos
      .filter((t) => t.organizationId === organization.id)
      .filter((t) => query.get("includeDone") === "true" || ["DONE", "CANCELLED"].includes(query.get("status") ?? "") || (t.status !== "DONE" && t.status !== "CANCELLED"))
      .filter((t) => !query.get("status") || t.status === query.get("status"))
      .filter((t) => !query.get("referenceId") || t.referenceId === query.get("referenceId"))
      .filter((t) => !query.get("assigneeMembershipId") || t.assigneeMembershipId === query.get("assigneeMembershipId"))
      .map((t) => todoView(state, t)),
  );

  api.scoped("DELETE", "/v1/todos/{todoId}", "deleteTodo", ({ organization, request }) => {
    const todo = todoIn(organization.id, request.params.todoId);
    state.world.todos = state.world.todos.filter((t) => t !== todo);
  });

  api.scoped("POST", "/v1/todos/{todoId}/claim", "claimTodo", ({ organization, membership, request }) => {
    todoIn(organization.id, request.params.todoId).assigneeMembershipId = membership.id;
  });

  api.scoped("POST", "/v1/suggestions/decide-batch", "decideSuggestionsBatch", ({ body, organization, membership }) => {
    const { suggestionIds, decision } = objectBody(body);
    const parsed = SuggestionDecision.safeParse(decision);
    if (!Array.isArray(suggestionIds) || !suggestionIds.every(isUuid) || !parsed.success) throw invalid("suggestionIds and a decision are required");
    const next = decisions[parsed.data];
    for (const suggestion of state.world.suggestions) {
      if (suggestion.organizationId !== organization.id || !suggestionIds.includes(suggestion.id)) continue;
      if (next === "ACCEPTED" && suggestion.state === "PROPOSED") carryOut(state, suggestion, membership, null);
      if (next) suggestion.state = next;
      else suggestion.snoozeUntil = new Date(state.now() + 86_400_000).toISOString();
    }
    state.bumpDigest(organization.id);
  });
}
