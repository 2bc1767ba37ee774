import { demoIds, type StoreRig } from "../../../core/stores/testing/standinStores.js";

// The demo organisation's team as the stand-in holds it, for screens that work between colleagues.

export type TeamBooks = ReturnType<StoreRig["harness"]["standin"]["state"]["books"]>;

export const teamBooks = (rig: StoreRig): TeamBooks => rig.harness.standin.state.books(demoIds.organization);

/** The membership ids of the demo organisation by display name. */
export async function membershipIds(rig: StoreRig): Promise<Record<string, string>> {
  const members = await rig.context.api.members();
  return Object.fromEntries(members.map((member) => [member.displayName ?? member.username, member.membershipId]));
}
