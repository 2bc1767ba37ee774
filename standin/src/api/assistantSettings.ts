import { randomUUID } from "node:crypto";

import { OpenSupportSessionRequest, RaiseSupportTicketRequest, RequestAllowanceRequest, UpdateAiPolicyRequest } from "@zarim/frontend/contract";
import { z } from "zod";

import { Refusal } from "../http/route.js";
import { verifyPassword } from "../state/passwords.js";
import { booksOf, byId, members, requireAdmin, requireCapability } from "./access.js";
import { bodyOf, invalid, type ApiRoutes, type ScopedCall } from "./define.js";
import { memberName } from "./views.js";
import { aiAllowance } from "./workspace.js";

// The AI side of the settings: allowances and requests for more, usage and quality figures, the
// workspace's AI policy; and support: tickets, and the sessions that let support staff look in.

const usdPerCredit = 0.004;

export function assistantSettingsRoutes(api: ApiRoutes): void {
  const { state } = api.deps;
  const sessionOf = (call: ScopedCall) => byId(booksOf(state, call).supportSessions, call.request.params.sessionId, "That support session");

  api.scoped("GET", "/v1/ai/allowance", "allowance", (call) => {
    const pending = booksOf(state, call).allowanceRequests.find((r) => r.membershipId === call.membership.id && r.state === "PENDING");
    return { ...aiAllowance(state, call.membership), pendingRequestCredits: pending?.requestedCredits ?? null };
  });

  api.scoped("POST", "/v1/ai/allowance-requests", "requestAllowance", (call) => {
    const { credits, reason } = bodyOf(RequestAllowanceRequest, call.body);
    const requests = booksOf(state, call).allowanceRequests;
    if (requests.some((r) => r.membershipId === call.membership.id && r.state === "PENDING")) throw new Refusal(409, "REQUEST_OPEN", "You have asked for more already");
    const id = randomUUID();
    requests.push({ id, membershipId: call.membership.id, requestedCredits: credits, reason: reason ?? null, state: "PENDING" });
    return { id };
  });

  api.scoped("GET", "/v1/ai/allowance-requests", "allowanceRequests", (call) => {
    requireCapability(call, "ai.change_caps");
    return booksOf(state, call)
      .allowanceRequests.filter((r) => r.state === "PENDING")
      .map((r) => ({ id: r.id, membershipId: r.membershipId, displayName: memberName(state, r.membershipId) ?? "", requestedCredits: r.requestedCredits, reason: r.reason }));
  });

  api.scoped("POST", "/v1/ai/allowance-requests/{requestId}/decide", "decideAllowanceRequest", (call) => {
    requireCapability(call, "ai.change_caps");
    const request = byId(booksOf(state, call).allowanceRequests.filter((r) => r.state === "PENDING"), call.request.params.requestId, "That request");
    const { approve, credits } = bodyOf(z.object({ approve: z.boolean(), credits: z.int().min(1).max(100_000).nullish() }), call.body);
    request.state = approve ? "APPROVED" : "DECLINED";
    const membership = members(state, call).find((m) => m.id === request.membershipId);
    if (approve && membership) membership.creditLimit += credits ?? request.requestedCredits;
  });

  api.scoped("GET", "/v1/ai/allowance/organization", "organizationAllowance", (call) => {
    requireCapability(call, "ai.change_caps");
    const people = members(state, call);
    const creditLimit = people.reduce((sum, m) => sum + m.creditLimit, 0);
    const creditsUsed = people.reduce((sum, m) => sum + m.creditsUsed, 0);
    return {
      creditLimit, creditsUsed, percentUsed: creditLimit ? Math.round((creditsUsed / creditLimit) * 100) : 0, periodEnd: aiAllowance(state, call.membership).periodEnd,
      seatsUsingAi: people.filter((m) => m.creditsUsed > 0).length, seatsWithAllowance: people.filter((m) => m.creditLimit > 0).length,
      members: people.map((m) => {
        const { creditLimit: limit, creditsUsed: used, percentUsed } = aiAllowance(state, m);
        return { membershipId: m.id, displayName: memberName(state, m.id) ?? "", role: m.role, creditLimit: limit, creditsUsed: used, percentUsed };
      }),
    };
  });

  api.scoped("GET", "/v1/ai/usage", "aiUsage", (call) => {
    requireCapability(call, "ai.view_cost");
    const credits = members(state, call).reduce((sum, m) => sum + m.creditsUsed, 0);
    const shares = [["summaries", 0.35], ["todo_detection", 0.25], ["reference_detection", 0.2], ["ask", 0.15], ["drafting", 0.05]] as const;
    const byAction = shares.map(([action, share]) => {
      const spent = Math.round(credits * share);
      return { action, calls: Math.round(spent / 2), cacheHits: Math.round(spent / 10), credits: spent, costUsd: Math.round(spent * usdPerCredit * 100) / 100 };
    });
    return { totalCredits: credits, totalCostUsd: Math.round(credits * usdPerCredit * 100) / 100, totals: { credits, costUsd: Math.round(credits * usdPerCredit * 100) / 100 }, byAction };
  });

  api.scoped("GET", "/v1/ai/quality", "aiQuality", (call) => {
    const suggestions = state.world.suggestions.filter((s) => s.organizationId === call.organization.id);
    const kinds = [...new Set(suggestions.map((s) => s.kind))];
    return {
      byKind: kinds.map((kind) => {
        const shown = suggestions.filter((s) => s.kind === kind);
        const accepted = shown.filter((s) => s.state === "ACCEPTED").length;
        return { kind, shown: shown.length, accepted, acceptanceRate: shown.length ? accepted / shown.length : 0, blindAcceptRate: 0 };
      }),
    };
  });

  api.scoped("GET", "/v1/ai/policy", "aiPolicy", (call) => ({ ...booksOf(state, call).aiPolicy }));

  api.scoped("PATCH", "/v1/ai/policy", "updateAiPolicy", (call) => {
    requireCapability(call, "ai.change_caps");
    const changes = bodyOf(UpdateAiPolicyRequest, call.body);
    const policy = booksOf(state, call).aiPolicy;
    Object.assign(policy, Object.fromEntries(Object.entries(changes).filter(([, value]) => value !== undefined)));
    return { ...policy };
  });

  api.scoped("GET", "/v1/support/tickets", "supportTickets", (call) => booksOf(state, call).supportTickets.map(({ id, subject, state: ticketState, reply }) => ({ id, subject, state: ticketState, reply })));

  api.scoped("POST", "/v1/support/tickets", "raiseSupportTicket", (call) => {
    const request = bodyOf(RaiseSupportTicketRequest, call.body);
    if (request.subject.trim().length < 3 || request.body.trim().length < 10) throw invalid("A ticket needs a subject of 3 characters and a description of 10");
    const id = randomUUID();
    booksOf(state, call).supportTickets.unshift({ id, subject: request.subject.trim(), state: "OPEN", reply: null, kind: request.kind, body: request.body });
    return { id };
  });

  api.scoped("GET", "/v1/support/sessions", "supportSessions", (call) => {
    requireAdmin(call);
    return booksOf(state, call).supportSessions;
  });

  // Support staff sign in with their own login; the password is checked and never kept.
  api.scoped("POST", "/v1/support/sessions", "openSupportSession", (call) => {
    requireCapability(call, "members.manage");
    const request = bodyOf(OpenSupportSessionRequest, call.body);
    const operator = state.world.users.find((u) => u.username === request.username);
    if (!operator || !verifyPassword(request.password, operator.passwordHash)) throw new Refusal(401, "SUPPORT_LOGIN_INVALID", "That support login was not accepted");
    const now = state.now();
    const id = randomUUID();
    booksOf(state, call).supportSessions.unshift({
      id, displayName: "Support", operator: operator.displayName, reason: request.reason, startedAt: new Date(now).toISOString(), expiresAt: new Date(now + request.minutes * 60_000).toISOString(), endedAt: null,
    });
    return { id };
  });

  api.scoped("DELETE", "/v1/support/sessions/{sessionId}", "endSupportSession", (call) => {
    requireCapability(call, "members.manage");
    const session = sessionOf(call);
    if (session.endedAt) throw new Refusal(409, "SESSION_ENDED", "That session has ended already");
    session.endedAt = state.nowIso();
  });

  api.scoped("GET", "/v1/support/sessions/{sessionId}/diagnostics", "supportDiagnostics", (call) => {
    requireAdmin(call);
    sessionOf(call);
    return {
      workspace: { name: call.organization.name, status: call.organization.status },
      mailboxes: state.world.mailboxes
        .filter((mb) => mb.organizationId === call.organization.id)
        .map((mb) => ({
          address: mb.address, provider: mb.provider, state: mb.state, lastSuccessAt: mb.sync.lastSuccessAt, indexedCount: mb.sync.indexedCount, errorClass: mb.sync.errorClass,
          consecutiveFailures: mb.sync.errorClass === "NONE" ? 0 : 3, errorDetail: mb.sync.errorDetail, nextAttemptAt: mb.sync.errorClass === "NONE" ? null : new Date(state.now() + 15 * 60_000).toISOString(),
        })),
    };
  });
}
