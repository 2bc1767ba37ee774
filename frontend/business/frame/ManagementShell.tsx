import { Suspense, useEffect, type CSSProperties } from "react";
import { useMailStore, useManagementStore, useNavigationStore } from "../../core/stores/index.js";
import { ComposeModal } from "../../mail/index.js";
import { AppBar, type SupportModalComponent } from "../../shell/appBar/index.js";
import { ErrorBoundary } from "../../shell/ErrorBoundary.js";
import { PaneResizer, usePaneStore } from "../../shell/panes/index.js";
import { ViewSkeleton } from "../../shell/ViewSkeleton.js";
import { useBusinessNavStore } from "../nav/businessNavStore.js";
import { BusinessSidebar } from "../nav/BusinessSidebar.js";
import { BusinessPageSwitch } from "../routes/BusinessPageSwitch.js";
import { ManagementStatusBar } from "./ManagementStatusBar.js";
import { onFirstUse } from "../../shell/onFirstUse.js";

const CommandPalette = onFirstUse(() => import("../../shell/palette/CommandPalette.js").then((m) => m.CommandPalette), null);

// Each mounted only while its flag is set; its module arrives on first use and shows nothing meanwhile.
function Overlays() {
  const compose = useMailStore((s) => s.composeOpen);
  const palette = useNavigationStore((s) => s.paletteOpen);
  return (
    <>
      {compose && <ComposeModal />}
      {palette && <CommandPalette />}
    </>
  );
}

/**
 * The Business workspace's frame. Mounted on the first switch to Business and then only hidden, so
 * switching back and forth keeps every page, tab and form and asks the server for nothing.
 */
export function ManagementShell({ loadSupportModal }: { loadSupportModal: () => Promise<SupportModalComponent> }) {
  const sidebarWidth = usePaneStore((s) => s.widths.sidebar);
  const navigation = useBusinessNavStore((s) => s.navigation);
  const view = useManagementStore((s) => (s.view === "page" ? s.page : s.view));

  // The navigation is loaded on mount, and again once an organisation change emptied it.
  useEffect(() => {
    if (!navigation) void useBusinessNavStore.getState().loadNavigation();
  }, [navigation]);

  return (
    <div className="app-frame" style={{ "--pane-sidebar": `${sidebarWidth}px` } as CSSProperties}>
      <AppBar variant="management" loadSupportModal={loadSupportModal} />
      <div className="shell">
        <BusinessSidebar />
        <PaneResizer pane="sidebar" label="Sidebar width" />
        <main className="shell-main">
          <div className="shell-work">
            <ErrorBoundary scope="pane" resetKey={view}>
              <Suspense fallback={<ViewSkeleton />}>
                <BusinessPageSwitch />
              </Suspense>
            </ErrorBoundary>
          </div>
        </main>
        <Overlays />
      </div>
      <ManagementStatusBar />
    </div>
  );
}
