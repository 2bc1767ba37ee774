import { useState } from "react";
import { CreateTodoRequest, inputLimits, type MessageDetail, type Todo } from "../../core/contract/index.js";
import { useWorkStore } from "../../core/stores/index.js";
import { formatRelativeDay } from "../../shell/dates.js";
import { LengthCounter } from "../../shell/LengthCounter.js";
import { useWrite } from "../../shell/useWrite.js";
import { Icon } from "../../styles/icons/Icon.js";
import { todosFor } from "./railContent.js";
import { FailureLine } from "../../shell/FailureLine.js";

const titleLimits = inputLimits(CreateTodoRequest.shape.title);

function TodoChip({ todo }: { todo: Todo }) {
  if (todo.status === "WAITING" && todo.waitingOn) return <span className="chip chip-warn">{`waiting on ${todo.waitingOn.toLowerCase()}`}</span>;
  if (!todo.dueAt) return null;
  return <span className={todo.isOverdue ? "chip chip-overdue" : "chip"}>{formatRelativeDay(todo.dueAt)}</span>;
}

/** The open message's to-dos, ticked off and added in place. */
export function RailTodoCard({ message }: { message: MessageDetail }) {
  const buckets = useWorkStore((state) => state.buckets);
  const updateTodo = useWorkStore((state) => state.updateTodo);
  const createTodo = useWorkStore((state) => state.createTodo);
  const [draft, setDraft] = useState("");
  const write = useWrite();
  const saving = write.running !== null;
  const failure = write.error;
  const todos = todosFor(buckets, message);

  // What was typed stays until the task is saved.
  async function add() {
    const title = draft.trim();
    if (!title) return;
    const outcome = await write.run(
      true,
      () => createTodo({ title, mailboxId: message.mailboxId, sourceEmailId: message.id, referenceId: message.referenceId ?? undefined }),
      { fallback: "That task could not be saved" },
    );
    if (outcome.done) setDraft("");
  }

  return (
    <section className="context-card">
      <div className="context-card-head">
        <Icon name="checkSquare" size={14} />
        <strong>TODOs</strong>
      </div>
      {todos.length === 0 ? (
        <p className="muted">Nothing outstanding on this message.</p>
      ) : (
        <ul className="todo-mini">
          {todos.map((todo) => {
            const done = todo.status === "DONE";
            return (
              <li key={todo.id} className={done ? "is-done" : undefined}>
                <label>
                  <input
                    type="checkbox"
                    checked={done}
                    onChange={() => void updateTodo(todo.id, { status: done ? "TODO" : "DONE" })}
                  />
                  <span>{todo.title}</span>
                </label>
                <TodoChip todo={todo} />
              </li>
            );
          })}
        </ul>
      )}
      <form
        className="todo-add"
        onSubmit={(event) => {
          event.preventDefault();
          void add();
        }}
      >
        <input className="field" placeholder="Add a task…" aria-label="New task" value={draft} {...titleLimits} onChange={(event) => setDraft(event.target.value)} />
        <LengthCounter value={draft} max={titleLimits.maxLength} />
        <button type="submit" className="icon-button" aria-label="Add task" disabled={saving}>
          <Icon name="plus" size={14} />
        </button>
      </form>
      <FailureLine text={failure} />
    </section>
  );
}
