import { randomUUID } from "node:crypto";

import type { TodoRecord } from "../state/records.js";
import { invalid, isUuid, notFound, objectBody, type ApiRoutes } from "./define.js";
import { referenceView, suggestionView, todoView } from "./views.js";

// Work: my to-dos in their buckets, to-do writes, the suggestion queue and its decisions, references.

const todoStatuses = new Set(["TODO", "IN_PROGRESS", "WAITING", "DONE", "CANCELLED"]);
const decisions: Record<string, "ACCEPTED" | "REJECTED" | "DISMISSED" | null> = { ACCEPT: "ACCEPTED", REJECT: "REJECTED", DISMISS: "DISMISSED", SNOOZE: null };

export function workRoutes(api: ApiRoutes): void {
  const { state } = api.deps;
  const dayOf = (ms: number) => new Date(ms).toISOString().slice(0, 10);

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

  api.scoped("POST", "/v1/todos", "createTodo", ({ body, organization }) => {
    const request = objectBody(body);
    if (typeof request.title !== "string" || request.title.length < 1 || request.title.length > 500) throw invalid("title must be 1 to 500 characters");
    const optionalId = (name: string) => {
      const value = request[name] ?? null;
      if (value !== null && !isUuid(value)) throw invalid(`${name} must be an identifier`);
      return value as string | null;
    };
    const todo: TodoRecord = {
      id: randomUUID(), organizationId: organization.id, title: request.title, detail: typeof request.detail === "string" ? request.detail : null, status: "TODO",
      referenceId: optionalId("referenceId"), mailboxId: optionalId("mailboxId"), sourceEmailId: optionalId("sourceEmailId"), assigneeMembershipId: optionalId("assigneeMembershipId"),
      createdByKind: "USER", dueAt: typeof request.dueAt === "string" ? request.dueAt : null, followUpAt: null, snoozedUntil: null, waitingOn: null,
      waitingContactId: null, waitingNote: null, completedAt: null, cancelledAt: null, createdAt: state.nowIso(),
    };
    state.world.todos.push(todo);
    return { id: todo.id };
  });

  api.scoped("PATCH", "/v1/todos/{todoId}", "updateTodo", ({ body, organization, request }) => {
    const todo = state.world.todos.find((t) => t.id === request.params.todoId && t.organizationId === organization.id);
    if (!todo) throw notFound("That to-do");
    const changes = objectBody(body);
    if (changes.status !== undefined && !todoStatuses.has(String(changes.status))) throw invalid("unknown status");
    const fields = ["title", "detail", "status", "assigneeMembershipId", "referenceId", "dueAt", "followUpAt", "snoozedUntil", "waitingOn", "waitingContactId", "waitingNote"] as const;
    for (const field of fields) if (field in changes) Object.assign(todo, { [field]: changes[field] });
    if (changes.status === "DONE") todo.completedAt = state.nowIso();
    if (changes.status === "CANCELLED") todo.cancelledAt = state.nowIso();
    return { id: todo.id };
  });

  api.scoped("GET", "/v1/suggestions", "suggestions", (call) => {
    const limit = Math.min(Number(call.query.get("limit") ?? 50) || 50, 200);
    const readable = new Set(state.readableMailboxes(call.membership).map((mb) => mb.id));
    const now = state.now();
    return state.world.suggestions
      .filter((s) => s.organizationId === call.organization.id && s.state === "PROPOSED" && (!s.mailboxId || readable.has(s.mailboxId)) && !(s.snoozeUntil && Date.parse(s.snoozeUntil) > now))
      .sort((a, b) => b.createdAt.localeCompare(a.createdAt))
      .slice(0, limit)
      .map((s) => suggestionView(state, s));
  });

  api.scoped("POST", "/v1/suggestions/{suggestionId}/decide", "decideSuggestion", ({ body, organization, request }) => {
    const suggestion = state.world.suggestions.find((s) => s.id === request.params.suggestionId && s.organizationId === organization.id);
    if (!suggestion) throw notFound("That suggestion");
    const { decision, snoozeUntil } = objectBody(body);
    if (typeof decision !== "string" || !(decision in decisions)) throw invalid("decision must be ACCEPT, REJECT, DISMISS or SNOOZE");
    const next = decisions[decision];
    if (next) suggestion.state = next;
    else suggestion.snoozeUntil = typeof snoozeUntil === "string" ? snoozeUntil : new Date(state.now() + 86_400_000).toISOString();
    state.bumpDigest(organization.id);
    return next === "ACCEPTED" && suggestion.referenceId ? { referenceId: suggestion.referenceId } : {};
  });

  api.scoped("GET", "/v1/references", "references", ({ organization, query }) => {
    const search = query.get("search")?.toLowerCase();
    const wantState = query.get("state");
    const waiting = query.get("waiting");
    return state.world.references
      .filter((r) => r.organizationId === organization.id)
      .map((r) => referenceView(state, r))
      .filter((r) => !wantState || r.state === wantState)
      .filter((r) => waiting === null || String(r.waiting) === waiting)
      .filter((r) => !search || `${r.title} ${r.code ?? ""}`.toLowerCase().includes(search))
      .sort((a, b) => b.lastActivityAt.localeCompare(a.lastActivityAt));
  });
}
