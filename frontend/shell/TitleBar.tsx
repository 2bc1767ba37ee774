import { useEffect, useRef, useState, type ReactNode, type RefObject } from "react";
import {
  closeWindow,
  currentWindowLabel,
  isWindowMaximized,
  minimizeWindow,
  onMaximizeButtonHover,
  placeMaximizeButton,
  toggleMaximizeWindow,
} from "../core/desktop/windows.js";

const isMainWindow = () => currentWindowLabel() === "main";

function ControlIcon({ children }: { children: ReactNode }) {
  return (
    <svg width={10} height={10} viewBox="0 0 10 10" fill="none" stroke="currentColor" strokeWidth={1.1} aria-hidden="true">
      {children}
    </svg>
  );
}

/**
 * Keeps the shell told where the maximise button lies, as the window, the zoom or the bar move
 * it, and shows the shell's word of the pointer over it.
 */
function useShellMaximizeButton(): [RefObject<HTMLButtonElement | null>, boolean] {
  const button = useRef<HTMLButtonElement>(null);
  const [hovered, setHovered] = useState(false);
  useEffect(() => {
    const shown = button.current;
    if (!isMainWindow() || !shown) return;
    let mounted = true;
    const report = () => {
      const { x, y, width, height } = shown.getBoundingClientRect();
      void placeMaximizeButton({ x, y, width, height }).catch(() => undefined);
    };
    report();
    const moves = typeof ResizeObserver === "undefined" ? null : new ResizeObserver(report);
    moves?.observe(document.documentElement);
    moves?.observe(shown);
    window.addEventListener("resize", report);
    let stopHover = () => {};
    void onMaximizeButtonHover((now) => mounted && setHovered(now)).then(
      (stop) => (mounted ? (stopHover = stop) : stop()),
      () => undefined,
    );
    return () => {
      mounted = false;
      moves?.disconnect();
      window.removeEventListener("resize", report);
      stopHover();
      void placeMaximizeButton(null).catch(() => undefined);
    };
  }, []);
  return [button, hovered];
}

/** Minimise, maximise or restore, and close for the frameless window "main". */
export function WindowControls() {
  const [maximized, setMaximized] = useState(false);
  const [maximizeButton, maximizeHovered] = useShellMaximizeButton();
  useEffect(() => {
    if (!isMainWindow()) return;
    let mounted = true;
    const ask = () =>
      void isWindowMaximized().then(
        (answer) => mounted && setMaximized(answer),
        () => undefined,
      );
    ask();
    window.addEventListener("resize", ask);
    return () => {
      mounted = false;
      window.removeEventListener("resize", ask);
    };
  }, []);
  if (!isMainWindow()) return null;
  return (
    <div className="titlebar-controls">
      <button type="button" aria-label="Minimize" onClick={() => void minimizeWindow().catch(() => undefined)}>
        <ControlIcon>
          <line x1={0} y1={5} x2={10} y2={5} />
        </ControlIcon>
      </button>
      <button
        ref={maximizeButton}
        type="button"
        className={maximizeHovered ? "is-hovered" : undefined}
        aria-label={maximized ? "Restore down" : "Maximize"}
        onClick={() => void toggleMaximizeWindow().catch(() => undefined)}
      >
        <ControlIcon>
          {maximized ? (
            <>
              <rect x={0.5} y={2.5} width={7} height={7} />
              <polyline points="2.5,2.5 2.5,0.5 9.5,0.5 9.5,7.5 7.5,7.5" />
            </>
          ) : (
            <rect x={0.5} y={0.5} width={9} height={9} />
          )}
        </ControlIcon>
      </button>
      <button type="button" className="titlebar-close" aria-label="Close" onClick={() => void closeWindow().catch(() => undefined)}>
        <ControlIcon>
          <line x1={0} y1={0} x2={10} y2={10} />
          <line x1={10} y1={0} x2={0} y2={10} />
        </ControlIcon>
      </button>
    </div>
  );
}

/** Marks an element in which a press moves the window and a double press maximises, but on its controls, fields and pop-overs. */
export const dragRegion = { "data-zarim-drag-region": "" } as const;

/** The title strip of the window "main" above the screens before the main layout; nothing elsewhere. */
export function TitleBar() {
  if (!isMainWindow()) return null;
  return (
    <header className="titlebar" {...dragRegion}>
      <span className="titlebar-brand logo-lockup is-brand" aria-hidden="true" />
      <WindowControls />
    </header>
  );
}

/** A screen under the title bar. */
export function WithTitleBar({ children }: { children: ReactNode }) {
  return (
    <>
      <TitleBar />
      {children}
    </>
  );
}
