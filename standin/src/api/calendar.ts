import { randomUUID } from "node:crypto";

import { ActivitySettingsChange, CalendarQuery, CalendarSource, CreateEventRequest, readCalendarSources, RespondToEventRequest, UpdateEventRequest } from "@zarim/frontend/contract";

import { Refusal } from "../http/route.js";
import type { EventRecord } from "../state/books.js";
import type { StandinState } from "../state/store.js";
import { booksOf, byId, holds, memberOf, members, requireOwner } from "./access.js";
import { bodyOf, invalid, notFound, type ApiRoutes, type ScopedCall } from "./define.js";
import { memberName } from "./views.js";

// The calendar: meetings of the workspace and what else has a date (invitations, to-dos,
// payments, references, absences); and the team-activity settings with the notice to employees.

const defaultNotice = "Your employer can see work figures from the work you already do here: to-dos, references and mail handled. Nothing else is recorded.";

export function eventView(state: StandinState, call: ScopedCall, event: EventRecord) {
  const mine = event.attendees.find((a) => a.membershipId === call.membership.id);
  return { ...event, attendees: event.attendees.map((a) => ({ ...a })), isOrganizer: event.organizerMembershipId === call.membership.id, myResponse: mine?.response ?? null };
}

export function calendarRoutes(api: ApiRoutes): void {
  const { state } = api.deps;
  const canSee = (call: ScopedCall, event: EventRecord) => event.visibility === "ORG" || event.organizerMembershipId === call.membership.id || event.attendees.some((a) => a.membershipId === call.membership.id);
  const eventOf = (call: ScopedCall) => {
    const event = byId(booksOf(state, call).events, call.request.params.eventId, "That meeting");
    if (!canSee(call, event)) throw notFound("That meeting");
    return event;
  };
  const organized = (call: ScopedCall) => {
    const event = eventOf(call);
    if (event.organizerMembershipId !== call.membership.id && call.membership.role === "MEMBER") throw new Refusal(403, "FORBIDDEN", "Only the organiser can change this meeting");
    return event;
  };
  const attendeesOf = (call: ScopedCall, ids: readonly string[], known: EventRecord["attendees"] = []) =>
    [...new Set(ids)].map((id) => known.find((a) => a.membershipId === id) ?? { membershipId: memberOf(state, call, id).id, displayName: memberName(state, id), response: "NEEDS_ACTION" as const, respondedAt: null });

  api.scoped("GET", "/v1/calendar{?from,to,scope,sources}", "calendar", (call) => {
    const query = bodyOf(CalendarQuery, Object.fromEntries(call.query));
    if (query.from > query.to) throw invalid("from must not be after to");
    const sources = new Set<CalendarSource>(query.sources ? readCalendarSources(query.sources) : CalendarSource.options);
    return calendarItems(state, call, query.from, query.to, query.scope, sources, canSee).sort((a, b) => a.startsAt.localeCompare(b.startsAt));
  });

  api.scoped("GET", "/v1/calendar/events/{eventId}", "calendarEvent", (call) => eventView(state, call, eventOf(call)));

  api.scoped("POST", "/v1/calendar/events", "createCalendarEvent", (call) => {
    const request = bodyOf(CreateEventRequest, call.body);
    if (request.endsAt && request.endsAt < request.startsAt) throw invalid("A meeting cannot end before it starts");
    const event: EventRecord = {
      id: randomUUID(), title: request.title, description: request.description ?? null, location: request.location ?? null, startsAt: request.startsAt, endsAt: request.endsAt ?? null,
      allDay: request.allDay, visibility: request.visibility, status: "CONFIRMED", organizerMembershipId: call.membership.id, organizerName: memberName(state, call.membership.id),
      attendees: attendeesOf(call, request.attendeeMembershipIds.filter((id) => id !== call.membership.id)), createdAt: state.nowIso(),
    };
    booksOf(state, call).events.push(event);
    return { id: event.id };
  });

  api.scoped("PATCH", "/v1/calendar/events/{eventId}", "updateCalendarEvent", (call) => {
    const event = organized(call);
    const { attendeeMembershipIds, ...changes } = bodyOf(UpdateEventRequest, call.body);
    const next = { ...event, ...Object.fromEntries(Object.entries(changes).filter(([, value]) => value !== undefined)) };
    if (next.endsAt && next.endsAt < next.startsAt) throw invalid("A meeting cannot end before it starts");
    Object.assign(event, next);
    if (attendeeMembershipIds) event.attendees = attendeesOf(call, attendeeMembershipIds.filter((id) => id !== event.organizerMembershipId), event.attendees);
  });

  api.scoped("POST", "/v1/calendar/events/{eventId}/cancel", "cancelCalendarEvent", (call) => {
    const event = organized(call);
    event.status = "CANCELLED";
    return eventView(state, call, event);
  });

  api.scoped("POST", "/v1/calendar/events/{eventId}/respond", "respondToCalendarEvent", (call) => {
    const event = eventOf(call);
    const { response } = bodyOf(RespondToEventRequest, call.body);
    const attendee = event.attendees.find((a) => a.membershipId === call.membership.id);
    if (!attendee) throw new Refusal(409, "NOT_INVITED", "You are not invited to this meeting");
    if (event.status === "CANCELLED") throw new Refusal(409, "EVENT_CANCELLED", "This meeting was cancelled");
    attendee.response = response;
    attendee.respondedAt = state.nowIso();
    return eventView(state, call, event);
  });

  api.scoped("GET", "/v1/activity/settings", "activitySettings", (call) => ({ ...booksOf(state, call).activity }));

  api.scoped("PUT", "/v1/activity/settings", "updateActivitySettings", (call) => {
    requireOwner(call);
    const { acknowledgeResponsibility, ...changes } = bodyOf(ActivitySettingsChange, call.body);
    const settings = booksOf(state, call).activity;
    if (changes.sessionTelemetryEnabled && !settings.telemetryAcknowledgedAt && !acknowledgeResponsibility) {
      throw new Refusal(409, "ACKNOWLEDGEMENT_REQUIRED", "Confirm that you are responsible for telling your employees first");
    }
    if (acknowledgeResponsibility) settings.telemetryAcknowledgedAt ??= state.nowIso();
    const noticeChanged = changes.noticeText !== undefined && changes.noticeText !== settings.noticeText;
    Object.assign(settings, Object.fromEntries(Object.entries(changes).filter(([, value]) => value !== undefined)));
    if (noticeChanged) {
      settings.noticeVersion += 1;
      booksOf(state, call).noticeAcknowledged.clear();
    }
    return { ...settings };
  });

  api.scoped("GET", "/v1/activity/metrics{?range}", "activityMetrics", (call) => {
    const range = call.query.get("range") ?? "week";
    const days = { day: 1, week: 7, month: 30 }[range];
    if (!days) throw invalid("range is day, week or month");
    const settings = booksOf(state, call).activity;
    const seesOthers = call.membership.role === "OWNER" || holds(call, "team.view_others") || (call.membership.role === "ADMIN" && settings.adminCanViewOthers);
    if (!settings.workMetricsEnabled) return { people: [] };
    const since = new Date(state.now() - days * 86_400_000).toISOString();
    return {
      people: members(state, call)
        .filter((m) => seesOthers || m.id === call.membership.id)
        .map((m) => {
          const todos = state.world.todos.filter((t) => t.organizationId === call.organization.id && t.assigneeMembershipId === m.id);
          const open = todos.filter((t) => t.status !== "DONE" && t.status !== "CANCELLED");
          const references = state.world.references.filter((r) => r.organizationId === call.organization.id && r.ownerMembershipId === m.id);
          return {
            membershipId: m.id, displayName: memberName(state, m.id), role: m.role, todosAssigned: todos.length,
            todosCompleted: todos.filter((t) => t.completedAt !== null && t.completedAt >= since).length,
            todosOverdue: open.filter((t) => t.dueAt !== null && Date.parse(t.dueAt) < state.now()).length,
            todosInProgress: open.filter((t) => t.status === "IN_PROGRESS").length, todosWaiting: open.filter((t) => t.status === "WAITING").length,
            referencesWorked: references.filter((r) => r.state === "ACTIVE").length, referencesCompleted: references.filter((r) => r.state === "CLOSED").length,
            emailsHandled: 0, repliesSent: 0, newEmailsSent: 0, aiActions: 0,
          };
        }),
    };
  });

  api.scoped("GET", "/v1/activity/insights", "activityInsights", (call) => {
    const overdue = state.world.todos.filter((t) => t.organizationId === call.organization.id && t.status !== "DONE" && t.status !== "CANCELLED" && t.dueAt !== null && Date.parse(t.dueAt) < state.now());
    return overdue.length === 0 ? [] : [{ id: randomUUID(), category: "OVERDUE_WORK", headline: `${overdue.length} to-dos are overdue`, detail: "Look at who holds them in the team view." }];
  });

  api.scoped("GET", "/v1/activity/notice", "activityNotice", (call) => {
    const books = booksOf(state, call);
    const settings = books.activity;
    return {
      acknowledged: books.noticeAcknowledged.has(call.membership.id), workMetricsEnabled: settings.workMetricsEnabled, sessionTelemetryEnabled: settings.sessionTelemetryEnabled,
      detailedTimelineEnabled: settings.detailedTimelineEnabled, retentionDays: settings.telemetryRetentionDays, text: settings.noticeText ?? defaultNotice,
    };
  });

  api.scoped("POST", "/v1/activity/notice/acknowledge", "acknowledgeActivityNotice", (call) => {
    booksOf(state, call).noticeAcknowledged.add(call.membership.id);
  });
}

type Item = ReturnType<typeof item>;

function item(source: CalendarSource, id: string, title: string, startsAt: string, fields: Partial<{ subtitle: string | null; endsAt: string | null; allDay: boolean; overdue: boolean; cancelled: boolean; targetKind: string; rsvp: "ACCEPTED" | "DECLINED" | "TENTATIVE" | null }> = {}) {
  return { id: `${source}:${id}`, source, title, subtitle: fields.subtitle ?? null, startsAt, endsAt: fields.endsAt ?? null, allDay: fields.allDay ?? false, overdue: fields.overdue ?? false, cancelled: fields.cancelled ?? false, targetKind: fields.targetKind ?? source, targetId: id, rsvp: fields.rsvp ?? null };
}

/**
 * Places the calendar days of all-day items for the asker. The calendar asks from a local
 * midnight, which gives its offset from UTC (read within twelve hours either way); an all-day
 * item then stands at noon of its day there, on that day in the asker's zone in any season.
 */
function dayPlacer(from: string): (date: string) => string {
  const day = 86_400_000;
  const timeOfDay = ((Date.parse(from) % day) + day) % day;
  const offset = timeOfDay > day / 2 ? day - timeOfDay : -timeOfDay;
  return (date) => new Date(Date.parse(`${date}T12:00:00.000Z`) - offset).toISOString();
}

const openRequest = (state: string) => state === "PENDING" || state === "IN_PROGRESS";

function calendarItems(state: StandinState, call: ScopedCall, from: string, to: string, scope: "all" | "mine" | "company", sources: Set<CalendarSource>, canSee: (call: ScopedCall, event: EventRecord) => boolean): Item[] {
  const books = booksOf(state, call);
  const me = call.membership.id;
  const now = state.now();
  const within = (at: string | null) => at !== null && at >= from && at <= to;
  const dayAt = dayPlacer(from);
  const wanted = (owner: string | null) => scope === "all" || (scope === "mine" ? owner === me : owner !== me);
  const items: Item[] = [];
  if (sources.has("event")) {
    for (const event of books.events) {
      const mine = event.organizerMembershipId === me || event.attendees.some((a) => a.membershipId === me);
      if (!canSee(call, event) || !within(event.startsAt) || (scope === "mine" && !mine) || (scope === "company" && event.visibility !== "ORG")) continue;
      items.push(item("event", event.id, event.title, event.startsAt, { subtitle: event.location, endsAt: event.endsAt, allDay: event.allDay, cancelled: event.status === "CANCELLED" }));
    }
  }
  if (sources.has("invite") && scope !== "company") {
    const readable = new Set(state.readableMailboxes(call.membership).map((mb) => mb.id));
    for (const invitation of state.world.invitations) {
      if (!readable.has(invitation.mailboxId) || !within(invitation.startsAt)) continue;
      items.push(item("invite", invitation.emailId, invitation.summary, invitation.startsAt, { subtitle: invitation.organizerName, endsAt: invitation.endsAt, allDay: invitation.allDay, targetKind: "email", rsvp: invitation.rsvp, cancelled: invitation.status === "CANCELLED" }));
    }
  }
  if (sources.has("todo")) {
    for (const todo of state.world.todos) {
      if (todo.organizationId !== call.organization.id || !within(todo.dueAt) || !wanted(todo.assigneeMembershipId) || todo.status === "CANCELLED") continue;
      items.push(item("todo", todo.id, todo.title, todo.dueAt ?? from, { subtitle: memberName(state, todo.assigneeMembershipId), overdue: todo.status !== "DONE" && Date.parse(todo.dueAt ?? "") < now }));
    }
  }
  if (sources.has("request")) {
    for (const request of books.requests) {
      const mine = request.recipientMembershipId === me || request.senderMembershipId === me;
      if (!within(request.dueAt) || (scope === "mine" && !mine) || (scope === "company" && mine)) continue;
      items.push(item("request", request.id, request.title, request.dueAt ?? from, { subtitle: request.sender && request.recipient ? `${request.sender.name} → ${request.recipient.name}` : null, overdue: openRequest(request.state) && Date.parse(request.dueAt ?? "") < now }));
    }
  }
  if (sources.has("payment") && scope !== "mine") {
    for (const payment of books.payments) {
      if (!payment.dueDate || !within(dayAt(payment.dueDate)) || payment.status === "CANCELLED") continue;
      items.push(item("payment", payment.id, payment.title, dayAt(payment.dueDate), { subtitle: payment.counterpartyName, allDay: true, overdue: payment.overdue }));
    }
  }
  if (sources.has("document") && scope !== "mine") {
    // Documents whose payment is on the calendar already stand there as that payment.
    for (const document of books.financeDocuments) {
      if (!document.dueDate || document.paymentId || !within(dayAt(document.dueDate))) continue;
      const title = `${document.docType === "PROFORMA" ? "Proforma" : "Invoice"} ${document.documentNumber ?? ""}`.trim();
      items.push(item("document", document.id, title, dayAt(document.dueDate), { subtitle: document.supplierName, allDay: true, overdue: document.dueDate < dayOf(now) }));
    }
  }
  if (sources.has("record")) {
    for (const record of books.records) {
      if (!record.dueOn || !within(dayAt(record.dueOn)) || !wanted(record.ownerMembershipId)) continue;
      items.push(item("record", record.id, record.title, dayAt(record.dueOn), { subtitle: record.code, allDay: true, overdue: record.dueOn < dayOf(now) }));
    }
  }
  if (sources.has("reference")) {
    for (const reference of state.world.references) {
      if (reference.organizationId !== call.organization.id || !reference.dueOn || !within(dayAt(reference.dueOn)) || !wanted(reference.ownerMembershipId)) continue;
      items.push(item("reference", reference.id, reference.title, dayAt(reference.dueOn), { allDay: true, overdue: reference.state === "ACTIVE" && reference.dueOn < dayOf(now) }));
    }
  }
  if (sources.has("absence")) {
    for (const absence of books.absences) {
      if (dayAt(absence.to) < from || dayAt(absence.from) > to || !wanted(absence.membershipId)) continue;
      items.push(item("absence", absence.id, `${memberName(state, absence.membershipId) ?? "Someone"} away`, dayAt(absence.from), { endsAt: dayAt(absence.to), allDay: true }));
    }
  }
  return items;
}

const dayOf = (ms: number) => new Date(ms).toISOString().slice(0, 10);
