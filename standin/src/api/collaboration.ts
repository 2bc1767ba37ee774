import { randomUUID } from "node:crypto";

import { AskRequest, CreateHandoverRequest, CreateWorkRequest, DecideWorkRequest, SendChatRequest, StartChatRequest } from "@zarim/frontend/contract";
import { z } from "zod";

import { Refusal } from "../http/route.js";
import type { ChatRecord, WorkRequestRecord } from "../state/books.js";
import type { StandinState } from "../state/store.js";
import { booksOf, byId, memberOf } from "./access.js";
import { bodyOf, invalid, notFound, type ApiRoutes, type ScopedCall } from "./define.js";
import { handoverView } from "./team.js";
import { memberName } from "./views.js";

// Working together: requests between colleagues, internal chat, handover before an absence, and
// questions to the assistant with their conversations.

const askCredits = 2;

export function collaborationRoutes(api: ApiRoutes): void {
  const { state } = api.deps;
  const named = (membershipId: string) => ({ name: memberName(state, membershipId) ?? "" });
  const chatOf = (call: ScopedCall) => {
    const chat = byId(booksOf(state, call).chats, call.request.params.threadId, "That conversation");
    if (!chat.memberIds.includes(call.membership.id)) throw notFound("That conversation");
    return chat;
  };
  const publicRequest = ({ senderMembershipId: _s, recipientMembershipId: _r, createdAt: _c, ...request }: WorkRequestRecord) => request;

  api.scoped("GET", "/v1/requests{?box}", "myRequests", (call) => {
    const box = call.query.get("box") ?? "inbox";
    if (box !== "inbox" && box !== "sent") throw invalid("box is inbox or sent");
    const mine = (r: WorkRequestRecord) => (box === "inbox" ? r.recipientMembershipId : r.senderMembershipId) === call.membership.id;
    return booksOf(state, call).requests.filter(mine).sort((a, b) => b.createdAt.localeCompare(a.createdAt)).map(publicRequest);
  });

  api.scoped("POST", "/v1/requests", "createRequest", (call) => {
    const { recipientMembershipId, title, body, dueAt } = bodyOf(CreateWorkRequest, call.body);
    const recipient = memberOf(state, call, recipientMembershipId);
    const id = randomUUID();
    booksOf(state, call).requests.push({
      id, title, body, state: "PENDING", dueAt, sender: named(call.membership.id), recipient: named(recipient.id), origin: "INTERNAL", portalAccountName: null, context: [],
      senderMembershipId: call.membership.id, recipientMembershipId: recipient.id, createdAt: state.nowIso(),
    });
    return { id };
  });

  api.scoped("POST", "/v1/requests/{requestId}", "decideRequest", (call) => {
    const request = byId(booksOf(state, call).requests, call.request.params.requestId, "That request");
    const { state: next, note } = bodyOf(DecideWorkRequest, call.body);
    // The sender withdraws a request; its recipient answers it.
    const allowed = next === "CANCELLED" ? request.senderMembershipId : request.recipientMembershipId;
    if (allowed !== call.membership.id) throw new Refusal(403, "FORBIDDEN", next === "CANCELLED" ? "Only the sender can withdraw a request" : "Only the recipient can answer a request");
    if (request.state !== "PENDING" && request.state !== "IN_PROGRESS") throw new Refusal(409, "REQUEST_CLOSED", "That request is closed");
    request.state = next;
    if (note) request.body = request.body ? `${request.body}\n\n${note}` : note;
  });

  api.scoped("GET", "/v1/chat/threads", "chatThreads", (call) =>
    booksOf(state, call)
      .chats.filter((c) => c.memberIds.includes(call.membership.id))
      .map((c) => ({ id: c.id, subject: c.subject, participants: c.memberIds.map(named), preview: c.messages.at(-1)?.body ?? null })),
  );

  api.scoped("POST", "/v1/chat/threads", "startChat", (call) => {
    const { withMembershipIds, subject } = bodyOf(StartChatRequest, call.body);
    const others = [...new Set(withMembershipIds)].filter((id) => id !== call.membership.id).map((id) => memberOf(state, call, id).id);
    if (others.length === 0) throw invalid("Choose at least one colleague");
    const chat: ChatRecord = { id: randomUUID(), subject, memberIds: [call.membership.id, ...others], messages: [] };
    booksOf(state, call).chats.unshift(chat);
    return { id: chat.id };
  });

  api.scoped("GET", "/v1/chat/threads/{threadId}", "chatMessages", (call) => chatOf(call).messages.map(({ senderMembershipId: _sender, ...message }) => message));

  api.scoped("POST", "/v1/chat/threads/{threadId}", "sendChat", (call) => {
    const chat = chatOf(call);
    const { body, context } = bodyOf(SendChatRequest, call.body);
    if (!body.trim() && context.length === 0) throw invalid("A message needs text or something to point at");
    chat.messages.push({ id: randomUUID(), sender: named(call.membership.id), createdAt: state.nowIso(), body, context, senderMembershipId: call.membership.id });
  });

  api.scoped("GET", "/v1/handovers", "handovers", (call) =>
    booksOf(state, call)
      .handovers.filter((h) => h.absentMembershipId === call.membership.id || h.delegateMembershipId === call.membership.id)
      .map((h) => handoverView(state, call, h)),
  );

  api.scoped("GET", "/v1/handovers/preview", "handoverPreview", (call) => ({
    todos: state.world.todos
      .filter((t) => t.organizationId === call.organization.id && t.assigneeMembershipId === call.membership.id && t.status !== "DONE" && t.status !== "CANCELLED")
      .map((t) => ({ id: t.id, title: t.title, dueAt: t.dueAt })),
    references: state.world.references
      .filter((r) => r.organizationId === call.organization.id && r.ownerMembershipId === call.membership.id && (r.state === "ACTIVE" || r.state === "PROPOSED"))
      .map((r) => ({ id: r.id, title: r.title, state: r.state })),
  }));

  api.scoped("POST", "/v1/handovers", "createHandover", (call) => {
    const request = bodyOf(CreateHandoverRequest, call.body);
    if (request.absentFrom > request.absentTo) throw invalid("The absence must end on or after its start");
    const delegate = memberOf(state, call, request.delegateMembershipId);
    if (delegate.id === call.membership.id) throw invalid("Hand over to someone else");
    const books = booksOf(state, call);
    const todos = request.todoIds.map((id) => byId(state.world.todos.filter((t) => t.organizationId === call.organization.id), id, "That to-do"));
    const references = request.referenceIds.map((id) => byId(state.world.references.filter((r) => r.organizationId === call.organization.id), id, "That reference"));
    const requestIds = [...todos.map((t) => ({ kind: "todo", id: t.id, label: t.title })), ...references.map((r) => ({ kind: "reference", id: r.id, label: r.title }))].map((item) => {
      const id = randomUUID();
      books.requests.push({
        id, title: `Cover: ${item.label}`, body: `While ${named(call.membership.id).name} is away from ${request.absentFrom} to ${request.absentTo}`, state: "PENDING", dueAt: null,
        sender: named(call.membership.id), recipient: named(delegate.id), origin: "HANDOVER", portalAccountName: null,
        context: [{ kind: item.kind, targetId: item.id, label: item.label, detail: null, visible: true }],
        senderMembershipId: call.membership.id, recipientMembershipId: delegate.id, createdAt: state.nowIso(),
      });
      return id;
    });
    books.handovers.push({ id: randomUUID(), absentMembershipId: call.membership.id, delegateMembershipId: delegate.id, absentFrom: request.absentFrom, absentTo: request.absentTo, requestIds });
    books.absences.push({ id: randomUUID(), membershipId: call.membership.id, kind: "HOLIDAY", from: request.absentFrom, to: request.absentTo, note: null, delegateMembershipId: delegate.id });
  });

  api.scoped("POST", "/v1/ask", "ask", (call) => ask(state, call, bodyOf(AskRequest, call.body)));

  api.scoped("GET", "/v1/ask/conversations", "askConversations", (call) =>
    booksOf(state, call)
      .askConversations.filter((c) => c.ownerMembershipId === call.membership.id)
      .map((c) => ({ id: c.id, title: c.title, updatedAt: c.updatedAt }))
      .sort((a, b) => b.updatedAt.localeCompare(a.updatedAt)),
  );

  api.scoped("GET", "/v1/ask/conversations/{conversationId}", "askHistory", (call) => {
    const conversation = byId(booksOf(state, call).askConversations.filter((c) => c.ownerMembershipId === call.membership.id), call.request.params.conversationId, "That conversation");
    return conversation.turns.map(({ rating: _rating, ...turn }) => turn);
  });

  api.scoped("POST", "/v1/ask/messages/{messageId}/rate", "rateAnswer", (call) => {
    const turns = booksOf(state, call).askConversations.filter((c) => c.ownerMembershipId === call.membership.id).flatMap((c) => c.turns);
    const turn = byId(turns.filter((t) => t.role !== "user"), call.request.params.messageId, "That answer");
    turn.rating = bodyOf(z.object({ helpful: z.boolean() }), call.body).helpful;
  });
}

/** Answers from the mail the member may read: the messages that share the question's words. */
function ask(state: StandinState, call: ScopedCall, request: z.output<typeof AskRequest>) {
  const membership = call.membership;
  if (membership.creditLimit - membership.creditsUsed < askCredits) throw new Refusal(402, "AI_ALLOWANCE_EXHAUSTED", "Your AI allowance for this period is used up");
  const books = booksOf(state, call);
  const conversation = request.conversationId
    ? byId(books.askConversations.filter((c) => c.ownerMembershipId === membership.id), request.conversationId, "That conversation")
    : { id: randomUUID(), ownerMembershipId: membership.id, title: request.question.slice(0, 80), turns: [], updatedAt: state.nowIso() };
  if (!request.conversationId) books.askConversations.push(conversation);
  const mailboxes = state.readableMailboxes(membership);
  const readable = new Set(mailboxes.map((mb) => mb.id));
  const words = request.question.toLowerCase().split(/[^\p{L}\p{N}-]+/u).filter((w) => w.length > 3);
  const inScope = state.world.messages.filter((m) => (!request.referenceId || m.referenceId === request.referenceId));
  const hits = inScope.filter((m) => words.some((w) => `${m.subject} ${m.bodyText ?? ""}`.toLowerCase().includes(w)));
  const visible = hits.filter((m) => readable.has(m.mailboxId)).sort((a, b) => b.sentAt.localeCompare(a.sentAt)).slice(0, 5);
  const answered = visible.length > 0;
  const answer = answered
    ? `I found ${visible.length} message${visible.length === 1 ? "" : "s"} about this. The latest, "${visible[0]?.subject}", came from ${visible[0]?.fromName ?? visible[0]?.fromAddress ?? "the team"} on ${visible[0]?.sentAt.slice(0, 10)}.`
    : "I could not find anything about that in the mail you can read.";
  const messageId = randomUUID();
  conversation.turns.push({ id: randomUUID(), role: "user", content: request.question, answered: true, credits: 0, rating: null }, { id: messageId, role: "assistant", content: answer, answered, credits: askCredits, rating: null });
  conversation.updatedAt = state.nowIso();
  membership.creditsUsed += askCredits;
  return {
    conversationId: conversation.id, messageId, answered, answer,
    citations: visible.map((m) => ({ kind: "email" as const, id: m.id, label: m.subject, date: m.sentAt, excerpt: (m.bodyText ?? "").slice(0, 200) || null })),
    searched: { mailboxes: mailboxes.map((mb) => mb.address), from: null, to: null, candidatesConsidered: inScope.filter((m) => readable.has(m.mailboxId)).length },
    hiddenByPermission: hits.length - hits.filter((m) => readable.has(m.mailboxId)).length,
    unanalyzedCandidates: visible.filter((m) => m.analysisState !== "ANALYZED").length,
    recoveryEstimate: null, degraded: false, credits: askCredits, suggestedActions: [],
  };
}
