import { cleanup, renderHook } from "@testing-library/react";
import { afterEach, expect, test } from "vitest";
import { useSessionStore } from "../core/session/sessionStore.js";
import { answered, screenRig } from "../core/stores/testing/screenRig.js";
import { demoIds, until } from "../core/stores/testing/standinStores.js";
import { useAccessData } from "./useAccessData.js";

// The people pages' data as the demo's Admin reads it: the organisation's AI allowance is asked
// for only by whom may see it, so an Admin's visit makes no refused request.

const rig = screenRig({ login: "lhf-tomas" });
afterEach(cleanup);

test.each([
  { who: "an Admin by the role table", handed: false, allowance: false },
  { who: "an Admin the Owner handed the AI limits", handed: true, allowance: true },
])("$who", async ({ handed, allowance }) => {
  if (handed) {
    const tomas = rig.harness.standin.state.world.memberships.find((m) => m.userId === demoIds.users.tomas && m.organizationId === demoIds.organization);
    rig.harness.standin.state.books(demoIds.organization).overrides.push({ membershipId: tomas?.id ?? "", capability: "ai.change_caps", effect: "GRANT", reason: null });
    // The session as the stand-in lists it once the delegation is made.
    const { bootstrap } = useSessionStore.getState();
    const active = bootstrap?.activeWorkspace;
    if (bootstrap && active) useSessionStore.setState({ bootstrap: { ...bootstrap, activeWorkspace: { ...active, capabilities: [...(active.capabilities ?? []), "ai.change_caps"] } } });
  }
  const { result } = renderHook(() => useAccessData());
  await until(() => result.current.data !== undefined, "the people pages' data");
  await answered(rig, "the people pages' data");
  expect(rig.callsOf("organizationAllowance").length > 0).toBe(allowance);
  expect(result.current.data?.allowance !== null).toBe(allowance);
  expect(result.current.data?.members.length).toBeGreaterThan(0);
});
