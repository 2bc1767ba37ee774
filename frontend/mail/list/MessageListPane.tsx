import { useCallback, useEffect, useRef } from "react";
import { useShallow } from "zustand/react/shallow";
import type { MessageSummary } from "../../core/contract/index.js";
import { digestSignatures, useDigestPoller, useMailStore, useNavigationStore, type ListFilter } from "../../core/stores/index.js";
import { ContextMenu, useContextMenuTrigger } from "../../shell/ContextMenu.js";
import { useWindowedList, WindowSpacer } from "../../shell/windowedList/index.js";
import { NoSearchResultsState, SkeletonList, StateCard } from "../../shell/StateCards.js";
import { Icon } from "../../styles/icons/Icon.js";
import type { IconName } from "../../styles/icons/iconSet.js";
import { useMailboxStatsRefresh } from "../useMailboxStatsRefresh.js";
import { SearchBanner, StalledBanner, SyncBanner } from "./ListBanners.js";
import { listScope, type ListScope } from "./listScope.js";
import { MessageRow } from "./MessageRow.js";
import { MoveMenu } from "./MoveMenu.js";
import { rowMenuSections } from "./rowMenu.js";
import { SearchFilterPanel } from "./SearchFilterPanel.js";
import { useEndlessPaging } from "./useEndlessPaging.js";

/** Height of a row with its chip line, taken until the row is drawn. */
const ROW_ESTIMATE = 112;

export const listFilterTabs: { id: ListFilter; label: string }[] = [
  { id: "all", label: "All" },
  { id: "unread", label: "Unread" },
  { id: "starred", label: "Starred" },
];

const mail = () => useMailStore.getState();

function BulkBar({ ticked }: { ticked: string[] }) {
  const action = (label: string, icon: IconName, run: () => unknown, danger = false) => (
    <button type="button" className={danger ? "is-danger" : undefined} onClick={() => void run()}>
      <Icon name={icon} size={14} />
      {label}
    </button>
  );
  return (
    <div className="bulk-bar">
      <span className="bulk-count">{ticked.length} selected</span>
      {action("Read", "eye", () => mail().bulkRead(true))}
      {action("Unread", "eyeOff", () => mail().bulkRead(false))}
      {action("Star", "star", () => mail().bulkStar(true))}
      {action("Archive", "archive", () => mail().bulkMoveToSpecial("ARCHIVE"))}
      <MoveMenu emailIds={ticked} />
      {action("Trash", "trash", () => mail().bulkMoveToSpecial("TRASH"), true)}
      <button type="button" className="bulk-clear" onClick={() => mail().clearSelection()}>
        <Icon name="x" size={14} />
        Clear
      </button>
    </div>
  );
}

function SelectAll({ rows, ticked }: { rows: number; ticked: number }) {
  const box = useRef<HTMLInputElement>(null);
  const all = rows > 0 && ticked >= rows;
  const some = ticked > 0 && !all;
  useEffect(() => {
    if (box.current) box.current.indeterminate = some;
  }, [some]);
  return (
    <label className="select-all" title="Select everything in this view">
      <input
        ref={box}
        type="checkbox"
        aria-label="Select everything in this view"
        checked={all}
        onChange={(event) => mail().selectVisible(event.target.checked)}
      />
    </label>
  );
}

function ListHead({ rows, ticked, filter, syncing }: { rows: number; ticked: number; filter: ListFilter; syncing: boolean }) {
  return (
    <div className="list-head">
      <SelectAll rows={rows} ticked={ticked} />
      <div className="list-tabs" role="tablist">
        {listFilterTabs.map((tab) => (
          <button
            key={tab.id}
            type="button"
            role="tab"
            aria-selected={tab.id === filter}
            className={tab.id === filter ? "list-tab is-active" : "list-tab"}
            onClick={() => void mail().setListFilter(tab.id)}
          >
            {tab.label}
          </button>
        ))}
      </div>
      <button
        type="button"
        className={syncing ? "icon-button is-busy" : "icon-button"}
        title="Send and receive"
        aria-label="Send and receive"
        disabled={syncing}
        aria-busy={syncing}
        onClick={() => void mail().sendAndReceive({ force: true })}
      >
        <Icon name="refresh" size={15} className={syncing ? "is-spinning" : undefined} />
      </button>
    </div>
  );
}

function EmptyList({ scope, search, query, error, loading }: { scope: ListScope; search: boolean; query: string; error: string | null; loading: boolean }) {
  if (loading) return <SkeletonList rows={8} />;
  if (scope.noReadAccess)
    return (
      <StateCard
        tone="warn"
        icon="lock"
        title="No access to this mailbox"
        body="You can administer this mailbox, but reading its mail needs a grant. An Owner or Admin gives access in Settings → Mailbox permissions."
      />
    );
  if (error) return <StateCard tone="warn" icon="alert" title="Could not load this view" body={error} />;
  if (search) return <NoSearchResultsState query={query} />;
  if (scope.indexing)
    return (
      <StateCard
        tone="info"
        icon="refresh"
        title="Syncing this mailbox"
        body="Messages appear here the moment they are indexed — the newest come first, and you can read them right away."
      />
    );
  return <StateCard icon="inbox" title="No mail here" body="Nothing in this view yet." />;
}

/** The middle column of the mail workspace: the rows of the chosen list or search. */
export function MessageListPane() {
  const state = useMailStore(
    useShallow((s) => ({
      messages: s.messages,
      selectedIds: s.selectedIds,
      selectedEmailId: s.selectedEmailId,
      unified: s.unified,
      mailboxes: s.mailboxes,
      activeMailboxId: s.activeMailboxId,
      listFilter: s.listFilter,
      syncing: s.syncing,
      searchFocused: s.searchFocused,
      searchQuery: s.searchQuery,
      listLoading: s.listLoading,
      error: s.error,
      nextBefore: s.nextBefore,
      loadingMore: s.loadingMore,
    })),
  );
  const syncSignature = useDigestPoller((s) => digestSignatures(s.digest).sync);
  const view = useNavigationStore((s) => s.view);
  const { messages, selectedIds, nextBefore } = state;
  const search = view === "search";
  const scope = listScope(state.mailboxes, state.unified, state.activeMailboxId);

  useMailboxStatsRefresh(scope.indexing || scope.backlog > 0, `${scope.indexing}:${scope.backlog}:${syncSignature}`);

  const list = useRef<HTMLUListElement | null>(null);
  const sentinel = useRef<HTMLLIElement>(null);
  useEndlessPaging(list, sentinel, nextBefore, messages.length);
  const keyOf = useCallback((index: number) => messages[index]?.id ?? String(index), [messages]);
  const selectedIndex = state.selectedEmailId === null ? -1 : messages.findIndex((row) => row.id === state.selectedEmailId);
  const drawn = useWindowedList<HTMLUListElement>({ count: messages.length, estimate: ROW_ESTIMATE, keyOf, selected: selectedIndex });
  const windowRef = drawn.ref;
  const listRef = useCallback(
    (element: HTMLUListElement | null) => {
      list.current = element;
      windowRef(element);
    },
    [windowRef],
  );

  // The trigger's `open` is one callback for the pane's life, so opening a menu re-renders no row.
  const trigger = useContextMenuTrigger<MessageSummary>();

  const ticked = new Set(selectedIds);
  const tickedShown = messages.reduce((count, row) => count + (ticked.has(row.id) ? 1 : 0), 0);

  return (
    <section className="pane pane-list" aria-label="Messages">
      {selectedIds.length > 0 && <BulkBar ticked={selectedIds} />}
      <ListHead rows={messages.length} ticked={tickedShown} filter={state.listFilter} syncing={state.syncing} />
      {trigger.menu && (
        <ContextMenu
          x={trigger.menu.x}
          y={trigger.menu.y}
          header={trigger.menu.target.subject}
          sections={rowMenuSections(trigger.menu.target)}
          onClose={trigger.close}
        />
      )}
      {(search || state.searchFocused) && <SearchFilterPanel />}
      {search && <SearchBanner query={state.searchQuery} />}
      {!search && scope.stalled.length > 0 && <StalledBanner scope={scope} />}
      {!search && <SyncBanner scope={scope} />}
      {messages.length === 0 ? (
        <EmptyList scope={scope} search={search} query={state.searchQuery} error={state.error} loading={state.listLoading} />
      ) : (
        <ul className="message-list" ref={listRef}>
          <WindowSpacer as="li" height={drawn.before} />
          {messages.slice(drawn.start, drawn.end).map((message, at) => (
            <MessageRow
              key={message.id}
              message={message}
              selected={message.id === state.selectedEmailId}
              ticked={ticked.has(message.id)}
              unified={state.unified}
              onMenu={trigger.open}
              index={drawn.start + at}
              setSize={nextBefore === null ? messages.length : -1}
            />
          ))}
          <WindowSpacer as="li" height={drawn.after} />
          {nextBefore !== null && (
            <li className="list-sentinel" ref={sentinel}>
              <span className="list-sentinel-text">{state.loadingMore ? "Loading older messages…" : ""}</span>
            </li>
          )}
        </ul>
      )}
    </section>
  );
}
