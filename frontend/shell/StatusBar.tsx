import { useReachability } from "../core/connection/reachability.js";
import { useShallow } from "zustand/react/shallow";
import type { Mailbox, TodoBuckets } from "../core/contract/index.js";
import { listTotal, useMailStore, useNavigationStore, useWorkStore } from "../core/stores/index.js";
import { Icon } from "../styles/icons/Icon.js";
import { useDetachedPanelStore } from "./panels/index.js";
import { ZoomControl } from "./ZoomControl.js";

const openCount = (buckets: TodoBuckets | null) =>
  buckets ? buckets.overdue.length + buckets.today.length + buckets.upcoming.length + buckets.noDate.length : 0;

const indexingCount = (mailboxes: readonly Mailbox[]) =>
  mailboxes.filter((mailbox) => mailbox.sync !== null && !mailbox.sync.initialIndexCompletedAt).length;

/** The mail workspace's footer: counts, sync and connection state, the details-panel toggle and the zoom. */
export function StatusBar() {
  const contextDetached = useDetachedPanelStore((state) => state.detached.includes("context"));
  const searching = useNavigationStore((state) => state.view === "search");
  const { items, unread, indexing, syncing, offline, railOpen } = useMailStore(
    useShallow((state) => ({
      // The list's size on the server, not the pages loaded so far; a search counts what it found.
      items: Math.max(state.messages.length, (searching ? null : listTotal(state, state.allFolders)) ?? 0),
      unread: state.messages.filter((message) => !message.isRead).length,
      indexing: indexingCount(state.mailboxes),
      syncing: state.syncing,
      offline: state.offline,
      railOpen: state.railOpen,
    })),
  );
  const unreachable = useReachability((state) => state.unreachable);
  const open = useWorkStore((state) => openCount(state.buckets));
  const toReview = useWorkStore((state) => state.suggestions.length);
  const railShown = railOpen && !contextDetached;

  return (
    <footer className="statusbar">
      <span>Items: {items.toLocaleString()}</span>
      <span>Unread: {unread}</span>
      <span>Open: {open}</span>
      {toReview > 0 && (
        <button type="button" className="statusbar-link" onClick={() => useNavigationStore.getState().setView("suggestions")}>
          {toReview} to review
        </button>
      )}
      <span className="statusbar-spacer" />
      {syncing && (
        <span className="statusbar-state statusbar-syncing" role="status" aria-live="polite">
          <Icon name="refresh" size={12} />
          Checking for new mail…
        </span>
      )}
      {indexing > 0 && (
        <span className="statusbar-state">
          <Icon name="refresh" size={12} />
          {`Indexing ${indexing} mailbox${indexing === 1 ? "" : "es"}`}
        </span>
      )}
      <span className={offline || unreachable ? "statusbar-state is-offline" : "statusbar-state is-online"}>
        <span className="statusbar-dot" />
        {offline || unreachable ? "Offline" : "Connected"}
      </span>
      <span className="statusbar-sep" />
      {contextDetached ? (
        <button type="button" className="statusbar-toggle" aria-pressed={false} title="Bring the details panel back into this window" onClick={() => void useDetachedPanelStore.getState().attach("context")}>
          <Icon name="dock" size={14} />
        </button>
      ) : (
        <button
          type="button"
          className={railShown ? "statusbar-toggle is-on" : "statusbar-toggle"}
          aria-pressed={railShown}
          title={railOpen ? "Hide the details panel" : "Show the details panel"}
          onClick={() => useMailStore.getState().setRailOpen(!railOpen)}
        >
          <Icon name="list" size={14} />
        </button>
      )}
      <ZoomControl />
    </footer>
  );
}
