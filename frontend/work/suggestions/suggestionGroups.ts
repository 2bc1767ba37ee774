import type { Mailbox, Suggestion } from "../../core/contract/index.js";

// The queue split by the mailbox each proposal came from, heaviest proposals first.

export const GENERAL_GROUP = "general";

export interface SuggestionGroup {
  /** The mailbox id, or `GENERAL_GROUP` for proposals of no mailbox. */
  key: string;
  label: string;
  items: Suggestion[];
}

/** A proposed reference outranks every other kind; among like kinds, more gathered mail weighs more. */
export function suggestionWeight(suggestion: Suggestion): number {
  const emailIds = suggestion.payload.emailIds;
  return (suggestion.kind === "REFERENCE" ? 1000 : 0) + (Array.isArray(emailIds) ? emailIds.length : 1);
}

function groupLabel(key: string, mailboxes: readonly Pick<Mailbox, "id" | "address">[]): string {
  if (key === GENERAL_GROUP) return "Workspace";
  const address = mailboxes.find((mailbox) => mailbox.id === key)?.address ?? "Mailbox";
  return address.split("@")[0] ?? address;
}

/** Largest group first; the sorts are stable, so ties keep the queue's order. */
export function groupSuggestions(queue: readonly Suggestion[], mailboxes: readonly Pick<Mailbox, "id" | "address">[]): SuggestionGroup[] {
  const byKey = new Map<string, Suggestion[]>();
  for (const suggestion of queue) {
    const key = suggestion.mailboxId ?? GENERAL_GROUP;
    const items = byKey.get(key);
    if (items) items.push(suggestion);
    else byKey.set(key, [suggestion]);
  }
  return [...byKey]
    .map(([key, items]) => ({
      key,
      label: groupLabel(key, mailboxes),
      items: items.toSorted((a, b) => suggestionWeight(b) - suggestionWeight(a)),
    }))
    .sort((a, b) => b.items.length - a.items.length);
}
