import { useEffect } from "react";
import { useMailStore } from "../core/stores/index.js";

/** While `active`, reloads the mailbox counters on first show and whenever `change` changes. */
export function useMailboxStatsRefresh(active: boolean, change: string): void {
  useEffect(() => {
    if (active) void useMailStore.getState().refreshMailboxStats();
  }, [active, change]);
}
