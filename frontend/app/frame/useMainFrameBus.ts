import { useEffect } from "react";
import { useMailStore, useNavigationStore, useWorkStore } from "../../core/stores/index.js";
import { focusMainWindow, onPanelMessage, postPanelMessage, type PanelName } from "../../core/windows/index.js";

const ignore = () => {};

/** The main window's side of the window bus, and what it does when the window comes back to the front. */
export function useMainFrameBus(panels: { markAttached(panel: PanelName): void; reconcile(): Promise<void> }): void {
  const { markAttached, reconcile } = panels;
  useEffect(
    () =>
      onPanelMessage((message) => {
        switch (message.kind) {
          case "hello":
            postPanelMessage({ kind: "selection", emailId: useMailStore.getState().selectedEmailId });
            return;
          case "selection":
            void useMailStore.getState().applyRemoteSelection(message.emailId).catch(ignore);
            return;
          case "view":
            useNavigationStore.setState({ view: message.view });
            void focusMainWindow();
            return;
          case "attach":
            markAttached(message.panel);
            return;
          case "work-changed":
            void useWorkStore.getState().loadSuggestions().catch(ignore);
        }
      }),
    [markAttached],
  );

  useEffect(() => {
    const back = () => {
      const mail = useMailStore.getState();
      void mail.sendAndReceive().catch(ignore);
      void mail.refresh().catch(ignore);
      void reconcile().catch(ignore);
    };
    const visible = () => {
      if (document.visibilityState === "visible") back();
    };
    window.addEventListener("focus", back);
    document.addEventListener("visibilitychange", visible);
    return () => {
      window.removeEventListener("focus", back);
      document.removeEventListener("visibilitychange", visible);
    };
  }, [reconcile]);
}
