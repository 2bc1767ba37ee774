import { useCallback, useEffect, useMemo, useState } from "react";
import type { Reference, ReferenceState } from "../../core/contract/index.js";
import { readSetting, storedSettings, writeSetting } from "../../core/prefs/index.js";
import type { ReferenceFilter } from "../../core/stores/workStore.js";
import { useWorkStore } from "../../core/stores/index.js";
import { liveTermLabel } from "../../core/terminology/index.js";
import { ContextMenu } from "../../shell/ContextMenu.js";
import { SkeletonList, StateCard } from "../../shell/StateCards.js";
import { WindowedRows } from "../../shell/windowedList/index.js";
import { Icon } from "../../styles/icons/Icon.js";
import { ReferenceDetailView } from "./detail/ReferenceDetailView.js";
import { NewReferenceDialog } from "./NewReferenceDialog.js";
import { ReferenceCard, ReferenceRow } from "./ReferenceCard.js";
import { ReferenceGrid } from "./ReferenceGrid.js";
import {
  referenceMenuItems,
  ReferenceSorts,
  ReferenceStateTabs,
  sortReferences,
  type ListChoice,
  type ReferenceLayout,
} from "./referenceList.js";
import { ReferenceStatsStrip } from "./ReferenceStatsStrip.js";
import { DuplicateCodeBanner, MergeUndoBar } from "./merge/index.js";
import "../../styles/sheets/references.js";

/** Height of a reference's row, taken until it is drawn. */
const REFERENCE_ROW = 64;
const referenceKey = (reference: Reference) => reference.id;

/** The references the user may see, or the detail of the open one. */
export function ReferencesView() {
  const active = useWorkStore((s) => s.activeReference);
  const [choice, setChoice] = useState<ListChoice>({ tab: "", waitingOnly: false });
  const [filterText, setFilterText] = useState("");
  const [sort, setSort] = useState<string>("activity");
  const [layout, setLayout] = useState<ReferenceLayout>(() => readSetting(storedSettings.referenceLayout));
  const [mergeId, setMergeId] = useState<string | null>(null);

  useEffect(() => {
    writeSetting(storedSettings.referenceLayout, layout);
  }, [layout]);

  const query = useMemo<ReferenceFilter>(
    () => ({ ...(choice.tab ? { state: choice.tab } : {}), waiting: String(choice.waitingOnly), search: filterText }),
    [choice, filterText],
  );
  useEffect(() => {
    void useWorkStore.getState().loadReferences(query);
  }, [query]);

  const forgetMerge = useCallback(() => setMergeId(null), []);

  return (
    <>
      {mergeId && <MergeUndoBar mergeId={mergeId} onForget={forgetMerge} />}
      {active ? (
        <ReferenceDetailView onMerged={setMergeId} />
      ) : (
        <ReferenceList
          choice={choice}
          onChoice={setChoice}
          filterText={filterText}
          onFilterText={setFilterText}
          sort={sort}
          onSort={setSort}
          layout={layout}
          onLayout={setLayout}
          query={query}
        />
      )}
    </>
  );
}

interface ReferenceListProps {
  choice: ListChoice;
  onChoice: (choice: ListChoice) => void;
  filterText: string;
  onFilterText: (text: string) => void;
  sort: string;
  onSort: (sort: string) => void;
  layout: ReferenceLayout;
  onLayout: (layout: ReferenceLayout) => void;
  query: ReferenceFilter;
}

function ReferenceList({ choice, onChoice, filterText, onFilterText, sort, onSort, layout, onLayout, query }: ReferenceListProps) {
  const references = useWorkStore((s) => s.references);
  const loading = useWorkStore((s) => s.referencesLoading);
  const loadError = useWorkStore((s) => s.loadError);
  const term = liveTermLabel("reference");
  const plural = liveTermLabel("reference", { plural: true });
  const [menu, setMenu] = useState<{ x: number; y: number; reference: Reference } | null>(null);
  const [creating, setCreating] = useState(false);
  const sorted = useMemo(() => sortReferences(references, sort), [references, sort]);

  const open = (referenceId: string) => void useWorkStore.getState().openReference(referenceId);
  const openMenu = (at: { x: number; y: number }, reference: Reference) => setMenu({ ...at, reference });
  const move = (reference: Reference, state: ReferenceState) => useWorkStore.getState().updateReference(reference.id, { state });

  function body() {
    if (loading && references.length === 0) return <SkeletonList rows={6} />;
    if (loadError && references.length === 0)
      return (
        <StateCard
          icon="alert"
          tone="warn"
          title="Could not load references"
          body={loadError}
          action={
            <button type="button" className="btn btn-primary" onClick={() => void useWorkStore.getState().loadReferences(query)}>
              Try again
            </button>
          }
        />
      );
    if (references.length === 0)
      return (
        <StateCard
          icon="hash"
          title="No references yet"
          body="Connect a mailbox and Zarim proposes the units of work already sitting in it. Nothing to migrate, nothing to set up."
        />
      );
    if (layout === "list")
      return (
        <WindowedRows as="div" className="reference-rows" rows={sorted} keyOf={referenceKey} estimate={REFERENCE_ROW}>
          {(reference, _index, place) => <ReferenceRow key={reference.id} reference={reference} onOpen={open} onMenu={openMenu} place={place} />}
        </WindowedRows>
      );
    return (
      <ReferenceGrid
        references={sorted}
        card={(reference) => <ReferenceCard key={reference.id} reference={reference} onOpen={open} onMenu={openMenu} />}
        newCard={
          <button key="new" type="button" className="reference-card is-new" onClick={() => setCreating(true)}>
            <Icon name="plus" />
            New {term}
          </button>
        }
      />
    );
  }

  return (
    <div className="work-view refs-view">
      <div className="work-head">
        <div>
          <h1>{plural}</h1>
          <p className="muted">
            A {term.toLowerCase()} is a unit of work — a booking, an order, a claim. It assembles itself from the mail rather than
            being typed into a form.
          </p>
        </div>
        <button type="button" className="btn btn-primary" onClick={() => setCreating(true)}>
          <Icon name="plus" />
          New {term}
        </button>
      </div>

      <div className="filter-bar refs-tabs">
        <div className="list-tabs is-underline" role="tablist">
          {ReferenceStateTabs.map((tab) => (
            <button
              key={tab.id || "working"}
              type="button"
              role="tab"
              aria-selected={choice.tab === tab.id}
              className={`list-tab${choice.tab === tab.id ? " is-active" : ""}`}
              onClick={() => onChoice({ ...choice, tab: tab.id })}
            >
              {tab.label}
            </button>
          ))}
        </div>
        <label className="toggle-inline">
          <input
            type="checkbox"
            checked={choice.waitingOnly}
            onChange={(event) => onChoice({ ...choice, waitingOnly: event.target.checked })}
          />
          Waiting only
        </label>
      </div>

      <div className="refs-controls">
        <div className="refs-search">
          <Icon name="search" size={14} />
          <input
            type="search"
            placeholder="Filter by name, code, booking…"
            value={filterText}
            onChange={(event) => onFilterText(event.target.value)}
          />
          {filterText !== "" && (
            <button type="button" className="icon-button" aria-label="Clear filter" onClick={() => onFilterText("")}>
              <Icon name="x" size={14} />
            </button>
          )}
        </div>
        <label className="select-inline">
          <Icon name="sort" size={14} />
          <span className="muted">Sort by</span>
          <select value={sort} onChange={(event) => onSort(event.target.value)}>
            {ReferenceSorts.map((option) => (
              <option key={option.id} value={option.id}>
                {option.label}
              </option>
            ))}
          </select>
        </label>
        <div className="seg-toggle" role="group" aria-label="Layout">
          <button type="button" className={layout === "grid" ? "is-on" : undefined} aria-label="Cards" onClick={() => onLayout("grid")}>
            <Icon name="grid" size={14} />
          </button>
          <button type="button" className={layout === "list" ? "is-on" : undefined} aria-label="Rows" onClick={() => onLayout("list")}>
            <Icon name="list" size={14} />
          </button>
        </div>
      </div>

      <ReferenceStatsStrip choice={choice} onPick={onChoice} />
      <DuplicateCodeBanner />
      {body()}

      {menu && (
        <ContextMenu
          x={menu.x}
          y={menu.y}
          header={menu.reference.title}
          onClose={() => setMenu(null)}
          sections={[
            {
              items: referenceMenuItems(
                menu.reference,
                (state) => move(menu.reference, state),
                () => useWorkStore.getState().openReference(menu.reference.id),
              ),
            },
          ]}
        />
      )}
      {creating && <NewReferenceDialog onClose={() => setCreating(false)} />}
    </div>
  );
}
