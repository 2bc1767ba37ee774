import { createContext, useContext, type ComponentType } from "react";
import type { PanelName } from "../core/windows/index.js";
import { ViewSkeleton } from "./ViewSkeleton.js";

/** The layouts the router places, written by the application frame and handed in at start-up. */
export interface WindowLayouts {
  /** The mail workspace's frame, in the main layout's first pane. */
  MailWorkspace: ComponentType;
  /** The Business workspace's frame, in the second pane once it was opened. */
  BusinessWorkspace: ComponentType;
  PanelWindow: ComponentType<{ panel: PanelName }>;
  MessageWindow: ComponentType<{ emailId: string }>;
}

// What the router places until the frame has handed in its layouts.
export const defaultWindowLayouts: WindowLayouts = {
  MailWorkspace: ViewSkeleton,
  BusinessWorkspace: ViewSkeleton,
  PanelWindow: ViewSkeleton,
  MessageWindow: ViewSkeleton,
};

export const WindowLayoutsContext = createContext<WindowLayouts>(defaultWindowLayouts);

export const useWindowLayouts = () => useContext(WindowLayoutsContext);
