import { StrictMode } from "react";
import { createRoot, type Root } from "react-dom/client";
import { applyTheme, readStoredTheme } from "../core/appearance/theme.js";
import { applyZoom, readStoredZoom } from "../core/appearance/zoom.js";
import { installRejectionHandler } from "../core/notices/rejectionHandler.js";
import { ErrorBoundary } from "../shell/ErrorBoundary.js";
import { appWindowLayouts, prefetchMainFrame } from "./windowLayouts.js";
import { RootRouter } from "../shell/RootRouter.js";
import { WindowLayoutsContext, defaultWindowLayouts } from "../shell/windowLayouts.js";

/** Switches the page to its starting language: the stored one, else the system's. */
export type ApplyLanguage = () => Promise<unknown>;

/** Runs once per page: safety nets, then theme, zoom and language, then the root, which it answers. */
export async function startApplication(applyLanguage: ApplyLanguage): Promise<Root | null> {
  installRejectionHandler();
  // The stores arrive with the frame; they hold nothing before, so nothing to empty before.
  void import("../core/stores/sessionResets.js").then((stores) => stores.resetStoresOnSessionChange());
  applyTheme(readStoredTheme());
  applyZoom(readStoredZoom());
  try {
    await applyLanguage();
  } catch (failure) {
    console.error("the language catalogue did not load", failure);
  }
  const container = document.getElementById("root");
  if (!container) return null;
  const root = createRoot(container);
  root.render(
    <StrictMode>
      <ErrorBoundary>
        <div className="app-viewport">
          <WindowLayoutsContext.Provider value={{ ...defaultWindowLayouts, ...appWindowLayouts }}>
            <RootRouter />
          </WindowLayoutsContext.Provider>
        </div>
      </ErrorBoundary>
    </StrictMode>,
  );
  setTimeout(prefetchMainFrame);
  return root;
}
