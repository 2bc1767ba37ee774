import { Suspense, useEffect } from "react";
import { useMailStore, useWorkStore } from "../../core/stores/index.js";
import {
  closeCurrentWindow,
  onPanelMessage,
  panelWindows,
  postPanelMessage,
  type PanelName,
} from "../../core/windows/index.js";
import { Icon } from "../../styles/icons/Icon.js";
import { ContextRail } from "../../mail/rail/index.js";
import { ComposeModal } from "../../mail/lazyOverlays.js";
import { ErrorBoundary } from "../../shell/ErrorBoundary.js";

const ignore = () => {};

/** The layout of a detached panel window: its head with the Dock button, and the panel. */
export function PanelWindowShell({ panel }: { panel: PanelName }) {
  const subject = useMailStore((s) => s.selectedMessage?.subject ?? null);
  const composeOpen = useMailStore((s) => s.composeOpen);

  useEffect(() => {
    // The rail also shows the to-dos and references, which only the main frame loads otherwise.
    const loadWork = () => {
      const work = useWorkStore.getState();
      void work.loadSuggestions().catch(ignore);
      void work.loadMyWork().catch(ignore);
      void work.loadReferences({}).catch(ignore);
    };
    void useMailStore.getState().loadMailboxes().catch(ignore);
    loadWork();
    const stop = onPanelMessage((message) => {
      if (message.kind === "selection") void useMailStore.getState().applyRemoteSelection(message.emailId).catch(ignore);
      if (message.kind === "work-changed") loadWork();
    });
    postPanelMessage({ kind: "hello" });
    const unload = () => postPanelMessage({ kind: "attach", panel });
    window.addEventListener("pagehide", unload);
    return () => {
      stop();
      window.removeEventListener("pagehide", unload);
    };
  }, [panel]);

  const dock = () => {
    postPanelMessage({ kind: "attach", panel });
    void closeCurrentWindow();
  };

  return (
    <div className="detached-shell">
      <header className="detached-head">
        <span className="detached-title">{panelWindows[panel].title.split(" — ")[0]}</span>
        {subject && <span className="detached-subject">{subject}</span>}
        <button type="button" className="detached-dock" title="Put this panel back in the main window" onClick={dock}>
          <Icon name="dock" />
          Dock
        </button>
      </header>
      {panel === "context" && (
        <ErrorBoundary scope="pane" resetKey={subject}>
          <ContextRail variant="detached" />
        </ErrorBoundary>
      )}
      <Suspense fallback={null}>{composeOpen && <ComposeModal />}</Suspense>
    </div>
  );
}
