import { useEffect } from "react";
import { apiClient } from "../../core/api/index.js";

export const REPLY_HEARTBEAT_MS = 60_000;

/** While `threadId` is set, tells the server now and every minute that the member is replying there. */
export function useReplyHeartbeat(threadId: string | null): void {
  useEffect(() => {
    if (!threadId) return;
    const beat = () => void apiClient.markReplying(threadId).catch(() => {});
    beat();
    const timer = setInterval(beat, REPLY_HEARTBEAT_MS);
    return () => clearInterval(timer);
  }, [threadId]);
}
