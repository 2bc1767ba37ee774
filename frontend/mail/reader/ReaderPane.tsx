import { useState, type MouseEvent as ReactMouseEvent } from "react";
import type { MessageDetail } from "../../core/contract/index.js";
import { useMailStore } from "../../core/stores/index.js";
import { commandItem, withTarget } from "../../shell/commands/index.js";
import { ContextMenu, useContextMenuTrigger, type ContextMenuSection } from "../../shell/ContextMenu.js";
import { openReference } from "../../shell/nav.js";
import { SkeletonList, StateCard } from "../../shell/StateCards.js";
import { Icon } from "../../styles/icons/Icon.js";
import { AttachmentBar } from "../attachments/AttachmentBar.js";
import { copySelection, newReference, newTodo, openItsReference, referenceFromSelection, todoFromSelection } from "../commands/index.js";
import { listedAttachments } from "./messageParts.js";
import { OpenMessage } from "./OpenMessage.js";
import { ReaderToolbar } from "./ReaderToolbar.js";
import { ThreadTimeline, useExpandedRows } from "./ThreadTimeline.js";

interface SelectionTarget {
  selection: string;
}

/** The reader's cell of the mail grid (or the whole of a popped-out window), empty or not. */
const READER_CELL = "pane pane-read reader";

/** The open message of the mail store with everything the user does to it. */
export function ReaderPane() {
  const message = useMailStore((state) => state.selectedMessage);
  const thread = useMailStore((state) => state.selectedThread);
  const loading = useMailStore((state) => state.detailLoading);
  const failure = useMailStore((state) => (state.openFailure?.emailId === state.selectedEmailId ? state.openFailure : null));
  const menu = useContextMenuTrigger<SelectionTarget>();
  const [toast, setToast] = useState<{ text: string; serial: number } | null>(null);
  const expanded = useExpandedRows(message?.threadId ?? null);

  // A message that could not be opened says so in place of the list row it opened with.
  if (failure && (!message || message.bodyPending))
    return (
      <div className={READER_CELL}>
        <StateCard
          icon="alert"
          tone="warn"
          title="This message could not be opened"
          body={failure.text}
          action={
            <button type="button" className="btn btn-secondary" onClick={() => void useMailStore.getState().reloadMessage(failure.emailId)}>
              Try again
            </button>
          }
        />
      </div>
    );

  if (!message)
    return (
      <div className={READER_CELL}>
        {loading ? (
          <SkeletonList rows={4} />
        ) : (
          <StateCard
            icon="mail"
            title="Nothing selected"
            body="Pick a message on the left. Use J and K to move without leaving the keyboard."
          />
        )}
      </div>
    );

  const listed = listedAttachments(message.attachments);
  const threadMessages = thread && thread.id === message.threadId && thread.messages.length > 1 ? thread.messages : [];
  const showToast = (text: string) => setToast((last) => ({ text, serial: (last?.serial ?? 0) + 1 }));
  const openMenu = (event: MouseEvent | ReactMouseEvent, selection: string) =>
    menu.open(event, { selection: selection.trim() });

  return (
    <section className={READER_CELL} aria-label="Message">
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
  const target = { message, selection };
  const task = selection ? withTarget(todoFromSelection, target) : withTarget(newTodo, message);
  const reference = selection ? withTarget(referenceFromSelection, target) : withTarget(newReference, message);
  const itsReference = withTarget(openItsReference, message);
  return {
    header: selection ? `“${selection.slice(0, 60)}”…` : message.subject,
    sections: [
      {
        items: [
          {
            ...commandItem(task, { label: selection ? undefined : "Task from this email", icon: "checkSquare" }),
            onSelect: async () => showToast(`Task created: ${(await task.run()).slice(0, 60)}`),
          },
          commandItem(reference, { icon: "hash" }),
          ...(itsReference.enabled() ? [commandItem(itsReference, { icon: "hash" })] : []),
        ],
      },
      { items: [commandItem(withTarget(copySelection, selection), { icon: "file" })] },
    ],
  };
}
