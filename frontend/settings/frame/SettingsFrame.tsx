import { Fragment, useEffect, useRef, useState } from "react";
import { focusHeading } from "../../shell/focusMoves.js";
import { Icon } from "../../styles/icons/Icon.js";
import { navigationGroups, shownEntry, type SettingsPageGroup } from "./settingsPages.js";

export interface SettingsFrameProps {
  title: string;
  subtitle?: string;
  groups: readonly SettingsPageGroup[];
  fallbackId: string;
  /** A page to select from outside; a change to another id moves the selection there. */
  focus?: string | null;
  onBack: () => void;
  backLabel: string;
}

/** The two-column settings screen: grouped, searchable navigation on the left, the one selected page on the right. */
export function SettingsFrame({ title, subtitle, groups, fallbackId, focus, onBack, backLabel }: SettingsFrameProps) {
  const [selected, setSelected] = useState(() => focus || fallbackId);
  const [search, setSearch] = useState("");
  // A deep link into the open frame: only a change of `focus` itself moves the selection.
  const [lastFocus, setLastFocus] = useState(focus);
  if (focus !== lastFocus) {
    setLastFocus(focus);
    if (focus) setSelected(focus);
  }

  const shown = shownEntry(groups, selected, fallbackId);
  const listed = navigationGroups(groups, search);
  // A page that opens starts at its heading, also for a keyboard user who chose it in the navigation.
  const body = useRef<HTMLDivElement>(null);
  const shownId = shown?.id;
  useEffect(() => {
    const heading = body.current?.querySelector<HTMLElement>("h1");
    if (shownId && heading) focusHeading(heading);
  }, [shownId]);

  return (
    <div className="settings-view">
      <nav className="settings-nav" aria-label={title}>
        <button type="button" className="settings-back" onClick={onBack}>
          <Icon name="chevronLeft" size={15} />
          {backLabel}
        </button>
        <h2 className="settings-title">{title}</h2>
        {subtitle && <p className="muted small settings-subtitle">{subtitle}</p>}
        <input
          type="search"
          className="settings-search"
          placeholder={`Search ${title.toLowerCase()}`}
          value={search}
          onChange={(event) => setSearch(event.target.value)}
        />
        {listed.length === 0 ? (
          <p className="muted small">Nothing matches that.</p>
        ) : (
          listed.map((group) => (
            <div key={group.group} className="settings-group">
              <span className="settings-group-label">{group.group}</span>
              <ul>
                {group.items.map((entry) => (
                  <li key={entry.id}>
                    <button
                      type="button"
                      className={`nav-entry${entry.id === shown?.id ? " is-active" : ""}`}
                      aria-current={entry.id === shown?.id ? "page" : undefined}
                      onClick={() => setSelected(entry.id)}
                    >
                      <Icon name={entry.icon} size={15} />
                      <span className="nav-label">{entry.label}</span>
                    </button>
                  </li>
                ))}
              </ul>
            </div>
          ))
        )}
      </nav>
      {/* Keyed by page, so each page starts afresh when it is shown. */}
      <div ref={body} className="settings-body">{shown && <Fragment key={shown.id}>{shown.render()}</Fragment>}</div>
    </div>
  );
}
