import { z } from "zod";
import * as C from "../../contract/index.js";
import { EVERYTHING, op } from "../operation.js";

type Id = string;

/** The answer of `proposeReferenceFromCode`: `title`, `emails` and `confidence` when proposed; `title` and `referenceId` when it exists. */
export interface CodeProposal {
  status: "none" | "proposed" | "exists";
  title?: string;
  /** The number of messages gathered. */
  emails?: number;
  confidence?: number;
  referenceId?: Id;
  [more: string]: unknown;
}

export type TodoQuery = { readonly [field: string]: string | number | boolean | null | undefined };

export const referenceOperations = {
  references: op<(filter?: { state?: C.ReferenceState; waiting?: string; search?: string }) => Promise<C.Reference[]>>({
    method: "GET",
    path: "/v1/references",
    query: { rule: "A" },
    cache: (query) => `references${query}`,
    answer: z.array(C.Reference),
  }),
  reference: op<(referenceId: Id) => Promise<C.ReferenceDetail>>({ method: "GET", path: "/v1/references/{referenceId}", answer: C.ReferenceDetail }),
  referenceEmails: op<(referenceId: Id, page?: { limit?: number; offset?: number }) => Promise<C.ReferenceEmail[]>>({
    method: "GET",
    path: "/v1/references/{referenceId}/emails",
    query: { rule: "A" },
    answer: z.array(C.ReferenceEmail),
  }),
  referenceActivity: op<(referenceId: Id) => Promise<C.ActivityEntry[]>>({
    method: "GET",
    path: "/v1/references/{referenceId}/activity",
    answer: z.array(C.ActivityEntry),
  }),
  createReference: op<(body: C.CreateReferenceRequest) => Promise<{ referenceId: Id }>>({
    method: "POST",
    path: "/v1/references",
    bodyRecord: true,
    invalidates: ["references"],
  }),
  // The list screens show what these writes change.
  updateReference: op<(referenceId: Id, body: C.UpdateReferenceRequest) => Promise<unknown>>({
    method: "PATCH",
    path: "/v1/references/{referenceId}",
    bodyRecord: true,
    invalidates: ["references"],
  }),
  linkEmails: op<(referenceId: Id, emailIds: Id[]) => Promise<unknown>>({
    method: "POST",
    path: "/v1/references/{referenceId}/link",
    body: ["emailIds"],
  }),
  unlinkEmail: op<(referenceId: Id, emailId: Id, reason?: string | null) => Promise<unknown>>({
    method: "POST",
    path: "/v1/references/{referenceId}/unlink",
    body: ["emailId", "reason"],
  }),
  mergeReferences: op<(sourceReferenceId: Id, targetReferenceId: Id) => Promise<{ mergeId: Id }>>({
    method: "POST",
    path: "/v1/references/merge",
    body: ["sourceReferenceId", "targetReferenceId"],
    invalidates: ["references"],
  }),
  undoMerge: op<(mergeId: Id) => Promise<unknown>>({
    method: "POST",
    path: "/v1/references/merges/{mergeId}/undo",
    invalidates: ["references"],
  }),
  splitReference: op<(referenceId: Id, body: C.SplitReferenceRequest) => Promise<{ referenceId: Id }>>({
    method: "POST",
    path: "/v1/references/{referenceId}/split",
    bodyRecord: true,
    defaults: { todoIds: [], fileIds: [] },
    invalidates: ["references"],
  }),
  addExternalId: op<(referenceId: Id, label: string, value: string) => Promise<unknown>>({
    method: "POST",
    path: "/v1/references/{referenceId}/external-ids",
    body: ["label", "value"],
  }),
  proposeReferenceFromCode: op<(code: string) => Promise<CodeProposal>>({
    method: "POST",
    path: "/v1/references/propose-from-code",
    body: ["code"],
    invalidates: [EVERYTHING],
  }),
  refreshReferenceMemory: op<(referenceId: Id) => Promise<{ written: boolean }>>({
    method: "POST",
    path: "/v1/references/{referenceId}/memory",
  }),
  pinReferenceFile: op<(referenceId: Id, attachmentId: Id, pinned: boolean) => Promise<unknown>>({
    method: "PUT",
    path: "/v1/references/{referenceId}/pins/{attachmentId}",
    body: ["pinned"],
  }),
  deleteReference: op<(referenceId: Id) => Promise<unknown>>({
    method: "DELETE",
    path: "/v1/references/{referenceId}",
    invalidates: [EVERYTHING],
  }),
  removeReferenceCode: op<(referenceId: Id, externalId: Id) => Promise<unknown>>({
    method: "DELETE",
    path: "/v1/references/{referenceId}/external-ids/{externalId}",
    invalidates: ["references"],
  }),
  addReferenceCode: op<(referenceId: Id, value: string) => Promise<unknown>>({
    method: "POST",
    path: "/v1/references/{referenceId}/external-ids",
    body: ["value"],
    invalidates: [EVERYTHING],
  }),
  referenceTypes: op<() => Promise<C.ReferenceType[]>>({
    method: "GET",
    path: "/v1/references/types",
    cache: "references:types",
    answer: z.array(C.ReferenceType),
  }),
};

export const todoOperations = {
  todos: op<(filter?: TodoQuery) => Promise<C.Todo[]>>({ method: "GET", path: "/v1/todos", query: { rule: "A" }, answer: z.array(C.Todo) }),
  myWork: op<() => Promise<C.TodoBuckets>>({ method: "GET", path: "/v1/todos/my-work", cache: "todos:my-work", answer: C.TodoBuckets }),
  createTodo: op<(body: C.CreateTodoRequest) => Promise<unknown>>({
    method: "POST",
    path: "/v1/todos",
    bodyRecord: true,
    invalidates: ["todos"],
  }),
  deleteTodo: op<(todoId: Id) => Promise<unknown>>({
    method: "DELETE",
    path: "/v1/todos/{todoId}",
    invalidates: [EVERYTHING],
  }),
  updateTodo: op<(todoId: Id, body: C.UpdateTodoRequest) => Promise<unknown>>({
    method: "PATCH",
    path: "/v1/todos/{todoId}",
    bodyRecord: true,
    invalidates: ["todos"],
  }),
  claimTodo: op<(todoId: Id) => Promise<unknown>>({
    method: "POST",
    path: "/v1/todos/{todoId}/claim",
    invalidates: ["todos"],
  }),
  bulkTodos: op<(todoIds: Id[], action: string) => Promise<unknown>>({
    method: "POST",
    path: "/v1/todos/bulk",
    body: ["todoIds", "action"],
    invalidates: ["todos"],
  }),
};

export const suggestionOperations = {
  suggestions: op<() => Promise<C.Suggestion[]>>({
    method: "GET",
    path: "/v1/suggestions",
    query: { fixed: "limit=200" },
    cache: "suggestions",
    answer: z.array(C.Suggestion),
  }),
  decideSuggestionsBatch: op<(suggestionIds: Id[], decision: C.SuggestionDecision) => Promise<unknown>>({
    method: "POST",
    path: "/v1/suggestions/decide-batch",
    body: ["suggestionIds", "decision"],
    invalidates: [EVERYTHING],
  }),
  suggestionContext: op<(suggestionId: Id) => Promise<C.SuggestionContext>>({
    method: "GET",
    path: "/v1/suggestions/{suggestionId}/context",
    answer: C.SuggestionContext,
  }),
  decideSuggestion: op<
    (
      suggestionId: Id,
      decision: C.SuggestionDecision,
      options?: { latencyMs?: number | null; reason?: string | null; edits?: unknown },
    ) => Promise<{ referenceId?: Id | null }>
  >({
    method: "POST",
    path: "/v1/suggestions/{suggestionId}/decide",
    build: (
      suggestionId: Id,
      decision: C.SuggestionDecision,
      options?: { latencyMs?: number | null; reason?: string | null; edits?: unknown },
    ) => ({
      path: `/v1/suggestions/${encodeURIComponent(suggestionId)}/decide`,
      body: { decision, latencyMs: null, reason: null, edits: null, ...options },
    }),
  }),
};
