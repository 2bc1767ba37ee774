import { useState, type MouseEvent as ReactMouseEvent } from "react";
import { apiClient } from "../../core/api/index.js";
import type { MessageDetail } from "../../core/contract/index.js";
import { useMailStore, useNavigationStore, useWorkStore } from "../../core/stores/index.js";
import { ContextMenu, useContextMenuTrigger, type ContextMenuSection } from "../../shell/ContextMenu.js";
import { SkeletonList, StateCard } from "../../shell/StateCards.js";
import { Icon } from "../../styles/icons/Icon.js";
import { AttachmentBar } from "../attachments/AttachmentBar.js";
import { referenceTitle, todoTitle } from "../list/index.js";
import { listedAttachments } from "./messageParts.js";
import { OpenMessage } from "./OpenMessage.js";
import { ReaderToolbar } from "./ReaderToolbar.js";
import { ThreadTimeline, useExpandedRows } from "./ThreadTimeline.js";

interface SelectionTarget {
  selection: string;
}

async function openReference(referenceId: string): Promise<void> {
  useNavigationStore.getState().setView("references");
  await useWorkStore.getState().openReference(referenceId);
}

/** The open message of the mail store with everything the user does to it. */
export function ReaderPane() {
  const message = useMailStore((state) => state.selectedMessage);
  const thread = useMailStore((state) => state.selectedThread);
  const loading = useMailStore((state) => state.detailLoading);
  const menu = useContextMenuTrigger<SelectionTarget>();
  const [toast, setToast] = useState<{ text: string; serial: number } | null>(null);
  const expanded = useExpandedRows(message?.threadId ?? null);

  if (!message) {
    if (loading) return <SkeletonList rows={4} />;
    return (
      <StateCard
        icon="mail"
        title="Nothing selected"
        body="Pick a message on the left. Use J and K to move without leaving the keyboard."
      />
    );
  }

  const listed = listedAttachments(message.attachments);
  const threadMessages = thread && thread.id === message.threadId && thread.messages.length > 1 ? thread.messages : [];
  const showToast = (text: string) => setToast((last) => ({ text, serial: (last?.serial ?? 0) + 1 }));
  const openMenu = (event: MouseEvent | ReactMouseEvent, selection: string) =>
    menu.open(event, { selection: selection.trim() });

  return (
    <section className="reader" aria-label="Message">
      <ReaderToolbar message={message} />
      <div
        className="read-body"
        onContextMenu={(event) => openMenu(event, window.getSelection()?.toString() ?? "")}
      >
        <OpenMessage
          key={message.id}
          message={message}
          hasListedAttachments={listed.length > 0}
          onOpenReference={(referenceId) => void openReference(referenceId)}
          onMenu={openMenu}
        />
        <ThreadTimeline messages={threadMessages} openId={message.id} expanded={expanded} />
      </div>
      {listed.length > 0 && <AttachmentBar key={message.id} attachments={listed} referenceId={message.referenceId} />}
      {menu.menu && (
        <ContextMenu
          x={menu.menu.x}
          y={menu.menu.y}
          onClose={menu.close}
          {...selectionMenu(message, menu.menu.target.selection, showToast)}
        />
      )}
      {toast && (
        <div key={toast.serial} className="pane-toast" role="status" onAnimationEnd={() => setToast(null)}>
          <Icon name="check" size={13} />
          {toast.text}
        </div>
      )}
    </section>
  );
}

/** The right-click menu of the body: the selection, or else the message, as a to-do or a reference. */
function selectionMenu(
  message: MessageDetail,
  selection: string,
  showToast: (text: string) => void,
): { header: string; sections: ContextMenuSection[] } {
  const source = selection || message.subject;
  const { referenceId } = message;
  const first = [
    {
      id: "task",
      label: selection ? "Task from selection" : "Task from this email",
      icon: "checkSquare" as const,
      onSelect: async () => {
        const title = todoTitle(source);
        await useWorkStore.getState().createTodo({
          title,
          referenceId: referenceId ?? undefined,
          mailboxId: message.mailboxId,
          sourceEmailId: message.id,
        });
        showToast(`Task created: ${title.slice(0, 60)}`);
      },
    },
    {
      id: "reference",
      label: selection ? "New reference from selection" : "New reference from this email",
      icon: "hash" as const,
      onSelect: async () => {
        const made = await apiClient.createReference({
          title: referenceTitle(source),
          primaryMailboxId: message.mailboxId,
          externalIds: [],
          emailIds: [message.id],
        });
        await openReference(made.referenceId);
      },
    },
    ...(referenceId
      ? [{ id: "open-reference", label: "Open its reference", icon: "hash" as const, onSelect: () => openReference(referenceId) }]
      : []),
  ];
  return {
    header: selection ? `“${selection.slice(0, 60)}”…` : message.subject,
    sections: [
      { items: first },
      {
        items: [
          {
            id: "copy",
            label: "Copy",
            icon: "file",
            disabled: !selection,
            onSelect: () => navigator.clipboard.writeText(selection),
          },
        ],
      },
    ],
  };
}
