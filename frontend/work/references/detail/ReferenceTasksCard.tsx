import { useState, type FormEvent } from "react";
import { CreateTodoRequest, inputLimits, type ReferenceDetail, type Todo } from "../../../core/contract/index.js";
import { useNavigationStore, useWorkStore } from "../../../core/stores/index.js";
import { bindEscape } from "../../../shell/useEscape.js";
import { formatDate } from "../../../shell/dates.js";
import { LengthCounter } from "../../../shell/LengthCounter.js";
import { scrollRegion } from "../../../shell/scrollRegion.js";
import { useWrite } from "../../../shell/useWrite.js";
import { Icon } from "../../../styles/icons/Icon.js";
import { openPoints, taskGroups, taskLine, taskTitle } from "./sideText.js";

const titleLimits = inputLimits(CreateTodoRequest.shape.title);

export interface ReferenceTasksCardProps {
  reference: ReferenceDetail;
  tasks: Todo[];
  busy: boolean;
  /** Runs a write with the page's busy mark, one at a time. */
  runBusy: (write: () => Promise<void>) => Promise<void>;
}

function TaskForm({ referenceId, onClose }: { referenceId: string; onClose: () => void }) {
  const [text, setText] = useState("");
  const write = useWrite();
  bindEscape(onClose);

  // A refused task goes to the window's notices and the form keeps its text.
  async function add(event: FormEvent) {
    event.preventDefault();
    const title = text.trim();
    if (title.length < 2) return;
    const outcome = await write.run(true, () => useWorkStore.getState().createTodo({ title, referenceId }), { notice: true });
    if (!outcome.done) return;
    setText("");
    onClose();
  }

  return (
    <form className="ref-task-add" onSubmit={(event) => void add(event)}>
      <input type="text" autoFocus placeholder="What has to happen" value={text} {...titleLimits} onChange={(event) => setText(event.target.value)} />
      <LengthCounter value={text} max={titleLimits.maxLength} />
      <button type="submit" className="btn btn-primary btn-sm" disabled={write.running !== null}>
        Add
      </button>
    </form>
  );
}

function TaskItem({ task, done, busy, onToggle }: { task: Todo; done: boolean; busy: boolean; onToggle: () => void }) {
  const line = taskLine(task);
  return (
    <li className={done ? "is-done" : undefined}>
      <button type="button" className="todo-check" aria-label={done ? "Reopen" : "Mark done"} disabled={busy} onClick={onToggle}>
        <Icon name={done ? "checkSquare" : "square"} size={14} />
      </button>
      <div className="ref-task-main">
        <strong>{task.title}</strong>
        {line && <span className="muted small"> {line}</span>}
      </div>
      {task.createdByKind === "SYSTEM" && (
        <span className="pill ai-pill" title="Zarim found this in the mail">
          <Icon name="sparkle" size={10} />
        </span>
      )}
      {task.dueAt && <span className={`due-flag${task.isOverdue ? " is-overdue" : ""}`}>{formatDate(task.dueAt)}</span>}
    </li>
  );
}

export function ReferenceTasksCard({ reference, tasks, busy, runBusy }: ReferenceTasksCardProps) {
  const [adding, setAdding] = useState(false);
  const { open, done } = taskGroups(tasks);
  const points = openPoints(reference.memory);

  const toggle = (task: Todo, isDone: boolean) => runBusy(() => useWorkStore.getState().updateTodo(task.id, { status: isDone ? "TODO" : "DONE" }));

  const pointTask = (point: string) => runBusy(() => useWorkStore.getState().createTodo({ title: taskTitle(point), referenceId: reference.id }));

  return (
    <section className="context-card ref-panel">
      <div className="context-card-head">
        <span className="card-icon tone-green">
          <Icon name="checkSquare" size={14} />
        </span>
        <strong>Tasks</strong>
        <span className="count">{open.length}</span>
        <button type="button" className="link-button" onClick={() => setAdding(!adding)}>
          <Icon name="plus" size={12} />
          Add
        </button>
      </div>
      {adding && <TaskForm referenceId={reference.id} onClose={() => setAdding(false)} />}
      <div className="ref-panel-scroll" {...scrollRegion("Tasks")}>
        {open.length === 0 && done.length === 0 && points.length === 0 && (
          <p className="muted small">Nothing outstanding. Tasks made here, or accepted from Zarim, show up in My work as well.</p>
        )}
        {(open.length > 0 || done.length > 0) && (
          <ul className="ref-task-list">
            {open.map((task) => (
              <TaskItem key={task.id} task={task} done={false} busy={busy} onToggle={() => void toggle(task, false)} />
            ))}
            {done.map((task) => (
              <TaskItem key={task.id} task={task} done busy={busy} onToggle={() => void toggle(task, true)} />
            ))}
          </ul>
        )}
        {points.length > 0 && (
          <>
            <p className="muted small ref-points-head">Open points Zarim read in the mail — one click makes a task:</p>
            <ul className="outstanding-list">
              {points.map((point, index) => (
                <li key={index}>
                  {point}
                  <button type="button" className="link-button" onClick={() => void pointTask(point)}>
                    → Task
                  </button>
                </li>
              ))}
            </ul>
          </>
        )}
      </div>
      <button type="button" className="row-link" onClick={() => useNavigationStore.getState().setView("work")}>
        Open in My work
        <Icon name="chevronRight" size={12} />
      </button>
    </section>
  );
}
