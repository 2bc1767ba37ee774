import { useMailStore, useNavigationStore } from "../../core/stores/index.js";
import { useIsOwnerOrAdmin } from "../../shell/activeWorkspace.js";
import { Icon } from "../../styles/icons/Icon.js";
import { stalledSentence, syncBannerText, type ListScope } from "./listScope.js";

export function SearchBanner({ query }: { query: string }) {
  return (
    <div className="search-active-banner">
      <Icon name="search" size={14} />
      <span>Results for {query ? `“${query}”` : "filters"} — not a folder</span>
      <button type="button" onClick={() => void useMailStore.getState().runSearch("", {})}>
        Clear search
      </button>
    </div>
  );
}

export function StalledBanner({ scope }: { scope: ListScope }) {
  const admin = useIsOwnerOrAdmin();
  return (
    <div className="stalled-banner" role="status">
      <Icon name="alert" size={14} />
      <span>{stalledSentence(scope.stalled, scope.lastArrival)}</span>
      <button type="button" onClick={() => useNavigationStore.getState().openSettings(admin ? "mail" : "my-mail")}>
        Why
      </button>
    </div>
  );
}

export function SyncBanner({ scope }: { scope: ListScope }) {
  const text = syncBannerText(scope);
  if (text === null) return null;
  return (
    <div className="sync-banner">
      {scope.indexing && <span className="sync-banner-dot" />}
      <span className="sync-banner-text">{text}</span>
      <button type="button" className="sync-banner-load" onClick={() => void useMailStore.getState().refresh()}>
        Load new mail
      </button>
    </div>
  );
}
