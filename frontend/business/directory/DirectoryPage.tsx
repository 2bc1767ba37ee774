import { useLayoutEffect } from "react";
import { useManagementStore, type DirectoryTab } from "../../core/stores/index.js";
import { DirectoryView } from "./DirectoryView.js";

const directoryTabs: ReadonlySet<string> = new Set<DirectoryTab>(["companies", "suppliers", "people", "locations"]);

/**
 * A Business module's way into the directory: it sets the directory's tab, its own or the one the
 * module was opened at (Contacts opens the customers module at its people), then shows it.
 */
export function DirectoryPage({ tab }: { tab: DirectoryTab }) {
  const asked = useManagementStore((state) => state.tab);
  const shown = asked !== null && directoryTabs.has(asked) ? (asked as DirectoryTab) : tab;
  useLayoutEffect(() => useManagementStore.getState().setDirectoryTab(shown), [shown]);
  return (
    <section className="pane business-pane" aria-label="Directory">
      <DirectoryView />
    </section>
  );
}
