import type { MessageDetail, Thread } from "../../core/contract/index.js";

interface OpenMail {
  selectedMessage: MessageDetail | null;
  selectedThread: Thread | null;
}

/** The message replied to, among the open message and its thread; null when neither holds it. */
export function quotedMessage(open: OpenMail, inReplyToEmailId: string | undefined): MessageDetail | null {
  if (!inReplyToEmailId) return null;
  if (open.selectedMessage?.id === inReplyToEmailId) return open.selectedMessage;
  return open.selectedThread?.messages.find((message) => message.id === inReplyToEmailId) ?? null;
}
