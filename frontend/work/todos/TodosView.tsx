import { useEffect, useMemo, useRef, useState } from "react";
import type { ApiClient } from "../../core/api/index.js";
import type { Todo } from "../../core/contract/index.js";
import { useWorkStore } from "../../core/stores/index.js";
import { ContextMenu, useContextMenuTrigger, type ContextMenuSection } from "../../shell/ContextMenu.js";
import { firstStop, useFocusStays } from "../../shell/focusMoves.js";
import { useRead } from "../../shell/useRead.js";
import { useWrite } from "../../shell/useWrite.js";
import { WindowedRows } from "../../shell/windowedList/index.js";
import { Icon } from "../../styles/icons/Icon.js";
import { TodoRow, openTodoReference } from "./TodoRow.js";
import {
  completionProposals,
  laneCount,
  laneSectionsOf,
  lanes,
  sortOptions,
  todoLists,
  weekHorizon,
  type LaneId,
  type TodoSort,
} from "./todoLists.js";
import { useFirstShown } from "./useFirstShown.js";

function menuSections(todo: Todo): ContextMenuSection[] {
  const work = useWorkStore.getState();
  const done = todo.status === "DONE";
  const first: ContextMenuSection = {
    items: [
      {
        id: "done",
        label: done ? "Reopen" : "Mark done",
        icon: "check",
        onSelect: () => work.updateTodo(todo.id, { status: done ? "TODO" : "DONE" }),
      },
    ],
  };
  if (!todo.assigneeMembershipId) {
    first.items.push({
      id: "claim",
      label: "Take this on",
      icon: "userCheck",
      onSelect: () => work.claimTodo(todo.id),
    });
  }
  if (todo.referenceId) first.items.push({ id: "ref", label: "Open reference", icon: "hash", onSelect: () => openTodoReference(todo) });
  return [first, { items: [{ id: "delete", label: "Delete task", icon: "trash", danger: true, onSelect: () => work.deleteTodo(todo.id) }] }];
}

function EmptyLane({ lane }: { lane: LaneId }) {
  const [title, body] =
    lane === "done"
      ? ["Nothing completed yet", "Tasks you finish will collect here."]
      : ["Nothing here. That is a good thing.", "You are all caught up. New tasks, references and requests appear here as they come in."];
  return (
    <div className="work-empty">
      <div className="work-empty-mark">
        <Icon name="checkSquare" size={26} />
      </div>
      <h3>{title}</h3>
      <p className="muted">{body}</p>
    </div>
  );
}

const noTodos: Todo[] = [];
/** Height of a to-do's row, taken until it is drawn. */
const TODO_ROW = 46;
const todoKey = (todo: Todo) => todo.id;
const readCompleted = (api: ApiClient) => api.todos({ status: "DONE", includeDone: true });

/** The member's to-dos by lane, shown inside My work. */
export function TodosView() {
  const buckets = useWorkStore((state) => state.buckets);
  const todosLoading = useWorkStore((state) => state.todosLoading);
  const suggestions = useWorkStore((state) => state.suggestions);
  const [opened] = useState(() => Date.now());
  // Loaded once while the view stays open; a failed read leaves the done lane empty.
  const completed = useRead(readCompleted, [], { asLoaded: true }).data ?? noTodos;
  const [lane, setLane] = useState<LaneId>("all");
  const [sort, setSort] = useState<TodoSort>("due");
  const write = useWrite<string>();
  const completing = write.running;
  const menu = useContextMenuTrigger<Todo>();

  useEffect(() => {
    const work = useWorkStore.getState();
    void work.loadMyWork();
    void work.loadSuggestions();
  }, []);

  const proposals = useMemo(() => completionProposals(suggestions), [suggestions]);
  const lists = useMemo(() => todoLists(buckets, completed, proposals, weekHorizon(new Date(opened))), [buckets, completed, proposals, opened]);
  const sections = laneSectionsOf(lane, lists, sort);
  const drawnProposals = sections.flatMap((section) => section.rows.flatMap((todo) => proposals.get(todo.id)?.id ?? []));
  const shownAt = useFirstShown(drawnProposals);

  // A tick is disabled as it completes its to-do, which then leaves the list: the focus goes on to
  // the tick standing in its place (or the last one), not to the page.
  const main = useRef<HTMLDivElement>(null);
  const tickedAt = useRef(0);
  const ticks = (region: HTMLElement) => [...region.querySelectorAll<HTMLElement>(".todo-check")];
  useFocusStays(main, (region) => {
    const open = ticks(region).filter((tick) => !tick.matches(":disabled"));
    return open.find((tick) => ticks(region).indexOf(tick) >= tickedAt.current) ?? open.at(-1) ?? firstStop(region);
  });

  // A refusal goes to the window's notices.
  const complete = (todo: Todo) => {
    const region = main.current;
    if (region) tickedAt.current = Math.max(0, ticks(region).findIndex((tick) => tick.closest("li")?.contains(document.activeElement)));
    void write.run(todo.id, () => useWorkStore.getState().updateTodo(todo.id, { status: "DONE" }), { notice: true });
  };

  let body;
  if (todosLoading && !buckets) body = <p className="muted">Loading your work…</p>;
  else if (sections.length === 0) body = <EmptyLane lane={lane} />;
  else {
    body = sections.map((section) => (
      <section key={section.title} className="todo-section">
        <h3 className={`section-head is-${section.tone}`}>
          {section.title}
          <span className="muted small">{` ${section.rows.length}`}</span>
        </h3>
        <WindowedRows className="todo-rows" rows={section.rows} keyOf={todoKey} estimate={TODO_ROW}>
          {(todo, _index, place) => (
            <TodoRow
              key={todo.id}
              todo={todo}
              completing={completing === todo.id}
              proposal={proposals.get(todo.id)}
              shownAt={shownAt}
              onComplete={complete}
              onMenu={menu.open}
              place={place}
            />
          )}
        </WindowedRows>
      </section>
    ));
  }

  return (
    <div className="work-view is-embedded">
      <div className="lane-row">
        <div className="lane-chips">
          {lanes.map((entry) => {
            const tone = entry.tone ? ` is-${entry.tone}` : "";
            return (
              <button
                key={entry.id}
                type="button"
                className={`lane${entry.id === lane ? " is-active" : ""}${tone}`}
                aria-pressed={entry.id === lane}
                onClick={() => setLane(entry.id)}
              >
                {entry.label}
                <span className="lane-count">{laneCount(entry, lists)}</span>
              </button>
            );
          })}
        </div>
        <label className="lane-sort">
          <span className="muted small">Sort by</span>
          <select value={sort} onChange={(event) => setSort(event.target.value as TodoSort)}>
            {sortOptions.map((option) => (
              <option key={option.value} value={option.value}>
                {option.label}
              </option>
            ))}
          </select>
        </label>
      </div>
      <div className="todo-layout">
        <div className="todo-main" ref={main}>
          {body}
        </div>
      </div>
      {menu.menu && (
        <ContextMenu x={menu.menu.x} y={menu.menu.y} header={menu.menu.target.title} sections={menuSections(menu.menu.target)} onClose={menu.close} />
      )}
    </div>
  );
}
