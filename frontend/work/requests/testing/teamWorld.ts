import { cleanup } from "@testing-library/react";
import { afterAll, afterEach, beforeAll, beforeEach } from "vitest";
import { demoIds, startStoreRig, type StoreRig } from "../../../core/stores/testing/standinStores.js";
import { installStandinWindow } from "../../../core/stores/testing/windowStores.js";

// The demo organisation's team as the stand-in holds it, for screens that work between colleagues.
// Each test file mocks the API module as core/stores/testing/windowApi.ts shows.

/**
 * The rig of a test file, signed in as Mira: started before its tests and closed after them; before
 * each test the seeded world with nothing cached behind fresh window stores, after it nothing drawn.
 */
export function teamRigPerFile(): StoreRig {
  let started: StoreRig | null = null;
  const rig = new Proxy({} as StoreRig, {
    get: (_unused, name) => {
      if (!started) throw new Error("the team rig is not started yet");
      return Reflect.get(started, name);
    },
  });
  beforeAll(async () => {
    started = await startStoreRig();
  });
  afterAll(() => started?.close());
  beforeEach(() => installStandinWindow(rig));
  afterEach(cleanup);
  return rig;
}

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
