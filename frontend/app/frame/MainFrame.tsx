import { Suspense, useCallback, useMemo, type CSSProperties } from "react";
import { useShallow } from "zustand/react/shallow";
import { useSessionStore } from "../../core/session/sessionStore.js";
import { useMailStore, useManagementStore, useNavigationStore } from "../../core/stores/index.js";
import { AppBar } from "../../shell/appBar/index.js";
import { useDetachedPanelStore } from "../../shell/panels/index.js";
import { PaneResizer, usePaneStore } from "../../shell/panes/index.js";
import { bindShortcuts } from "../../shell/shortcuts/index.js";
import { NoMailboxState, OfflineState } from "../../shell/StateCards.js";
import { StatusBar } from "../../shell/StatusBar.js";
import { useBackgroundServices } from "../../shell/useBackgroundServices.js";
import { ActivityNoticeModal } from "../../work/activity/index.js";
import { MessageListPane } from "../../mail/list/index.js";
import { ContextRail } from "../../mail/rail/index.js";
import { ReaderPane } from "../../mail/reader/index.js";
import { AttachmentScreens } from "../../mail/attachments/index.js";
import { attachmentScreens } from "../attachmentScreens.js";
import { DepartmentSendDialog } from "../referenceScreens.js";
import { DepartmentSendDialog as DepartmentSendScreen } from "../../work/index.js";
import { MailSidebar } from "../../mail/sidebar/index.js";
import { ComposeModal, ConnectMailboxDialog, LinkReferenceDialog, SendUndoToast } from "../../mail/lazyOverlays.js";
import { useLinkReferenceStore } from "../../mail/link/linkReference.js";
import { mailKeyCommands } from "../../mail/commands/index.js";
import { StalledWorkspaceBanner } from "./StalledWorkspaceBanner.js";
import { useMainFrameBus } from "./useMainFrameBus.js";
import { useMainFrameLoops } from "./useMainFrameLoops.js";
import { loadSupportModal } from "./supportModal.js";
import { frameScreen } from "./viewTable.js";
import { ViewSkeleton } from "../../shell/ViewSkeleton.js";
import { ErrorBoundary } from "../../shell/ErrorBoundary.js";
import { onFirstUse } from "../../shell/onFirstUse.js";

const loadPalette = () => import("../../shell/palette/CommandPalette.js");
const CommandPalette = onFirstUse(() => loadPalette().then((m) => m.CommandPalette), null);

const sidebarHidden = new Set(["settings", "account", "zarim"]);

// Each pane fails alone: the others, the side bar and the tabs stay usable.
function MailPanes({ view }: { view: string }) {
  const selectedId = useMailStore((state) => state.selectedMessage?.id ?? null);
  const railOpen = useMailStore((state) => state.railOpen);
  const detached = useDetachedPanelStore((s) => s.detached.includes("context"));
  const railShown = railOpen && !detached;
  return (
    <div className={railShown ? "shell-panes" : "shell-panes no-rail"}>
      <ErrorBoundary scope="pane" resetKey={view}>
        <MessageListPane />
      </ErrorBoundary>
      <PaneResizer pane="list" label="Message list width" />
      <ErrorBoundary scope="pane" resetKey={selectedId}>
        <AttachmentScreens value={attachmentScreens}>
          <ReaderPane />
        </AttachmentScreens>
      </ErrorBoundary>
      {railShown && (
        <>
          <PaneResizer pane="mailRail" edge="end" label="Details panel width" />
          <ErrorBoundary scope="pane" resetKey={selectedId}>
            <ContextRail />
          </ErrorBoundary>
        </>
      )}
    </div>
  );
}

function MailOrNoMailbox({ view }: { view: string }) {
  const { loaded, none } = useMailStore(useShallow((s) => ({ loaded: s.mailboxesLoaded, none: s.mailboxes.length === 0 })));
  const role = useSessionStore((s) => s.bootstrap?.activeWorkspace?.role ?? "MEMBER");
  if (loaded && none)
    return (
      <NoMailboxState
        canConnect={role === "OWNER" || role === "ADMIN"}
        onConnect={() => useMailStore.getState().openConnectDialog(true)}
      />
    );
  return <MailPanes view={view} />;
}

// Each mounted only while its flag is set; each module arrives on first use and shows nothing meanwhile.
function Overlays() {
  const { connect, compose, undo } = useMailStore(
    useShallow((s) => ({ connect: s.connectDialogOpen, compose: s.composeOpen, undo: s.pendingSend !== null })),
  );
  const palette = useNavigationStore((s) => s.paletteOpen);
  const linking = useLinkReferenceStore((s) => s.message !== null);
  return (
    <>
      {connect && <ConnectMailboxDialog />}
      {linking && <LinkReferenceDialog />}
      {compose && <ComposeModal />}
      {undo && <SendUndoToast />}
      {palette && <CommandPalette />}
    </>
  );
}

/** The main layout of the mail workspace in the window "main". */
export function MainFrame() {
  const view = useNavigationStore((s) => s.view);
  const { offline, selectedMessage } = useMailStore(
    useShallow((s) => ({ offline: s.offline, selectedMessage: s.selectedMessage })),
  );
  const widths = usePaneStore((s) => s.widths);
  const inMail = useManagementStore((s) => s.workspace) === "mail";
  const markAttached = useDetachedPanelStore((s) => s.markAttached);
  const reconcile = useDetachedPanelStore((s) => s.reconcile);

  const prefetch = useCallback(() => void loadPalette().catch(() => {}), []);
  useMainFrameLoops(prefetch);
  useBackgroundServices();
  useMainFrameBus({ markAttached, reconcile });
  // Rebuilt with the selection, so each command acts on what is selected now.
  const keyCommands = useMemo(() => (inMail ? mailKeyCommands(selectedMessage) : []), [inMail, selectedMessage]);
  bindShortcuts(keyCommands);

  const screen = frameScreen(view);
  const style = {
    "--pane-sidebar": `${widths.sidebar}px`,
    "--pane-list": `${widths.list}px`,
    "--pane-mail-rail": `${widths.mailRail}px`,
  } as CSSProperties;

  return (
    <div className="app-frame" style={style}>
      <AppBar variant="mail" loadSupportModal={loadSupportModal} />
      <div className="shell">
        {!sidebarHidden.has(view) && (
          <>
            <MailSidebar />
            <PaneResizer pane="sidebar" label="Sidebar width" />
          </>
        )}
        <main className="shell-main">
          {offline && (
            <div className="banner banner-warn">
              <OfflineState />
            </div>
          )}
          <StalledWorkspaceBanner />
          {screen === null ? (
            <MailOrNoMailbox view={view} />
          ) : (
            <div className="shell-work">
              <ErrorBoundary scope="pane" resetKey={view}>
                <DepartmentSendScreen value={DepartmentSendDialog}>
                  <Suspense fallback={<ViewSkeleton />}>{screen}</Suspense>
                </DepartmentSendScreen>
              </ErrorBoundary>
            </div>
          )}
        </main>
        <ActivityNoticeModal />
        <Overlays />
      </div>
      <StatusBar />
    </div>
  );
}
