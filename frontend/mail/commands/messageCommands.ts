import { apiClient } from "../../core/api/index.js";
import type { MessageDetail, MessageSummary } from "../../core/contract/index.js";
import { useMailStore } from "../../core/stores/index.js";
import { openMessageWindow } from "../../core/windows/index.js";
import { always, keyed, type Command } from "../../shell/commands/index.js";
import { forwardPrefill, listedAttachments, replyAllPrefill, replyPrefill } from "../reader/messageParts.js";

// What the user does to one message, from a key, the list row's menu or the reader.

const mail = () => useMailStore.getState();

export const nextMessage: Command = { ...keyed("next"), enabled: always, run: () => mail().selectNext(1) };
export const previousMessage: Command = { ...keyed("previous"), enabled: always, run: () => mail().selectNext(-1) };

export const archive: Command<MessageSummary> = { ...keyed("archive"), enabled: always, run: (message) => mail().archive(message.id) };
export const trash: Command<MessageSummary> = { ...keyed("trash"), enabled: always, run: (message) => mail().trash(message.id) };
export const toggleRead: Command<MessageSummary> = { ...keyed("toggle-read"), enabled: always, run: (message) => mail().toggleRead(message.id) };
export const toggleStar: Command<MessageSummary> = { ...keyed("star"), enabled: always, run: (message) => mail().toggleStar(message.id) };

/** An answer waits for the message itself: the list row it opens with has no body to quote. */
const detailAtHand = (message: MessageDetail) => {
  const { selectedEmailId, detailLoading, openFailure } = mail();
  return selectedEmailId !== message.id || (!detailLoading && openFailure?.emailId !== message.id);
};

export const reply: Command<MessageDetail> = { ...keyed("reply"), enabled: detailAtHand, run: (message) => mail().openCompose(replyPrefill(message)) };
export const replyAll: Command<MessageDetail> = {
  ...keyed("reply-all"),
  enabled: detailAtHand,
  run: (message) => mail().openCompose(replyAllPrefill(message)),
};
/**
 * Opens at once for a message without files; otherwise fetches them first, and one that cannot be
 * had stops the forward with the failure's notice.
 */
export const forward: Command<MessageDetail> = {
  ...keyed("forward"),
  enabled: detailAtHand,
  run(message) {
    const listed = listedAttachments(message.attachments);
    if (listed.length === 0) return mail().openCompose(forwardPrefill(message));
    return Promise.all(listed.map((attachment) => apiClient.attachment(attachment.id))).then((files) =>
      mail().openCompose(forwardPrefill(message, files)),
    );
  },
};

export const openMessage: Command<MessageSummary> = { id: "open", label: "Open", enabled: always, run: (message) => mail().selectMessage(message.id) };
/** Its answer, whether the window came, is not used. */
export const popOutMessage: Command<MessageSummary> = {
  id: "popout",
  label: "Open in its own window",
  enabled: always,
  run: (message) => openMessageWindow(message.id, message.subject),
};

/** The text selected in a message body, trimmed; empty without one. */
export const copySelection: Command<string> = {
  id: "copy",
  label: "Copy",
  enabled: (selection) => selection !== "",
  run: (selection) => navigator.clipboard.writeText(selection),
};
