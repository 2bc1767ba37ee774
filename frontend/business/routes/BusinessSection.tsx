import { Suspense, useState, type ReactNode } from "react";
import { ViewSkeleton } from "../../shell/ViewSkeleton.js";

/** One tab of a Business page: its content may bring another tab of the same page to the front. */
export interface SectionTab {
  key: string;
  label: string;
  content: (switchTab: (key: string) => void) => ReactNode;
}

/** The tab a selected key shows: its own, else the first (an unknown key is never an empty page). */
export function shownTab<T extends Pick<SectionTab, "key">>(tabs: readonly T[], selected: string): T | undefined {
  return tabs.find((tab) => tab.key === selected) ?? tabs[0];
}

/**
 * A titled Business page with tabs, opened at `initialTab` (else its first); the selected tab
 * lasts as long as the page stays on screen.
 */
export function BusinessSection({ title, tabs, initialTab }: { title: string; tabs: readonly SectionTab[]; initialTab?: string | null }) {
  const [selected, setSelected] = useState(initialTab ?? tabs[0]?.key ?? "");
  const shown = shownTab(tabs, selected);
  return (
    <section className="pane business-pane" aria-label={title}>
      <header className="business-head">
        <h1>{title}</h1>
        <nav className="business-tabs" aria-label={`${title} sections`}>
          {tabs.map((tab) => (
            <button
              key={tab.key}
              type="button"
              className={tab === shown ? "business-tab is-active" : "business-tab"}
              aria-pressed={tab === shown}
              aria-current={tab === shown ? "page" : undefined}
              onClick={() => setSelected(tab.key)}
            >
              {tab.label}
            </button>
          ))}
        </nav>
      </header>
      {/* A tab whose code arrives on first use waits here, under the tabs. */}
      <div className="business-tab-body">
        <Suspense fallback={<ViewSkeleton />}>{shown?.content(setSelected)}</Suspense>
      </div>
    </section>
  );
}
