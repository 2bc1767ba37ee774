import { useState } from "react";
import type { NavSection } from "../../core/contract/index.js";
import { readSetting, storedSettings, writeSetting } from "../../core/prefs/index.js";
import { OVERVIEW_KEY, useManagementStore } from "../../core/stores/index.js";
import { Icon } from "../../styles/icons/Icon.js";
import { useBusinessNavStore } from "./businessNavStore.js";
import { entryIcon, sectionIcon } from "./navIcons.js";

/** A side bar choice: shows the page chosen, also when it was the one marked already, ending what stood in front of it. */
const openPage = (key: string) => useManagementStore.getState().openPage(key);

const entryClass = (active: boolean) => (active ? "nav-entry is-active" : "nav-entry");

// The labels wrap rather than clip, so entries carry no tooltip: in the desktop window one would
// cover the entry below.
function Section({ section, open, onToggle, view }: { section: NavSection; open: boolean; onToggle(): void; view: string }) {
  return (
    <div className="business-nav-section">
      <button type="button" className="business-nav-heading" aria-expanded={open} onClick={onToggle}>
        <Icon name={sectionIcon(section.category)} size={13} />
        <span>{section.label}</span>
        <Icon name={open ? "minus" : "plus"} size={12} />
      </button>
      {open && (
        <ul>
          {section.entries.map((entry) => (
            <li key={entry.key}>
              <button type="button" className={entryClass(view === entry.key)} onClick={() => openPage(entry.key)}>
                <Icon name={entryIcon(entry)} size={16} />
                <span>{entry.label}</span>
                {entry.status === "SHELL" && <span className="business-nav-tag">Early</span>}
              </button>
            </li>
          ))}
        </ul>
      )}
    </div>
  );
}

/** The Business workspace's side bar: the way back to mail, the overview and the server's sections. */
export function BusinessSidebar() {
  const navigation = useBusinessNavStore((s) => s.navigation);
  const view = useManagementStore((s) => s.page);
  // Read once: a window keeps its own set while it shows, and writes the whole set at each toggle.
  const [collapsed, setCollapsed] = useState(() => new Set(readSetting(storedSettings.businessCollapsed)));
  const toggle = (category: string) => {
    const next = new Set(collapsed);
    if (!next.delete(category)) next.add(category);
    setCollapsed(next);
    writeSetting(storedSettings.businessCollapsed, [...next]);
  };
  return (
    <aside className="sidebar business-sidebar">
      <button type="button" className="business-switch" onClick={() => useManagementStore.getState().setWorkspace("mail")}>
        <Icon name="mail" />
        <span>Mail</span>
        <span className="muted small">Your work</span>
      </button>
      <nav className="sidebar-nav business-nav" aria-label="Business">
        <ul className="business-nav-root">
          <li>
            <button type="button" className={entryClass(view === OVERVIEW_KEY)} onClick={() => openPage(OVERVIEW_KEY)}>
              <Icon name="grid" size={16} />
              <span>Overview</span>
            </button>
          </li>
        </ul>
        {navigation?.sections.map((section) => (
          <Section
            key={section.category}
            section={section}
            view={view}
            open={!collapsed.has(section.category)}
            onToggle={() => toggle(section.category)}
          />
        ))}
      </nav>
    </aside>
  );
}
