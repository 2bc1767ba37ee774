import { create } from "zustand";
import type { MessageSummary } from "../../core/contract/index.js";
import { always, keyed, type Command } from "../../shell/commands/index.js";

// Which message the "link to a reference" dialog is open for; none while it is closed.
export const useLinkReferenceStore = create<{ message: MessageSummary | null }>(() => ({ message: null }));

export const closeLinkReference = () => useLinkReferenceStore.setState({ message: null });

/** Opens the dialog that files the message under a reference of the user's choice. */
export const linkToReference: Command<MessageSummary> = {
  ...keyed("link-reference"),
  enabled: always,
  run: (message) => useLinkReferenceStore.setState({ message }),
};
