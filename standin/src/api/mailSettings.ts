import { randomUUID } from "node:crypto";

import { SaveRuleRequest, SaveSignatureRequest, SetNotificationPreferencesRequest, SyncFailureEmailRequest, type RuleAction } from "@zarim/frontend/contract";
import { omit } from "@zarim/frontend/contract/fixtures";
import { z } from "zod";

import { Refusal } from "../http/route.js";
import type { Books } from "../state/books.js";
import type { MessageRecord } from "../state/records.js";
import type { StandinState } from "../state/store.js";
import { booksOf, byId, removeById, requireAdmin, requireCapability } from "./access.js";
import { bodyOf, invalid, notFound, type ApiRoutes, type ScopedCall } from "./define.js";
import { memberName } from "./views.js";

// Mail rules with their trial runs and review, signatures and the personal line, and each
// member's notification preferences and inbox.

const signatureVariables = ["name", "title", "company", "email", "phone", "personalLine"];
const notificationKinds = [
  ["new_mail", "New mail", "os"], ["request_received", "Requests from colleagues", "os"], ["chat_mention", "Chat mentions", "os"], ["event_soon", "Meetings about to start", "os"],
  ["todo_due", "To-dos due", "digest"], ["sync_failure", "Mailbox sync failures", "in_app"], ["payment_approval", "Payments to approve", "in_app"],
] as const;

export function defaultPreferences(state: StandinState, call: ScopedCall) {
  return {
    kinds: notificationKinds.map(([kind, label, channel]) => ({ kind, label, channel, configurable: kind !== "sync_failure" })),
    newMailOs: true, requestReceivedOs: true, chatMentionOs: true, eventSoonOs: true, todoDueDigest: true, quietFrom: null, quietTo: null,
    perMailbox: state.readableMailboxes(call.membership).map((mb) => ({ mailboxId: mb.id, osEnabled: mb.kind === "PERSONAL" })), syncFailureEmailMinutes: 60,
  };
}

function matches(message: MessageRecord, conditions: z.output<typeof SaveRuleRequest>["conditions"]) {
  const fields = conditions.fields ?? ["subject", "body"];
  const text: Record<string, string> = { subject: message.subject, body: message.bodyText ?? "", sender: `${message.fromName ?? ""} ${message.fromAddress ?? ""}`, recipient: message.toAddresses.join(" "), attachment: "", mailbox: message.mailboxId };
  const hits = conditions.keywords.flatMap((keyword) => fields.filter((field) => (text[field] ?? "").toLowerCase().includes(keyword.toLowerCase())).map((field) => ({ keyword, field, excerpt: (text[field] ?? "").slice(0, 120) })));
  const found = new Set(hits.map((h) => h.keyword));
  return (conditions.requireAll ? conditions.keywords.every((k) => found.has(k)) : found.size > 0) && conditions.keywords.length > 0 ? hits : [];
}

function describe(action: z.output<typeof RuleAction>): string {
  if (action.type === "tag") return `Tag as ${action.labels.join(", ")}`;
  if (action.type === "todo") return `Create the to-do "${action.title}"`;
  return `Start the checklist "${action.name}"`;
}

export function mailSettingsRoutes(api: ApiRoutes): void {
  const { state } = api.deps;
  const ruleOf = (call: ScopedCall) => byId(booksOf(state, call).rules, call.request.params.ruleId, "That rule");
  const checkMailbox = (call: ScopedCall, mailboxId: string | null) => {
    if (mailboxId && !state.readableMailboxes(call.membership).some((mb) => mb.id === mailboxId)) throw notFound("That mailbox");
  };
  // Members may propose rules; switching one on takes rules.activate, and so does changing,
  // switching off or removing one that is on, which changes what the workspace's mail gets.
  const checkEnabling = (call: ScopedCall, enabled: boolean) => (enabled ? requireCapability(call, "rules.activate") : requireCapability(call, "rules.propose"));
  const ruleView = (books: Books, rule: Books["rules"][number]) => {
    const runs = books.ruleRuns.filter((r) => r.ruleId === rule.id);
    return { ...omit(rule, "position"), applied: runs.filter((r) => r.state === "APPLIED").length, inReview: runs.filter((r) => r.state === "REVIEW").length, failed: runs.filter((r) => r.state === "FAILED").length };
  };
  const preferencesOf = (call: ScopedCall) => {
    const all = booksOf(state, call).notificationPreferences;
    const known = all.get(call.membership.id) ?? defaultPreferences(state, call);
    all.set(call.membership.id, known);
    return known;
  };
  const myNotifications = (call: ScopedCall) => booksOf(state, call).notifications.filter((n) => n.membershipId === call.membership.id);

  api.scoped("GET", "/v1/rules{?mailboxId}", "rules", (call) => {
    const books = booksOf(state, call);
    const mailboxId = call.query.get("mailboxId");
    return books.rules.filter((r) => !mailboxId || r.mailboxId === mailboxId || r.mailboxId === null).sort((a, b) => a.position - b.position).map((r) => ruleView(books, r));
  });

  api.scoped("POST", "/v1/rules", "createRule", (call) => {
    const request = bodyOf(SaveRuleRequest, call.body);
    checkEnabling(call, request.enabled);
    checkMailbox(call, request.mailboxId);
    const books = booksOf(state, call);
    const id = randomUUID();
    books.rules.push({ id, ...request, version: 1, summary: request.actions.map(describe), applied: 0, inReview: 0, failed: 0, position: books.rules.length });
    return { id };
  });

  api.scoped("PUT", "/v1/rules/{ruleId}", "updateRule", (call) => {
    const rule = ruleOf(call);
    const request = bodyOf(SaveRuleRequest, call.body);
    checkEnabling(call, request.enabled || rule.enabled);
    checkMailbox(call, request.mailboxId);
    Object.assign(rule, request, { version: rule.version + 1, summary: request.actions.map(describe) });
    return { id: rule.id };
  });

  api.scoped("POST", "/v1/rules/{ruleId}/enabled", "setRuleEnabled", (call) => {
    const rule = ruleOf(call);
    const { enabled } = bodyOf(z.object({ enabled: z.boolean() }), call.body);
    checkEnabling(call, enabled || rule.enabled);
    rule.enabled = enabled;
  });

  api.scoped("POST", "/v1/rules/reorder", "reorderRules", (call) => {
    const { ruleIds } = bodyOf(z.object({ ruleIds: z.array(z.guid()) }), call.body);
    const rules = booksOf(state, call).rules;
    if (ruleIds.length !== rules.length || rules.some((r) => !ruleIds.includes(r.id))) throw invalid("Name every rule once, in the new order");
    // The order of the rules that are on is the order the workspace's mail meets them in.
    const enabledOrder = (order: (rule: Books["rules"][number]) => number) => rules.filter((r) => r.enabled).sort((a, b) => order(a) - order(b)).map((r) => r.id).join();
    checkEnabling(call, enabledOrder((r) => r.position) !== enabledOrder((r) => ruleIds.indexOf(r.id)));
    for (const rule of rules) rule.position = ruleIds.indexOf(rule.id);
  });

  api.scoped("DELETE", "/v1/rules/{ruleId}", "deleteRule", (call) => {
    const books = booksOf(state, call);
    checkEnabling(call, ruleOf(call).enabled);
    const rule = removeById(books.rules, call.request.params.ruleId, "That rule");
    books.ruleRuns = books.ruleRuns.filter((r) => r.ruleId !== rule.id);
  });

  api.scoped("POST", "/v1/rules/{ruleId}/test", "testRule", (call) => {
    const rule = ruleOf(call);
    const { days } = bodyOf(z.object({ days: z.int().min(1).max(365) }), call.body);
    const since = new Date(state.now() - days * 86_400_000).toISOString();
    const readable = new Set(state.readableMailboxes(call.membership).map((mb) => mb.id));
    const scanned = state.world.messages.filter((m) => readable.has(m.mailboxId) && m.sentAt >= since && (!rule.mailboxId || m.mailboxId === rule.mailboxId));
    const hits = scanned.flatMap((m) => {
      const evidence = matches(m, rule.conditions);
      return evidence.length ? [{ emailId: m.id, subject: m.subject, from: m.fromName ?? m.fromAddress, evidence, wouldDo: rule.actions.map(describe) }] : [];
    });
    return { ruleId: rule.id, windowDays: days, scanned: scanned.length, matched: hits.length, hits: hits.slice(0, 50) };
  });

  api.scoped("GET", "/v1/rules/runs{?ruleId,state}", "ruleRuns", (call) => {
    const books = booksOf(state, call);
    return books.ruleRuns
      .filter((r) => (!call.query.get("ruleId") || r.ruleId === call.query.get("ruleId")) && (!call.query.get("state") || r.state === call.query.get("state")))
      .map(({ ruleId, ...run }) => {
        const rule = books.rules.find((r) => r.id === ruleId);
        return { ...run, ruleName: rule?.name ?? "", ruleVersion: rule?.version ?? 1 };
      });
  });

  api.scoped("POST", "/v1/rules/runs/{runId}", "decideRuleRun", (call) => {
    requireCapability(call, "rules.activate");
    const run = byId(booksOf(state, call).ruleRuns, call.request.params.runId, "That rule run");
    if (run.state !== "REVIEW") throw new Refusal(409, "RUN_DECIDED", "That run is decided already");
    const { approve } = bodyOf(z.object({ approve: z.boolean() }), call.body);
    if (approve) run.state = "APPLIED";
    else booksOf(state, call).ruleRuns = booksOf(state, call).ruleRuns.filter((r) => r !== run);
  });

  api.scoped("GET", "/v1/signatures", "signatures", (call) => ({ signatures: booksOf(state, call).signatures, variables: signatureVariables }));

  api.scoped("POST", "/v1/signatures", "saveSignature", (call) => {
    requireAdmin(call);
    const { id, ...request } = bodyOf(SaveSignatureRequest, call.body);
    const mailbox = request.mailboxId ? byId(state.world.mailboxes.filter((mb) => mb.organizationId === call.organization.id), request.mailboxId, "That mailbox") : null;
    const books = booksOf(state, call);
    const fields = { ...request, legalDisclaimer: request.legalDisclaimer?.trim() || null, mailboxAddress: mailbox?.address ?? null };
    const signature = id ? Object.assign(byId(books.signatures, id, "That signature"), fields) : { id: randomUUID(), ...fields };
    if (!id) books.signatures.push(signature);
    // One default per mailbox and use.
    if (signature.isDefault) for (const other of books.signatures) if (other !== signature && other.mailboxId === signature.mailboxId && other.useFor === signature.useFor) other.isDefault = false;
    return { id: signature.id };
  });

  api.scoped("DELETE", "/v1/signatures/{signatureId}", "deleteSignature", (call) => {
    requireAdmin(call);
    removeById(booksOf(state, call).signatures, call.request.params.signatureId, "That signature");
  });

  api.scoped("GET", "/v1/signatures/personal-line", "personalSignatureLine", (call) => ({ personalLine: booksOf(state, call).personalLines.get(call.membership.id) ?? null }));

  api.scoped("PUT", "/v1/signatures/personal-line", "setPersonalSignatureLine", (call) => {
    const { personalLine } = bodyOf(z.object({ personalLine: z.string().max(200).nullable() }), call.body);
    booksOf(state, call).personalLines.set(call.membership.id, personalLine?.trim() || null);
  });

  api.scoped("GET", "/v1/signatures/resolve{?mailboxId,reply}", "resolveSignature", (call) => {
    const mailboxId = call.query.get("mailboxId");
    checkMailbox(call, mailboxId);
    const use = call.query.get("reply") === "true" ? "reply" : "new";
    const books = booksOf(state, call);
    const fits = books.signatures.filter((s) => (s.useFor === "both" || s.useFor === use) && (s.mailboxId === mailboxId || s.mailboxId === null));
    const signature = fits.find((s) => s.mailboxId === mailboxId && s.isDefault) ?? fits.find((s) => s.isDefault) ?? fits[0];
    if (!signature) return { signatureId: null, html: null };
    const personalLine = signature.allowPersonalLine ? (books.personalLines.get(call.membership.id) ?? "") : "";
    const values: Record<string, string> = { name: memberName(state, call.membership.id) ?? "", title: call.membership.title ?? "", company: call.organization.name, email: state.world.mailboxes.find((mb) => mb.id === mailboxId)?.address ?? "", phone: "", personalLine };
    const escape = (text: string) => text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;").replace(/"/g, "&quot;");
    const html = signature.contentHtml.replace(/\{\{(\w+)\}\}/g, (_whole, name: string) => escape(values[name] ?? ""));
    return { signatureId: signature.id, html: signature.legalDisclaimer ? `${html}<p>${escape(signature.legalDisclaimer)}</p>` : html };
  });

  api.scoped("GET", "/v1/notifications/preferences", "notificationPreferences", (call) => preferencesOf(call));

  api.scoped("PUT", "/v1/notifications/preferences", "setNotificationPreferences", (call) => {
    Object.assign(preferencesOf(call), Object.fromEntries(Object.entries(bodyOf(SetNotificationPreferencesRequest, call.body)).filter(([, value]) => value !== undefined)));
  });

  api.scoped("PUT", "/v1/notifications/preferences/mailboxes/{mailboxId}", "setMailboxNotifications", (call) => {
    const mailboxId = call.request.params.mailboxId ?? "";
    checkMailbox(call, mailboxId);
    const { osEnabled } = bodyOf(z.object({ osEnabled: z.boolean() }), call.body);
    const preferences = preferencesOf(call);
    preferences.perMailbox = [...preferences.perMailbox.filter((p) => p.mailboxId !== mailboxId), { mailboxId, osEnabled }];
  });

  api.scoped("PUT", "/v1/notifications/sync-failure-email", "setSyncFailureEmail", (call) => {
    const { minutes } = bodyOf(SyncFailureEmailRequest, call.body);
    preferencesOf(call).syncFailureEmailMinutes = minutes ?? 0;
  });

  api.scoped("GET", "/v1/notifications{?unread}", "notificationInbox", (call) => {
    const unread = call.query.get("unread") === "true";
    return myNotifications(call)
      .filter((n) => !unread || n.readAt === null)
      .sort((a, b) => b.createdAt.localeCompare(a.createdAt))
      .map(({ membershipId: _m, ...n }) => n);
  });

  api.scoped("POST", "/v1/notifications/read", "markNotificationsRead", (call) => {
    const { ids } = bodyOf(z.object({ ids: z.array(z.guid()).nullable().default(null) }), call.body ?? {});
    for (const notification of myNotifications(call)) if (ids === null || ids.includes(notification.id)) notification.readAt ??= state.nowIso();
    call.membership.unreadNotifications = myNotifications(call).filter((n) => n.readAt === null).length;
    state.bumpDigest(call.organization.id);
  });

  api.scoped("POST", "/v1/notifications/delivered", "markNotificationsDelivered", (call) => {
    const { ids } = bodyOf(z.object({ ids: z.array(z.guid()) }), call.body);
    for (const notification of myNotifications(call)) if (ids.includes(notification.id)) notification.deliveredAt ??= state.nowIso();
  });
}
