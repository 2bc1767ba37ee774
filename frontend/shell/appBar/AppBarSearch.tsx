import { useEffect, useRef, useState, type FocusEvent, type FormEvent, type KeyboardEvent } from "react";
import type { ManagementRecord } from "../../core/contract/index.js";
import { getTranslator } from "../../core/i18n/index.js";
import { useMailStore, useManagementStore, useNavigationStore, type Workspace } from "../../core/stores/index.js";
import { Icon } from "../../styles/icons/Icon.js";
import { useHasBusiness } from "../activeWorkspace.js";
import { formatShortcut, getShortcutPreset } from "../shortcuts/index.js";
import { useRead } from "../useRead.js";

const DEBOUNCE_MS = 300;
const LOOKUP_MIN = 2;
const HITS_SHOWN = 8;

type Timer = ReturnType<typeof setTimeout> | undefined;

const noHits: ManagementRecord[] = [];

const hitTitle = (hit: ManagementRecord) => (hit.code ? `${hit.code} · ${hit.title}` : hit.title);

/** The bar's search field: mail search as one types (variant "mail") and a lookup of business records. */
export function AppBarSearch({ variant }: { variant: Workspace }) {
  const t = getTranslator();
  const business = useHasBusiness();
  const mailVariant = variant === "mail";
  const searching = useNavigationStore((state) => state.view === "search");
  const [query, setQuery] = useState("");
  // The text the records are looked up by, once the typing has paused; null while none is.
  const [lookup, setLookup] = useState<string | null>(null);
  const [hitsShown, setHitsShown] = useState(false);
  // A failed lookup shows no hits.
  const hits = useRead((api) => (lookup === null ? Promise.resolve(noHits) : api.managementSearch(lookup)), [lookup], { failure: { empty: noHits } }).data ?? noHits;
  const mailTimer = useRef<Timer>(undefined);
  const lookupTimer = useRef<Timer>(undefined);
  const field = useRef<HTMLInputElement>(null);

  useEffect(
    () => () => {
      clearTimeout(mailTimer.current);
      clearTimeout(lookupTimer.current);
    },
    [],
  );

  const hideHits = () => {
    setLookup(null);
    setHitsShown(false);
  };

  const lookUp = (text: string) => {
    clearTimeout(lookupTimer.current);
    const trimmed = text.trim();
    if (!business || trimmed.length < LOOKUP_MIN) {
      hideHits();
      return;
    }
    lookupTimer.current = setTimeout(() => {
      setLookup(trimmed);
      setHitsShown(true);
    }, DEBOUNCE_MS);
  };

  const change = (text: string) => {
    const wasBlank = query.trim() === "";
    setQuery(text);
    clearTimeout(mailTimer.current);
    lookUp(text);
    if (!mailVariant) return;
    const trimmed = text.trim();
    if (trimmed === "") {
      if (!wasBlank) void useMailStore.getState().runSearch("", {});
    } else {
      mailTimer.current = setTimeout(() => void useMailStore.getState().runSearch(trimmed), DEBOUNCE_MS);
    }
  };

  const clear = () => {
    clearTimeout(mailTimer.current);
    clearTimeout(lookupTimer.current);
    setQuery("");
    hideHits();
    if (mailVariant) void useMailStore.getState().runSearch("", {});
    field.current?.blur();
  };

  const openHit = (hit: ManagementRecord) => {
    setHitsShown(false);
    setQuery("");
    const management = useManagementStore.getState();
    management.setWorkspace("management");
    void management.openRecord(hit.id);
  };

  const submit = (event: FormEvent) => {
    event.preventDefault();
    if (!mailVariant) {
      const first = hits[0];
      if (first) openHit(first);
      return;
    }
    void useMailStore.getState().runSearch(query);
  };

  // The hits belong to the field: left, it drops them (a pending lookup too), or they would stay over
  // whatever screen comes next. Focus moving into the mail filter panel keeps the panel open:
  // closing it here would take away the field being focused.
  const leaveField = (event: FocusEvent) => {
    clearTimeout(lookupTimer.current);
    hideHits();
    if (!mailVariant) return;
    const next = event.relatedTarget;
    if (next instanceof Element && next.closest(".search-filters")) return;
    useMailStore.getState().setSearchFocus(false);
  };

  const onKeyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key === "Escape") clear();
  };

  const placeholder = !mailVariant ? t("header.searchManagement") : business ? t("header.searchAll") : t("header.searchMail");
  const clearable = query !== "" || (mailVariant && searching);

  return (
    <form className="appbar-search" role="search" onSubmit={submit}>
      <Icon name="search" size={15} />
      <input
        ref={field}
        value={query}
        placeholder={placeholder}
        aria-label={t("header.search")}
        onChange={(event) => change(event.target.value)}
        onKeyDown={onKeyDown}
        onFocus={mailVariant ? () => useMailStore.getState().setSearchFocus(true) : undefined}
        onBlur={leaveField}
      />
      {clearable ? (
        <button type="button" className="icon-button search-clear" aria-label={t("header.clearSearch")} onClick={clear}>
          <Icon name="x" size={14} />
        </button>
      ) : (
        <button
          type="button"
          className="kbd-hint"
          title={t("header.commandPalette")}
          onClick={() => useNavigationStore.getState().openPalette(true)}
        >
          {formatShortcut("command-palette", getShortcutPreset())}
        </button>
      )}
      {hitsShown && hits.length > 0 && (
        <div className="search-hits" role="listbox" aria-label={t("header.business")}>
          <div className="search-hits-head">{t("header.business")}</div>
          {hits.slice(0, HITS_SHOWN).map((hit) => (
            <button
              key={hit.id}
              type="button"
              role="option"
              aria-selected={false}
              tabIndex={-1}
              className="search-hit"
              onMouseDown={(event) => {
                event.preventDefault();
                openHit(hit);
              }}
            >
              <Icon name="grid" size={14} />
              <span className="search-hit-title">{hitTitle(hit)}</span>
              <span className="muted">{hit.objectName}</span>
            </button>
          ))}
        </div>
      )}
    </form>
  );
}
