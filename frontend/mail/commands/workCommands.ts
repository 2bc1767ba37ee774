import { apiClient } from "../../core/api/index.js";
import type { MessageSummary } from "../../core/contract/index.js";
import { useWorkStore } from "../../core/stores/index.js";
import { always, keyed, type Command } from "../../shell/commands/index.js";
import { openReference } from "../../shell/nav.js";
import { referenceTitle, todoTitle } from "../list/titles.js";

// Work made from a message: a to-do or a reference, named by its subject or by text selected in it.

/** A message with the text selected in its body, trimmed. */
export interface MessageSelection {
  message: MessageSummary;
  selection: string;
}

/** Makes the to-do and answers its title; a failure reaches the global notices. */
async function todoFrom(message: MessageSummary, text: string): Promise<string> {
  const title = todoTitle(text);
  await useWorkStore.getState().createTodo({
    title,
    mailboxId: message.mailboxId,
    sourceEmailId: message.id,
    ...(message.referenceId ? { referenceId: message.referenceId } : {}),
  });
  return title;
}

/** Makes the reference with the message in it, then shows it; a failure reaches the global notices. */
async function referenceFrom(message: MessageSummary, text: string): Promise<void> {
  const { referenceId } = await apiClient.createReference({
    title: referenceTitle(text),
    primaryMailboxId: message.mailboxId,
    externalIds: [],
    emailIds: [message.id],
  });
  await openReference(referenceId);
}

/** Answers the to-do's title once it is made. */
export const newTodo: Command<MessageSummary, Promise<string>> = {
  ...keyed("new-todo"),
  enabled: always,
  run: (message) => todoFrom(message, message.subject),
};

/** Answers the to-do's title once it is made. */
export const todoFromSelection: Command<MessageSelection, Promise<string>> = {
  id: "todo-from-selection",
  label: "Task from selection",
  enabled: always,
  run: ({ message, selection }) => todoFrom(message, selection),
};

export const newReference: Command<MessageSummary> = {
  id: "new-reference",
  label: "New reference from this email",
  enabled: always,
  run: (message) => referenceFrom(message, message.subject),
};

export const referenceFromSelection: Command<MessageSelection> = {
  id: "reference-from-selection",
  label: "New reference from selection",
  enabled: always,
  run: ({ message, selection }) => referenceFrom(message, selection),
};

export const openItsReference: Command<MessageSummary> = {
  id: "open-reference",
  label: "Open its reference",
  enabled: (message) => message.referenceId !== null,
  run: (message) => message.referenceId && openReference(message.referenceId),
};
