import { create } from "zustand";

// Whether the server answered the window's latest request: any answer, a refusal too, counts as
// reached; a request that got none (no connection, or no whole answer in its time limit) as not.
// The status bars follow it beside the mail store's own state, so they say "Offline" as soon as
// requests fail, not only once the mail has reloaded.

export interface Reachability {
  unreachable: boolean;
}

export const useReachability = create<Reachability>()(() => ({ unreachable: false }));

export function requestAnswered(): void {
  if (useReachability.getState().unreachable) useReachability.setState({ unreachable: false });
}

export function requestUnanswered(): void {
  if (!useReachability.getState().unreachable) useReachability.setState({ unreachable: true });
}
