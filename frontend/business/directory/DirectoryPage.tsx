import { useLayoutEffect } from "react";
import { useManagementStore, type DirectoryTab } from "../../core/stores/index.js";
import { DirectoryView } from "./DirectoryView.js";

/** A Business module's way into the directory: it sets the directory's tab, then shows it. */
export function DirectoryPage({ tab }: { tab: DirectoryTab }) {
  useLayoutEffect(() => useManagementStore.getState().setDirectoryTab(tab), [tab]);
  return (
    <section className="pane business-pane" aria-label="Directory">
      <DirectoryView />
    </section>
  );
}
