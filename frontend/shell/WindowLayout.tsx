import { currentMessageId, currentPanelName } from "../core/windows/index.js";
import { MainLayout } from "./MainLayout.js";
import { useWindowLayouts } from "./windowLayouts.js";

function PanelLayout() {
  const { PanelWindow } = useWindowLayouts();
  const panel = currentPanelName();
  return panel && <PanelWindow panel={panel} />;
}

function MessageLayout() {
  const { MessageWindow } = useWindowLayouts();
  const emailId = currentMessageId();
  return emailId && <MessageWindow emailId={emailId} />;
}

/** The layout of a signed-in window: the main window's, a detached panel's or a popped-out message's. */
export function WindowLayout({ kind }: { kind: "main" | "panel" | "message" }) {
  if (kind === "panel") return <PanelLayout />;
  if (kind === "message") return <MessageLayout />;
  return <MainLayout />;
}
