import { z } from "zod";
import * as C from "../../contract/index.js";
import { op } from "../operation.js";

type Id = string;

const RULES = ["rules"];
const SIGNATURES = ["signatures"];

export const ruleOperations = {
  rules: op<(mailboxId?: Id) => Promise<C.Rule[]>>({ method: "GET", path: "/v1/rules", query: { param: "mailboxId" }, answer: z.array(C.Rule) }),
  createRule: op<(rule: C.SaveRuleRequest) => Promise<{ id: Id }>>({
    method: "POST",
    path: "/v1/rules",
    bodyRecord: true,
    invalidates: RULES,
  }),
  updateRule: op<(ruleId: Id, rule: C.SaveRuleRequest) => Promise<{ id: Id }>>({
    method: "PUT",
    path: "/v1/rules/{ruleId}",
    bodyRecord: true,
    invalidates: RULES,
  }),
  setRuleEnabled: op<(ruleId: Id, enabled: boolean) => Promise<unknown>>({
    method: "POST",
    path: "/v1/rules/{ruleId}/enabled",
    body: ["enabled"],
    invalidates: RULES,
  }),
  reorderRules: op<(ruleIds: Id[]) => Promise<unknown>>({
    method: "POST",
    path: "/v1/rules/reorder",
    body: ["ruleIds"],
    invalidates: RULES,
  }),
  deleteRule: op<(ruleId: Id) => Promise<unknown>>({ method: "DELETE", path: "/v1/rules/{ruleId}", invalidates: RULES }),
  testRule: op<(ruleId: Id, days: number) => Promise<C.RuleTestResult>>({
    method: "POST",
    path: "/v1/rules/{ruleId}/test",
    body: ["days"],
    readOnly: true,
    answer: C.RuleTestResult,
  }),
  ruleRuns: op<(query?: { ruleId?: Id; state?: string }) => Promise<C.RuleRun[]>>({
    method: "GET",
    path: "/v1/rules/runs",
    query: { rule: "D", fields: ["ruleId", "state"] },
    answer: z.array(C.RuleRun),
  }),
  decideRuleRun: op<(runId: Id, approve: boolean) => Promise<unknown>>({
    method: "POST",
    path: "/v1/rules/runs/{runId}",
    body: ["approve"],
    invalidates: RULES,
  }),
};

export const signatureOperations = {
  signatures: op<() => Promise<{ signatures: C.Signature[]; variables: unknown[] }>>({ method: "GET", path: "/v1/signatures", answer: C.SignatureList }),
  saveSignature: op<(signature: C.SaveSignatureRequest) => Promise<unknown>>({
    method: "POST",
    path: "/v1/signatures",
    bodyRecord: true,
    invalidates: SIGNATURES,
  }),
  deleteSignature: op<(signatureId: Id) => Promise<unknown>>({
    method: "DELETE",
    path: "/v1/signatures/{signatureId}",
    invalidates: SIGNATURES,
  }),
  personalSignatureLine: op<() => Promise<{ personalLine: string | null }>>({
    method: "GET",
    path: "/v1/signatures/personal-line",
    answer: C.PersonalSignatureLine,
  }),
  setPersonalSignatureLine: op<(personalLine: string | null) => Promise<unknown>>({
    method: "PUT",
    path: "/v1/signatures/personal-line",
    body: ["personalLine"],
  }),
  resolveSignature: op<(mailboxId?: Id | null, reply?: boolean) => Promise<Record<string, unknown>>>({
    method: "GET",
    path: "/v1/signatures/resolve",
    build: (mailboxId?: Id | null, reply?: boolean) => {
      const pairs = [mailboxId ? `mailboxId=${encodeURIComponent(mailboxId)}` : "", reply ? "reply=true" : ""].filter(Boolean);
      return { path: `/v1/signatures/resolve${pairs.length ? `?${pairs.join("&")}` : ""}` };
    },
    answer: C.ResolvedSignature,
  }),
};

export const notificationOperations = {
  notificationPreferences: op<() => Promise<C.NotificationPreferences>>({
    method: "GET",
    path: "/v1/notifications/preferences",
    cache: "notifications:prefs",
    answer: C.NotificationPreferences,
  }),
  setNotificationPreferences: op<(changes: Partial<C.NotificationPreferences>) => Promise<unknown>>({
    method: "PUT",
    path: "/v1/notifications/preferences",
    bodyRecord: true,
    invalidates: ["notifications"],
  }),
  setMailboxNotifications: op<(mailboxId: Id, osEnabled: boolean) => Promise<unknown>>({
    method: "PUT",
    path: "/v1/notifications/preferences/mailboxes/{mailboxId}",
    body: ["osEnabled"],
    invalidates: ["notifications"],
  }),
  setSyncFailureEmail: op<(minutes: number | null) => Promise<unknown>>({
    method: "PUT",
    path: "/v1/notifications/sync-failure-email",
    body: ["minutes"],
    invalidates: ["notifications"],
  }),
  notificationInbox: op<(unreadOnly?: boolean) => Promise<C.Notification[]>>({
    method: "GET",
    path: "/v1/notifications",
    query: { flag: "unread" },
    answer: z.array(C.Notification),
  }),
  markNotificationsRead: op<(ids?: Id[] | null) => Promise<unknown>>({
    method: "POST",
    path: "/v1/notifications/read",
    body: ["ids"],
    defaults: { ids: null },
  }),
  markNotificationsDelivered: op<(ids: Id[]) => Promise<unknown>>({
    method: "POST",
    path: "/v1/notifications/delivered",
    body: ["ids"],
  }),
};

export const aiOperations = {
  allowance: op<() => Promise<C.AiAllowance>>({ method: "GET", path: "/v1/ai/allowance", cache: "ai:allowance", answer: C.AiAllowance }),
  requestAllowance: op<(credits: number, reason?: string | null) => Promise<unknown>>({
    method: "POST",
    path: "/v1/ai/allowance-requests",
    body: ["credits", "reason"],
  }),
  allowanceRequests: op<() => Promise<C.AllowanceRequest[]>>({ method: "GET", path: "/v1/ai/allowance-requests", answer: z.array(C.AllowanceRequest) }),
  decideAllowanceRequest: op<(requestId: Id, approve: boolean, credits?: number | null) => Promise<unknown>>({
    method: "POST",
    path: "/v1/ai/allowance-requests/{requestId}/decide",
    body: ["approve", "credits"],
    invalidates: ["ai"],
  }),
  organizationAllowance: op<() => Promise<C.OrganizationAllowance>>({
    method: "GET",
    path: "/v1/ai/allowance/organization",
    cache: "ai:allowance:org",
    answer: C.OrganizationAllowance,
  }),
  aiUsage: op<() => Promise<C.AiUsage>>({ method: "GET", path: "/v1/ai/usage", cache: "ai:usage", answer: C.AiUsage }),
  aiQuality: op<() => Promise<C.AiQuality>>({ method: "GET", path: "/v1/ai/quality", answer: C.AiQuality }),
  aiPolicy: op<() => Promise<C.AiPolicy>>({ method: "GET", path: "/v1/ai/policy", cache: "ai:policy", answer: C.AiPolicy }),
  /** The policy as the server holds it now, past the kept copy: the read before a write of the whole policy. */
  currentAiPolicy: op<() => Promise<C.AiPolicy>>({ method: "GET", path: "/v1/ai/policy", answer: C.AiPolicy }),
  // The policy page reads the policy again after saving it.
  updateAiPolicy: op<(changes: Partial<C.AiPolicy>) => Promise<unknown>>({
    method: "PATCH",
    path: "/v1/ai/policy",
    bodyRecord: true,
    invalidates: ["ai:policy"],
  }),
};

export const supportOperations = {
  supportTickets: op<() => Promise<C.SupportTicket[]>>({ method: "GET", path: "/v1/support/tickets", answer: z.array(C.SupportTicket) }),
  raiseSupportTicket: op<
    (ticket: { kind: C.SupportTicketKind; subject: string; body: string; clientVersion: string; platform: string }) => Promise<unknown>
  >({ method: "POST", path: "/v1/support/tickets", bodyRecord: true }),
  supportSessions: op<() => Promise<C.SupportSession[]>>({ method: "GET", path: "/v1/support/sessions", answer: z.array(C.SupportSession) }),
  openSupportSession: op<
    (body: { username: string; password: string; reason: string; minutes: 30 | 60 | 120 }) => Promise<unknown>
  >({ method: "POST", path: "/v1/support/sessions", bodyRecord: true }),
  endSupportSession: op<(sessionId: Id) => Promise<unknown>>({
    method: "DELETE",
    path: "/v1/support/sessions/{sessionId}",
  }),
  supportDiagnostics: op<(sessionId: Id) => Promise<C.SupportDiagnostics>>({
    method: "GET",
    path: "/v1/support/sessions/{sessionId}/diagnostics",
    answer: C.SupportDiagnostics,
  }),
};
