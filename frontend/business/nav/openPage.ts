import { useManagementStore, type ManagementView } from "../../core/stores/index.js";
import { useBusinessNavStore } from "./businessNavStore.js";

// The views of the management store that stand in front of every navigation page.
const frontViews: ReadonlySet<ManagementView> = new Set(["record", "review", "import"]);

/**
 * A side bar choice: ends an open record, the review queue or an import, as the logo does, and
 * shows the page chosen, also when that page was the one marked already.
 */
export function openPage(key: string): void {
  const management = useManagementStore.getState();
  if (frontViews.has(management.view)) management.setView("today");
  useBusinessNavStore.getState().setView(key);
}
