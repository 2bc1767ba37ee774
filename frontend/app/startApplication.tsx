import { StrictMode } from "react";
import { flushSync } from "react-dom";
import { createRoot, type Root } from "react-dom/client";
import { applyTheme, onThemeApplied, readStoredTheme } from "../core/appearance/theme.js";
import { shareTitleBarTheme } from "../core/desktop/windows.js";
import { applyZoom, readStoredZoom } from "../core/appearance/zoom.js";
import { installRejectionHandler } from "../core/notices/rejectionHandler.js";
import { useSessionStore } from "../core/session/sessionStore.js";
import { firstScreenPainted } from "../core/startupMark.js";
import { ErrorBoundary } from "../shell/ErrorBoundary.js";
import { decodeWordmark } from "../styles/brandImages.js";
import { appWindowLayouts, prefetchMainFrame } from "./windowLayouts.js";
import { RootRouter, startSession } from "../shell/RootRouter.js";
import { WindowLayoutsContext, defaultWindowLayouts } from "../shell/windowLayouts.js";

/** How long the first screen waits for the kept session to be read before the boot screen shows. */
const SESSION_READ_WAIT_MS = 150;

/** Settles once the session store has left "booting", or after the wait, whichever is first. */
function sessionReadOrTimeout(): Promise<void> {
  return new Promise((resolve) => {
    const done = () => {
      clearTimeout(timer);
      stop();
      resolve();
    };
    const timer = setTimeout(done, SESSION_READ_WAIT_MS);
    const stop = useSessionStore.subscribe((state) => {
      if (state.status !== "booting") done();
    });
    if (useSessionStore.getState().status !== "booting") done();
  });
}

/** Switches the page to its starting language: the stored one, else the system's. */
export type ApplyLanguage = () => Promise<unknown>;

/** Runs once per page: safety nets, then theme, zoom, the session read and language, then the root, which it answers. */
export async function startApplication(applyLanguage: ApplyLanguage): Promise<Root | null> {
  installRejectionHandler();
  // The stores arrive with the frame, after the first screen; they hold nothing before, so nothing
  // to empty before. The main frame is fetched ahead of need once that screen is on screen.
  void firstScreenPainted.then(() => {
    void import("../core/stores/sessionResets.js").then((stores) => stores.resetStoresOnSessionChange());
    prefetchMainFrame();
  });
  // Every window's system title bar follows the theme, wherever it is switched.
  onThemeApplied((applied) => void shareTitleBarTheme(applied).catch(() => undefined));
  const theme = readStoredTheme();
  applyTheme(theme);
  // The first screen draws the brand mark: its image decodes meanwhile.
  decodeWordmark(theme);
  applyZoom(readStoredZoom());
  // The kept session is read while the language loads, and the root waits a moment for the
  // answer, so that the screen it chooses is drawn first rather than after the boot screen.
  startSession();
  const sessionRead = sessionReadOrTimeout();
  try {
    await applyLanguage();
  } catch (failure) {
    console.error("the language catalogue did not load", failure);
  }
  const container = document.getElementById("root");
  if (!container) return null;
  await sessionRead;
  const root = createRoot(container);
  // Drawn at once rather than on a later task, so that the browser's first frame holds the screen.
  flushSync(() =>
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
    ),
  );
  return root;
}
