import type { MouseEvent } from "react";
import type { Suggestion, Todo } from "../../core/contract/index.js";
import { useMailStore, useNavigationStore, useWorkStore } from "../../core/stores/index.js";
import type { RowPlace } from "../../shell/windowedList/index.js";
import { Icon } from "../../styles/icons/Icon.js";
import { CompletionNudge } from "./CompletionNudge.js";
import { dueFlag, statusText, waitingText } from "./todoTexts.js";

export interface TodoRowProps {
  todo: Todo;
  completing: boolean;
  proposal: Suggestion | undefined;
  shownAt: (suggestionId: string) => number;
  onComplete: (todo: Todo) => void;
  onMenu: (event: MouseEvent, todo: Todo) => void;
  /** Where the row stands in the list it is drawn in. */
  place?: RowPlace;
}

export function openTodoReference(todo: Todo): void {
  // A failure to open is left to the window's failure notice.
  if (todo.referenceId) void useWorkStore.getState().openReference(todo.referenceId);
}

export function TodoRow({ todo, completing, proposal, shownAt, onComplete, onMenu, place }: TodoRowProps) {
  const done = todo.status === "DONE";
  const due = dueFlag(todo);
  const waiting = waitingText(todo);
  const sourceEmailId = todo.sourceEmailId;

  const openSource = () => {
    if (!sourceEmailId) return;
    const mail = useMailStore.getState();
    const navigation = useNavigationStore.getState();
    navigation.setView("mail");
    void mail.selectMessage(sourceEmailId);
  };

  return (
    <li className={todo.isOverdue ? "is-overdue" : undefined} onContextMenu={(event) => onMenu(event, todo)} {...place}>
      <button type="button" className={done ? "todo-check is-done" : "todo-check"} aria-label="Mark done" disabled={completing || done} onClick={() => onComplete(todo)}>
        <Icon name={done ? "checkSquare" : "square"} size={15} />
      </button>
      <div className="todo-body">
        <div className="todo-title">{todo.title}</div>
        <div className="todo-meta">
          {todo.referenceTitle && (
            <button type="button" className="link-button" onClick={() => openTodoReference(todo)}>
              {todo.referenceTitle}
            </button>
          )}
          {waiting && <span className="muted">{waiting}</span>}
          {todo.createdByKind === "AUTOMATION" && <span className="pill muted-pill">from a rule</span>}
          {todo.createdByKind === "SYSTEM" && (
            <span className="pill ai-pill">
              <Icon name="sparkle" size={10} />
              Zarim found this
            </span>
          )}
        </div>
      </div>
      {sourceEmailId && (
        <button type="button" className="icon-button" title="Open the message this came from" onClick={openSource}>
          <Icon name="mail" size={13} />
        </button>
      )}
      <span className={due.tone ? `due-flag ${due.tone}` : "due-flag"}>{due.text}</span>
      <span className="pill">{statusText(todo.status)}</span>
      {proposal && <CompletionNudge proposal={proposal} shownAt={shownAt} />}
    </li>
  );
}
