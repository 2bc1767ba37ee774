import { apiClient } from "../../core/api/index.js";
import type { MessageSummary } from "../../core/contract/index.js";
import { useMailStore, useNavigationStore, useWorkStore } from "../../core/stores/index.js";
import { openMessageWindow } from "../../core/windows/index.js";
import type { ContextMenuSection } from "../../shell/ContextMenu.js";
import { referenceTitle, todoTitle } from "./titles.js";

// Failures are left to the page's unhandled-failure notice.

async function newReference(message: MessageSummary): Promise<void> {
  const { referenceId } = await apiClient.createReference({
    title: referenceTitle(message.subject),
    primaryMailboxId: message.mailboxId,
    externalIds: [],
    emailIds: [message.id],
  });
  useNavigationStore.getState().setView("references");
  await useWorkStore.getState().openReference(referenceId);
}

/** The right-click menu of a message row. */
export function rowMenuSections(message: MessageSummary): ContextMenuSection[] {
  const mail = () => useMailStore.getState();
  return [
    {
      items: [
        { id: "open", label: "Open", icon: "mail", onSelect: () => mail().selectMessage(message.id) },
        { id: "popout", label: "Open in its own window", icon: "link", onSelect: () => void openMessageWindow(message.id, message.subject) },
      ],
    },
    {
      items: [
        {
          id: "task",
          label: "Task from this email",
          icon: "checkSquare",
          onSelect: () =>
            useWorkStore.getState().createTodo({ title: todoTitle(message.subject), mailboxId: message.mailboxId, sourceEmailId: message.id }),
        },
        { id: "reference", label: "New reference from this email", icon: "hash", onSelect: () => newReference(message) },
      ],
    },
    { items: [{ id: "trash", label: "Move to Trash", icon: "trash", danger: true, onSelect: () => mail().trash(message.id) }] },
  ];
}
