import type { OutboxItem, OutboxState } from "../../core/contract/index.js";
import type { IconName } from "../../styles/icons/iconSet.js";

export interface OutboxStateRow {
  label: string;
  icon: IconName;
  tone: "accent" | "ok" | "bad" | "neutral";
  blurb: string;
}

export const outboxStates: Readonly<Record<OutboxState, OutboxStateRow>> = {
  SCHEDULED: { label: "Scheduled", icon: "clock", tone: "accent", blurb: "Waiting for the time you chose" },
  QUEUED: { label: "Queued", icon: "refresh", tone: "accent", blurb: "About to go out" },
  SENDING: { label: "Sending", icon: "send", tone: "accent", blurb: "On its way to the mail server" },
  SENT: { label: "Sent", icon: "check", tone: "ok", blurb: "Accepted by the mail server" },
  FAILED: { label: "Failed", icon: "alert", tone: "bad", blurb: "The mail server refused it" },
  CANCELLED: { label: "Cancelled", icon: "x", tone: "neutral", blurb: "You stopped this one" },
};

/** A state this client does not know is shown by its own name, with nothing to do. */
export function outboxState(state: string): OutboxStateRow {
  return Object.hasOwn(outboxStates, state)
    ? outboxStates[state as OutboxState]
    : { label: state, icon: "info", tone: "neutral", blurb: "" };
}

const pendingStates: ReadonlySet<string> = new Set<OutboxState>(["SCHEDULED", "QUEUED", "SENDING"]);

/** Not yet gone: the user can still stop it. */
export const isPending = (item: Pick<OutboxItem, "state">): boolean => pendingStates.has(item.state);

/** Pending items first, then the rest, each group in the server's order. */
export const outboxOrder = (items: readonly OutboxItem[]): OutboxItem[] => [
  ...items.filter(isPending),
  ...items.filter((item) => !isPending(item)),
];
