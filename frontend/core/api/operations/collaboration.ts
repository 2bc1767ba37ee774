import { z } from "zod";
import * as C from "../../contract/index.js";
import { op } from "../operation.js";

type Id = string;

export const collaborationOperations = {
  myRequests: op<(box?: "inbox" | "sent") => Promise<C.WorkRequest[]>>({
    method: "GET",
    path: "/v1/requests",
    query: { param: "box", fallback: "inbox" },
    answer: z.array(C.WorkRequest),
  }),
  createRequest: op<
    (body: { recipientMembershipId: Id; title: string; body?: string | null; dueAt?: string | null }) => Promise<unknown>
  >({ method: "POST", path: "/v1/requests", bodyRecord: true, invalidates: ["requests", "team"] }),
  decideRequest: op<(requestId: Id, state: C.WorkRequestState, note?: string | null) => Promise<unknown>>({
    method: "POST",
    path: "/v1/requests/{requestId}",
    body: ["state", "note"],
    defaults: { note: null },
  }),
  chatThreads: op<() => Promise<C.ChatThread[]>>({ method: "GET", path: "/v1/chat/threads", cache: "chat:threads", answer: z.array(C.ChatThread) }),
  // The thread list shows the new thread at once.
  startChat: op<(withMembershipIds: Id[], subject?: string | null) => Promise<{ id: Id }>>({
    method: "POST",
    path: "/v1/chat/threads",
    body: ["withMembershipIds", "subject"],
    defaults: { subject: null },
    invalidates: ["chat:threads"],
  }),
  chatMessages: op<(threadId: Id) => Promise<C.ChatMessage[]>>({ method: "GET", path: "/v1/chat/threads/{threadId}", answer: z.array(C.ChatMessage) }),
  sendChat: op<(threadId: Id, body: string, context?: unknown[]) => Promise<unknown>>({
    method: "POST",
    path: "/v1/chat/threads/{threadId}",
    body: ["body", "context"],
    defaults: { context: [] },
  }),
  handovers: op<() => Promise<unknown>>({ method: "GET", path: "/v1/handovers", cache: "handovers", answer: C.TeamOverview.shape.handovers }),
  handoverPreview: op<() => Promise<C.HandoverPreview>>({ method: "GET", path: "/v1/handovers/preview", answer: C.HandoverPreview }),
  createHandover: op<
    (body: {
      delegateMembershipId: Id;
      absentFrom: string;
      absentTo: string;
      todoIds: Id[];
      referenceIds: Id[];
    }) => Promise<unknown>
  >({ method: "POST", path: "/v1/handovers", bodyRecord: true, invalidates: ["handovers", "team", "requests"] }),
  ask: op<(body: C.AskRequest) => Promise<C.AskResponse>>({ method: "POST", path: "/v1/ask", bodyRecord: true }),
  askConversations: op<() => Promise<C.AskConversation[]>>({ method: "GET", path: "/v1/ask/conversations", answer: z.array(C.AskConversation) }),
  askHistory: op<(conversationId: Id) => Promise<C.AskTurn[]>>({
    method: "GET",
    path: "/v1/ask/conversations/{conversationId}",
    answer: z.array(C.AskTurn),
  }),
  rateAnswer: op<(messageId: Id, helpful: boolean) => Promise<unknown>>({
    method: "POST",
    path: "/v1/ask/messages/{messageId}/rate",
    body: ["helpful"],
  }),
};

export const calendarOperations = {
  calendar: op<(query: C.CalendarQuery) => Promise<C.CalendarItem[]>>({
    method: "GET",
    path: "/v1/calendar",
    query: { rule: "A" },
    answer: z.array(C.CalendarItem),
  }),
  calendarEvent: op<(eventId: Id) => Promise<C.CalendarEvent>>({ method: "GET", path: "/v1/calendar/events/{eventId}", answer: C.CalendarEvent }),
  createCalendarEvent: op<(body: C.CreateEventRequest) => Promise<unknown>>({
    method: "POST",
    path: "/v1/calendar/events",
    bodyRecord: true,
  }),
  updateCalendarEvent: op<(eventId: Id, body: C.UpdateEventRequest) => Promise<unknown>>({
    method: "PATCH",
    path: "/v1/calendar/events/{eventId}",
    bodyRecord: true,
  }),
  cancelCalendarEvent: op<(eventId: Id) => Promise<C.CalendarEvent>>({
    method: "POST",
    path: "/v1/calendar/events/{eventId}/cancel",
  }),
  respondToCalendarEvent: op<(eventId: Id, response: C.AttendeeResponse) => Promise<C.CalendarEvent>>({
    method: "POST",
    path: "/v1/calendar/events/{eventId}/respond",
    body: ["response"],
  }),
};

export const activityOperations = {
  activitySettings: op<() => Promise<C.ActivitySettings>>({ method: "GET", path: "/v1/activity/settings", answer: C.ActivitySettings }),
  updateActivitySettings: op<(changes: C.ActivitySettingsChange) => Promise<C.ActivitySettings>>({
    method: "PUT",
    path: "/v1/activity/settings",
    bodyRecord: true,
  }),
  activityMetrics: op<(range: C.ActivityRange) => Promise<C.ActivityMetrics>>({
    method: "GET",
    path: "/v1/activity/metrics",
    query: { param: "range" },
    answer: C.ActivityMetrics,
  }),
  activityInsights: op<() => Promise<C.TeamInsight[]>>({ method: "GET", path: "/v1/activity/insights", answer: z.array(C.TeamInsight) }),
  activityNotice: op<() => Promise<C.ActivityNotice>>({ method: "GET", path: "/v1/activity/notice", answer: C.ActivityNotice }),
  acknowledgeActivityNotice: op<() => Promise<unknown>>({ method: "POST", path: "/v1/activity/notice/acknowledge" }),
};
