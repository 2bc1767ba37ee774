import type { MessageDetail } from "../../core/contract/index.js";
import { useMailStore, useNavigationStore, useWorkStore } from "../../core/stores/index.js";
import type { ShortcutHandlers } from "../../shell/shortcuts/index.js";
import { forwardPrefill, replyAllPrefill, replyPrefill } from "../../mail/reader/index.js";

const ignore = () => {};

/** The mail workspace's shortcut handlers, acting on the message selected now. */
export function mailShortcutHandlers(selectedId: string | null, message: MessageDetail | null): ShortcutHandlers {
  const mail = useMailStore.getState();
  const navigation = useNavigationStore.getState();
  const onSelected = (act: (id: string) => unknown) => () => {
    if (selectedId) void Promise.resolve(act(selectedId)).catch(ignore);
  };
  const withMessage = (act: (m: MessageDetail) => void) => () => {
    if (message) act(message);
  };
  return {
    "command-palette": () => navigation.openPalette(true),
    search: () => navigation.setView("search"),
    compose: () => mail.openCompose(),
    next: () => void mail.selectNext(1).catch(ignore),
    previous: () => void mail.selectNext(-1).catch(ignore),
    archive: onSelected(mail.archive),
    trash: onSelected(mail.trash),
    "toggle-read": onSelected(mail.toggleRead),
    star: onSelected(mail.toggleStar),
    reply: withMessage((m) => mail.openCompose(replyPrefill(m))),
    "reply-all": withMessage((m) => mail.openCompose(replyAllPrefill(m))),
    forward: withMessage((m) => mail.openCompose(forwardPrefill(m))),
    "go-inbox": () => void mail.selectAllInboxes().catch(ignore),
    "go-todos": () => navigation.setView("work"),
    "go-references": () => navigation.setView("references"),
    "go-ask": () => navigation.setView("ask"),
    "new-todo": withMessage((m) => {
      // A failure here reaches the global notices.
      void useWorkStore.getState().createTodo({
        title: m.subject || "Follow up",
        mailboxId: m.mailboxId,
        sourceEmailId: m.id,
        ...(m.referenceId ? { referenceId: m.referenceId } : {}),
      });
    }),
    shortcuts: () => navigation.openSettings("preferences", "preferences/shortcuts"),
  };
}
