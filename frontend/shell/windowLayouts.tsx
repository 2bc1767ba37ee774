import { createContext, useContext, type ComponentType } from "react";
import type { PanelName } from "../core/windows/index.js";
import { ScreenToCome } from "./ScreenToCome.js";

/** The layouts the router places, written by the screens' own folders and handed in at start-up. */
export interface WindowLayouts {
  /** The mail workspace's frame, in the main layout's first pane. */
  MailWorkspace: ComponentType;
  /** The Business workspace's frame, in the second pane once it was opened. */
  BusinessWorkspace: ComponentType;
  PanelWindow: ComponentType<{ panel: PanelName }>;
  MessageWindow: ComponentType<{ emailId: string }>;
}

const busy = () => <div className="view-skeleton" aria-busy="true" />;

export const defaultWindowLayouts: WindowLayouts = {
  MailWorkspace: busy,
  BusinessWorkspace: () => <ScreenToCome title="Business" />,
  PanelWindow: busy,
  MessageWindow: busy,
};

export const WindowLayoutsContext = createContext<WindowLayouts>(defaultWindowLayouts);

export const useWindowLayouts = () => useContext(WindowLayoutsContext);
