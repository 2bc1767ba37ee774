import { useEffect, useMemo, useState, type CSSProperties, type FormEvent } from "react";
import { useWorkStore } from "../../core/stores/index.js";
import { PaneResizer, usePaneStore } from "../../shell/panes/index.js";
import { Icon } from "../../styles/icons/Icon.js";
import { ActiveWorkStrip } from "./ActiveWorkStrip.js";
import { AssistantRail } from "./AssistantRail.js";
import { activeWork, dayPills } from "./myWorkText.js";
import { onFirstUse } from "../../shell/onFirstUse.js";

const TodosView = onFirstUse(() => import("../todos/index.js").then((module) => module.TodosView), null);

const MIN_TITLE = 2;

function reloadWork() {
  const work = useWorkStore.getState();
  void work.loadMyWork();
  void work.loadReferences({});
}

function QuickAdd() {
  const [title, setTitle] = useState("");
  const [adding, setAdding] = useState(false);
  const trimmed = title.trim();

  const submit = (event: FormEvent) => {
    event.preventDefault();
    if (adding || trimmed.length < MIN_TITLE) return;
    setAdding(true);
    // A refusal keeps the text and is left to the window's failure notice.
    void useWorkStore
      .getState()
      .createTodo({ title: trimmed })
      .then(() => setTitle(""))
      .finally(() => setAdding(false));
  };

  return (
    <form className="mywork-add" onSubmit={submit}>
      <Icon name="checkSquare" size={14} />
      <input aria-label="New task" placeholder="Add a task and press Enter…" value={title} onChange={(event) => setTitle(event.target.value)} />
      {trimmed.length >= MIN_TITLE && (
        <button type="submit" className="btn-primary small" disabled={adding}>
          {adding ? "…" : "Add"}
        </button>
      )}
    </form>
  );
}

/** The member's own day: what is due, the active work, the to-dos and the assistant rail. */
export function MyWorkView() {
  const buckets = useWorkStore((state) => state.buckets);
  const references = useWorkStore((state) => state.references);
  const loadError = useWorkStore((state) => state.loadError);
  const railWidth = usePaneStore((state) => state.widths.workRail);
  const pills = dayPills(buckets);
  const active = useMemo(() => activeWork(references), [references]);

  useEffect(() => {
    const work = useWorkStore.getState();
    void work.loadMyWork();
    void work.loadSuggestions();
    void work.loadReferences({});
  }, []);

  return (
    <div className="mywork" style={{ "--pane-work-rail": `${railWidth}px` } as CSSProperties}>
      <div className="mywork-main">
        <div className="mywork-head">
          <div className="mywork-title">
            <h1>My work</h1>
            <div className="day-line">
              {pills.map((pill) => (
                <span key={pill.text} className={pill.tone ? `day-pill is-${pill.tone}` : "day-pill"}>
                  {pill.icon && <Icon name={pill.icon} size={11} />}
                  {pill.text}
                </span>
              ))}
            </div>
          </div>
          <QuickAdd />
        </div>
        {loadError && (
          <div className="notice-bar" role="alert">
            <Icon name="alert" size={14} />
            <span>{loadError}</span>
            <button type="button" className="link-button" onClick={reloadWork}>
              Try again
            </button>
          </div>
        )}
        {active.length > 0 && <ActiveWorkStrip references={active} />}
        <TodosView />
      </div>
      <PaneResizer pane="workRail" edge="end" label="Assistant panel width" />
      <AssistantRail />
    </div>
  );
}
