import { createContext, useContext } from "react";

/**
 * Whether the workspace pane around a component is the one on screen. A pane switched away stays
 * mounted with its state, but its long runs of rows are not kept in the document meanwhile.
 */
export const WorkspaceShown = createContext(true);

export const useWorkspaceShown = () => useContext(WorkspaceShown);
