import { useEffect, useRef, type RefObject } from "react";
import { apiClient } from "../../core/api/index.js";
import { useMailStore } from "../../core/stores/index.js";
import type { AiWindowChoice } from "./aiWindow.js";

// What both ways of connecting share: the work after a connection, and dropping updates
// once the pane is gone (the work itself runs on).

/** Sets the AI window unless left for later, starts the first sync (each failure ignored), then reloads the mailboxes. */
export async function settleNewMailbox(mailboxId: string | null, window: AiWindowChoice): Promise<void> {
  if (mailboxId !== null) {
    if (window !== "LATER") await apiClient.setAiWindow(mailboxId, window).catch(() => {});
    await apiClient.syncMailbox(mailboxId).catch(() => {});
  }
  await useMailStore.getState().loadMailboxes();
}

/** True while the calling pane is shown. */
export function useShown(): RefObject<boolean> {
  const shown = useRef(false);
  useEffect(() => {
    shown.current = true;
    return () => {
      shown.current = false;
    };
  }, []);
  return shown;
}
