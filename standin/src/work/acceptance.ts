import { randomUUID } from "node:crypto";

import type { Membership, ReferenceRecord, SuggestionRecord, Tag } from "../state/records.js";
import type { StandinState } from "../state/store.js";

// What accepting a suggestion does, as the service does it: the to-do is made or closed, the
// mail is linked or gathered under a new reference, the tags land on the message, the tasks of
// a checklist are added, the contact is kept. The person's edits are laid over the proposal
// first. Proposals that only fill the client (a draft reply) change nothing here.

type Payload = Record<string, unknown>;

const text = (payload: Payload, key: string): string | null => {
  const value = payload[key];
  return typeof value === "string" && value.trim() !== "" ? value.trim() : null;
};
const texts = (payload: Payload, key: string): string[] => {
  const value = payload[key];
  return Array.isArray(value) ? value.filter((v): v is string => typeof v === "string" && v.trim() !== "").map((v) => v.trim()) : [];
};
const records = (payload: Payload, key: string): Payload[] => {
  const value = payload[key];
  return Array.isArray(value) ? value.filter((v): v is Payload => typeof v === "object" && v !== null && !Array.isArray(v)) : [];
};

const tagTones = ["info", "warn", "ok", "danger", "accent"];

/** Carries the accepted suggestion out; answers the reference it made or touched, if any. */
export function carryOut(state: StandinState, suggestion: SuggestionRecord, membership: Membership, edits: Payload | null): { referenceId?: string } {
  const payload = { ...suggestion.payload, ...edits };
  const world = state.world;
  const source = suggestion.sourceEmailId ? world.messages.find((m) => m.id === suggestion.sourceEmailId) : undefined;
  const newTodo = (title: string, referenceId: string | null, dueAt: string | null = null, detail: string | null = null) => {
    const id = randomUUID();
    world.todos.push({
      id, organizationId: suggestion.organizationId, title: title.slice(0, 200), detail, status: "TODO", referenceId, mailboxId: source?.mailboxId ?? suggestion.mailboxId,
      sourceEmailId: source?.id ?? null, assigneeMembershipId: membership.id, createdByKind: "PLATFORM", dueAt, followUpAt: null, snoozedUntil: null, waitingOn: null,
      waitingContactId: null, waitingNote: null, completedAt: null, cancelledAt: null, createdAt: state.nowIso(),
    });
    return id;
  };

  switch (suggestion.kind) {
    case "TODO": {
      suggestion.todoId = newTodo(text(payload, "title") ?? `Follow up: ${source?.subject ?? "message"}`, suggestion.referenceId ?? source?.referenceId ?? null, text(payload, "dueAt"), text(payload, "detail"));
      return {};
    }
    case "TODO_COMPLETION": {
      const todo = world.todos.find((t) => t.id === suggestion.todoId && t.organizationId === suggestion.organizationId);
      if (todo && todo.status !== "DONE" && todo.status !== "CANCELLED") Object.assign(todo, { status: "DONE", completedAt: state.nowIso() });
      return {};
    }
    case "CHECKLIST": {
      const referenceId = suggestion.referenceId ?? source?.referenceId ?? null;
      for (const item of records(payload, "items")) {
        const title = text(item, "title");
        if (title) newTodo(title, referenceId, text(item, "dueAt"), text(item, "detail"));
      }
      return referenceId ? { referenceId } : {};
    }
    case "REFERENCE_LINK": {
      const referenceId = text(payload, "referenceId") ?? suggestion.referenceId;
      const reference = world.references.find((r) => r.id === referenceId && r.organizationId === suggestion.organizationId);
      if (!reference || !source) return {};
      for (const message of world.messages) if (message.threadId === source.threadId && message.referenceId === null) message.referenceId = reference.id;
      source.referenceId = reference.id;
      return { referenceId: reference.id };
    }
    case "REFERENCE": {
      const reference = gatheringReference(state, suggestion, payload, source?.mailboxId ?? null, membership);
      const kept = new Set(texts(payload, "emailIds").length > 0 ? texts(payload, "emailIds") : source ? [source.id] : []);
      for (const message of world.messages) {
        if (kept.has(message.id)) message.referenceId = reference.id;
        else if (message.referenceId === reference.id) message.referenceId = null;
      }
      return { referenceId: reference.id };
    }
    case "TAG": {
      if (!source) return {};
      for (const name of texts(payload, "tags")) if (!source.tags.some((t) => t.name.toLowerCase() === name.toLowerCase())) source.tags.push(knownTag(state, name));
      return {};
    }
    case "CONTACT": {
      const email = text(payload, "email")?.toLowerCase();
      const name = text(payload, "name") ?? email;
      if (!name) return {};
      const known = email ? world.contacts.find((c) => c.organizationId === suggestion.organizationId && c.emails.includes(email)) : undefined;
      if (known) known.approval = "APPROVED";
      else world.contacts.push({ id: randomUUID(), organizationId: suggestion.organizationId, displayName: name, company: text(payload, "company"), emails: email ? [email] : [], visibility: "COMPANY", approval: "APPROVED" });
      return {};
    }
    default:
      return {};
  }
}

/** The reference a REFERENCE proposal gathers its mail under: the proposed one it already made, confirmed, or a new one. */
function gatheringReference(state: StandinState, suggestion: SuggestionRecord, payload: Payload, mailboxId: string | null, membership: Membership): ReferenceRecord {
  const proposed = state.world.references.find((r) => r.id === suggestion.referenceId && r.organizationId === suggestion.organizationId);
  const title = text(payload, "title") ?? "Untitled work";
  if (proposed) {
    if (proposed.state === "PROPOSED") proposed.state = "ACTIVE";
    proposed.title = title;
    return proposed;
  }
  const codes = records(payload, "externalIds").flatMap((e) => {
    const value = text(e, "value");
    return value ? [{ id: randomUUID(), label: text(e, "label") ?? "ref", value }] : [];
  });
  const reference: ReferenceRecord = {
    id: randomUUID(), organizationId: suggestion.organizationId, title, code: codes[0]?.value ?? null, state: "ACTIVE", externalIds: codes, primaryMailboxId: mailboxId,
    ownerMembershipId: membership.id, createdByKind: "PLATFORM", confidence: suggestion.confidence, waitingOn: null, waitingNote: null, dueOn: null, summary: null, createdAt: state.nowIso(),
  };
  state.world.references.push(reference);
  suggestion.referenceId = reference.id;
  return reference;
}

/** The organisation's tag of that name (as it is already on mail), or a new one. */
function knownTag(state: StandinState, name: string): Tag {
  const known = state.world.messages.flatMap((m) => m.tags).find((t) => t.name.toLowerCase() === name.toLowerCase());
  return known ? { ...known } : { id: randomUUID(), name, color: tagTones[name.length % tagTones.length] ?? "info" };
}
