import type { NoticeActions } from "./noticeStore.js";
import { useNoticeStore } from "./noticeStore.js";

export const OFFLINE_NOTICE = "Zarim could not reach the server. Your work is safe; it will retry.";

/**
 * Turns unhandled ApiError and OfflineError failures into notices, told apart by name alone;
 * every other unhandled failure is logged and left to the page.
 */
export function installRejectionHandler(push: NoticeActions["push"] = useNoticeStore.getState().push): () => void {
  const onRejection = (event: PromiseRejectionEvent) => {
    const reason: unknown = event.reason;
    const name = reason instanceof Error ? reason.name : "";
    if (name === "OfflineError") push(OFFLINE_NOTICE, "warn");
    else if (name === "ApiError") push((reason as Error).message, "bad");
    else {
      console.error("unhandled rejection", reason);
      return;
    }
    event.preventDefault();
  };
  window.addEventListener("unhandledrejection", onRejection);
  return () => window.removeEventListener("unhandledrejection", onRejection);
}
