import { useEffect, useMemo, useState } from "react";
import { useMailStore, useWorkStore } from "../../core/stores/index.js";
import { StateCard } from "../../shell/StateCards.js";
import { Icon } from "../../styles/icons/Icon.js";
import { SuggestionCards } from "./SuggestionCards.js";
import { groupSuggestions, type SuggestionGroup } from "./suggestionGroups.js";
import { useAcceptAll, type AcceptAll } from "./useAcceptAll.js";

function acceptAllLabel(group: SuggestionGroup, { armedKey, applying }: AcceptAll): string {
  if (applying) return "Applying…";
  const count = group.items.length;
  return armedKey === group.key ? `Sure? Accept ${count}` : `Accept all ${count}`;
}

interface GroupProps {
  group: SuggestionGroup;
  collapsed: boolean;
  toggle(): void;
  acceptAll: AcceptAll;
}

function Group({ group, collapsed, toggle, acceptAll }: GroupProps) {
  const armed = acceptAll.armedKey === group.key;
  // Two buttons side by side: the head folds the group, accept-all acts on it.
  return (
    <section className="suggestions-group">
      <div className="suggestions-group-head">
        <button type="button" className="suggestions-group-toggle" aria-expanded={!collapsed} onClick={toggle}>
          <Icon name={collapsed ? "chevronRight" : "chevronDown"} size={13} />
          <Icon name="inbox" size={14} />
          <strong>{group.label}</strong>
          <span className="muted">{group.items.length}</span>
        </button>
        <button type="button" className={armed ? "accept-all is-armed" : "accept-all"} onClick={() => acceptAll.press(group)}>
          <Icon name="check" size={12} />
          {acceptAllLabel(group, acceptAll)}
        </button>
      </div>
      {!collapsed && <SuggestionCards suggestions={group.items} layout="suggestions-columns" />}
    </section>
  );
}

function headLine(count: number): string {
  if (count === 0) return "Everything reviewed.";
  return `${count} proposal${count === 1 ? "" : "s"} — each shows the mail it came from before you decide.`;
}

/** The whole queue of proposals waiting for a decision, grouped by the mailbox each came from. */
export function SuggestionsScreen() {
  const suggestions = useWorkStore((state) => state.suggestions);
  const loading = useWorkStore((state) => state.suggestionsLoading);
  const loadSuggestions = useWorkStore((state) => state.loadSuggestions);
  const bulkDecide = useWorkStore((state) => state.bulkDecide);
  const mailboxes = useMailStore((state) => state.mailboxes);
  const [selectedKey, setSelectedKey] = useState<string | null>(null);
  const [collapsed, setCollapsed] = useState<ReadonlySet<string>>(new Set());
  const acceptAll = useAcceptAll((ids) => bulkDecide(ids, "ACCEPT"));

  useEffect(() => {
    void loadSuggestions();
  }, [loadSuggestions]);

  const groups = useMemo(() => groupSuggestions(suggestions, mailboxes), [suggestions, mailboxes]);
  // A selected group that has been decided away falls back to all groups.
  const selected = groups.some((group) => group.key === selectedKey) ? selectedKey : null;
  const shown = selected === null ? groups : groups.filter((group) => group.key === selected);

  const toggle = (key: string) =>
    setCollapsed((keys) => {
      const next = new Set(keys);
      if (!next.delete(key)) next.add(key);
      return next;
    });

  return (
    <div className="suggestions-screen">
      <header className="suggestions-head">
        <h1>
          <Icon name="sparkle" size={18} />
          Waiting for your decision
        </h1>
        <p className="muted">{headLine(suggestions.length)}</p>
      </header>
      {groups.length >= 2 && (
        <div className="suggestions-filter">
          <button type="button" className={selected === null ? "filter-chip is-on" : "filter-chip"} onClick={() => setSelectedKey(null)}>
            {"All "}
            <span className="count">{suggestions.length}</span>
          </button>
          {groups.map((group) => (
            <button
              key={group.key}
              type="button"
              className={selected === group.key ? "filter-chip is-on" : "filter-chip"}
              onClick={() => setSelectedKey(selected === group.key ? null : group.key)}
            >
              {`${group.label} `}
              <span className="count">{group.items.length}</span>
            </button>
          ))}
        </div>
      )}
      {suggestions.length === 0
        ? !loading && (
            <StateCard
              icon="sparkle"
              title="Nothing waiting"
              body="Zarim proposes work only when it is confident. New suggestions land here as your mail is analysed."
            />
          )
        : shown.map((group) => (
            <Group key={group.key} group={group} collapsed={collapsed.has(group.key)} toggle={() => toggle(group.key)} acceptAll={acceptAll} />
          ))}
    </div>
  );
}
