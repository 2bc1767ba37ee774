import { useEffect, useRef, useState, type FocusEvent, type MouseEvent } from "react";
import { hasSearchFilter, useMailStore, type SearchFilters } from "../../core/stores/index.js";
import { Icon } from "../../styles/icons/Icon.js";
import type { IconName } from "../../styles/icons/iconSet.js";

export const FILTER_TYPING_MS = 350;

type Toggle = "hasAttachment" | "unread" | "starred";
type TextField = "attachmentName" | "from" | "to";

const toggles: { field: Toggle; label: string; icon: IconName }[] = [
  { field: "hasAttachment", label: "Has attachment", icon: "paperclip" },
  { field: "unread", label: "Unread", icon: "mail" },
  { field: "starred", label: "Starred", icon: "star" },
];

const search = (filters: SearchFilters) => {
  const { searchQuery, runSearch } = useMailStore.getState();
  void runSearch(searchQuery, filters);
};

const stored = () => useMailStore.getState().searchFilters;

/**
 * A text filter that shows what the user types at once and follows the stored value when that
 * changes. A stored value this field typed on its way to what it shows now is the search catching
 * up with the typing, and the newer text stays.
 */
function TextFilter(props: { field: TextField; label: string; placeholder: string; onType: (field: TextField, value: string) => void }) {
  const value = useMailStore((s) => s.searchFilters[props.field] ?? "");
  const [text, setText] = useState(value);
  const [seen, setSeen] = useState(value);
  // What was typed here, in order, that the stored value has not reached yet.
  const [ahead, setAhead] = useState<readonly string[]>([]);
  if (seen !== value) {
    setSeen(value);
    const reached = ahead.indexOf(value);
    setAhead(reached < 0 ? [] : ahead.slice(reached + 1));
    if (reached < 0) setText(value);
  }
  return (
    <label className="filter-field">
      <span>{props.label}</span>
      <input
        type="text"
        placeholder={props.placeholder}
        value={text}
        onChange={(event) => {
          const typed = event.target.value;
          setText(typed);
          setAhead((before) => [...before, typed]);
          props.onType(props.field, typed);
        }}
      />
    </label>
  );
}

function DateFilter({ field, label, name }: { field: "since" | "until"; label: string; name: string }) {
  const value = useMailStore((s) => s.searchFilters[field] ?? "");
  return (
    <label className="filter-field">
      <span>{label}</span>
      <input type="date" aria-label={name} value={value} onChange={(event) => search({ ...stored(), [field]: event.target.value })} />
    </label>
  );
}

/** The filters of a mail search; every change searches again. */
export function SearchFilterPanel() {
  const filters = useMailStore((s) => s.searchFilters);
  const timer = useRef<ReturnType<typeof setTimeout> | null>(null);
  const panel = useRef<HTMLDivElement>(null);

  useEffect(
    () => () => {
      if (timer.current !== null) clearTimeout(timer.current);
    },
    [],
  );

  const onType = (field: TextField, value: string) => {
    if (timer.current !== null) clearTimeout(timer.current);
    timer.current = setTimeout(() => {
      timer.current = null;
      search({ ...stored(), [field]: value });
    }, FILTER_TYPING_MS);
  };

  // The search box keeps the focus unless an input of the panel is pressed.
  const onMouseDown = (event: MouseEvent) => {
    if (!(event.target instanceof HTMLInputElement)) event.preventDefault();
  };
  const onBlur = (event: FocusEvent) => {
    if (!(event.relatedTarget instanceof Node) || !panel.current?.contains(event.relatedTarget)) {
      useMailStore.getState().setSearchFocus(false);
    }
  };

  return (
    <div
      className="search-filters"
      ref={panel}
      onMouseDown={onMouseDown}
      onFocus={() => useMailStore.getState().setSearchFocus(true)}
      onBlur={onBlur}
    >
      <div className="filter-row">
        {toggles.map(({ field, label, icon }) => (
          <button
            key={field}
            type="button"
            className={filters[field] ? "filter-chip is-on" : "filter-chip"}
            aria-pressed={filters[field] === true}
            onClick={() => search({ ...stored(), [field]: !stored()[field] })}
          >
            <Icon name={icon} size={13} />
            {label}
          </button>
        ))}
      </div>
      {filters.hasAttachment && (
        <TextFilter field="attachmentName" label="File name" placeholder="e.g. rooming list.pdf" onType={onType} />
      )}
      <TextFilter field="from" label="From" placeholder="sender name or address" onType={onType} />
      <TextFilter field="to" label="To" placeholder="recipient address" onType={onType} />
      <div className="filter-dates">
        <DateFilter field="since" label="After" name="After date" />
        <DateFilter field="until" label="Before" name="Before date" />
      </div>
      {hasSearchFilter(filters) && (
        <div className="filter-foot">
          <button type="button" className="link-button" onClick={() => search({})}>
            Clear all filters
          </button>
        </div>
      )}
    </div>
  );
}
