import type { ChatThread } from "../../core/contract/index.js";

/** The subject, else who takes part, else "Chat". */
export function threadTitle(thread: ChatThread): string {
  if (thread.subject) return thread.subject;
  return (
    thread.participants
      .map((participant) => participant.name)
      .filter(Boolean)
      .join(", ") || "Chat"
  );
}
