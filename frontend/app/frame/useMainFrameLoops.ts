import { useEffect } from "react";
import { apiClient, requestCache } from "../../core/api/index.js";
import { digestSignatures, useDigestPoller, useMailStore, useWorkStore } from "../../core/stores/index.js";

const SEND_AND_RECEIVE_INTERVAL_MS = 60_000;
const WARM_UP_DELAY_MS = 600;
const PREFETCH_DELAY_MS = 1_500;

const ignore = () => {};

/**
 * The work only the main layout runs: the warm-up, the bootstrap load and forced sync, the digest
 * poll, send and receive every minute while visible, and the reloads a digest change asks for.
 */
export function useMainFrameLoops(prefetch: () => void): void {
  useEffect(() => {
    const warm = setTimeout(() => requestCache.warm([() => apiClient.teamOverview()]), WARM_UP_DELAY_MS);
    const ahead = setTimeout(prefetch, PREFETCH_DELAY_MS);
    return () => {
      clearTimeout(warm);
      clearTimeout(ahead);
    };
  }, [prefetch]);

  useEffect(() => {
    const mail = useMailStore.getState();
    const work = useWorkStore.getState();
    void mail
      .loadMailboxes()
      .then(() => useMailStore.getState().sendAndReceive({ force: true }))
      .catch(ignore);
    void work.loadMyWork().catch(ignore);
    const poller = useDigestPoller.getState();
    poller.start();
    const tick = setInterval(() => {
      if (document.visibilityState === "visible") void useMailStore.getState().sendAndReceive().catch(ignore);
    }, SEND_AND_RECEIVE_INTERVAL_MS);
    return () => {
      poller.stop();
      clearInterval(tick);
    };
  }, []);

  const mailSignature = useDigestPoller((state) => digestSignatures(state.digest).mail);
  const suggestionCount = useDigestPoller((state) => digestSignatures(state.digest).suggestions);
  useEffect(() => {
    if (mailSignature) void useMailStore.getState().refresh().catch(ignore);
  }, [mailSignature]);
  // Also the mount's own load of the suggestions.
  useEffect(() => {
    void useWorkStore.getState().loadSuggestions().catch(ignore);
  }, [suggestionCount]);
}
