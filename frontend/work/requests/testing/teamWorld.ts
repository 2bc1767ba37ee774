import { demoIds, type StoreRig } from "../../../core/stores/testing/standinStores.js";

// The demo organisation's team as the stand-in holds it, for screens that work between colleagues.

export type TeamBooks = ReturnType<StoreRig["harness"]["standin"]["state"]["books"]>;

export const teamBooks = (rig: StoreRig): TeamBooks => rig.harness.standin.state.books(demoIds.organization);

/** The membership ids of the demo organisation by display name. */
export async function membershipIds(rig: StoreRig): Promise<Record<string, string>> {
  const members = await rig.context.api.members();
  return Object.fromEntries(members.map((member) => [member.displayName ?? member.username, member.membershipId]));
}

/**
 * Collects the failures a screen leaves unhandled (the window turns them into notices) instead of
 * letting them fail the test; `restore` gives the runner its own listeners back.
 */
export function catchUnhandled(): { failures: unknown[]; restore: () => void } {
  const failures: unknown[] = [];
  const runners = process.listeners("unhandledRejection");
  process.removeAllListeners("unhandledRejection");
  process.on("unhandledRejection", (reason) => failures.push(reason));
  return {
    failures,
    restore() {
      process.removeAllListeners("unhandledRejection");
      for (const listener of runners) process.on("unhandledRejection", listener);
    },
  };
}
