import { cleanup, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { afterEach, expect, test } from "vitest";
import { useSessionStore } from "../../core/session/index.js";
import { answered, screenRig } from "../../core/stores/testing/screenRig.js";
import { demoIds, until } from "../../core/stores/testing/standinStores.js";
import { DelegationPage, GRANT_REASON } from "./DelegationPage.js";

// Delegation against the stand-in's demo workspace, signed in as its Owner, Mira; Tomas is its Admin.

const rig = screenRig();
afterEach(cleanup);

const world = () => rig.harness.standin.state.world;
const books = () => {
  const found = world().books[demoIds.organization];
  if (!found) throw new Error("no books");
  return found;
};
const settled = () => answered(rig, "the stand-in's answers");
const box = (label: string) => screen.getByRole("checkbox", { name: label }) as HTMLInputElement;
const tomas = () => {
  const found = world().memberships.find((m) => m.userId === demoIds.users.tomas && m.organizationId === demoIds.organization);
  if (!found) throw new Error("no Tomas");
  return found;
};

async function mount() {
  render(<DelegationPage />);
  await settled();
}

test("only active Admins are listed; a GRANT ticks its box and a REVOKE does not", async () => {
  const priya = world().memberships.find((m) => m.organizationId === demoIds.organization && m.role === "MEMBER");
  if (!priya) throw new Error("no member");
  priya.role = "ADMIN";
  priya.status = "SUSPENDED";
  books().overrides.push(
    { membershipId: tomas().id, capability: "ai.view_cost", effect: "GRANT", reason: GRANT_REASON },
    { membershipId: tomas().id, capability: "members.create", effect: "REVOKE", reason: "no" },
  );
  await mount();
  expect([...document.querySelectorAll(".owner-grid tbody tr td:first-child strong")].map((cell) => cell.textContent)).toEqual(["Tomas Hale"]);
  // The grants are read once the Admins are known.
  await waitFor(() => expect([box("See AI spend for Tomas Hale").checked, box("Create logins for Tomas Hale").checked]).toEqual([true, false]));
  expect(screen.getByText(/Never grantable, to anyone: transferring the workspace \(org\.transfer\)/)).toBeTruthy();
});

test("ticking sends a GRANT with the fixed reason, unticking removes the override; the box follows the server", async () => {
  await mount();
  fireEvent.click(box("Create logins for Tomas Hale"));
  expect(box("Create logins for Tomas Hale").disabled).toBe(true);
  await settled();
  await waitFor(() => expect(box("Create logins for Tomas Hale").checked).toBe(true));
  fireEvent.click(box("Create logins for Tomas Hale"));
  await settled();
  await waitFor(() => expect(box("Create logins for Tomas Hale").checked).toBe(false));
  expect(rig.callsOf("setPersonOverride")).toEqual([
    [tomas().id, { capability: "members.create", effect: "GRANT", reason: GRANT_REASON }],
    [tomas().id, { capability: "members.create", effect: null, reason: null }],
  ]);
  expect(books().overrides.filter((o) => o.membershipId === tomas().id)).toEqual([]);
});

test("a failed read of one Admin's access shows that Admin without grants and says so; Try again reads what they hold", async () => {
  books().overrides.push({ membershipId: tomas().id, capability: "ai.view_cost", effect: "GRANT", reason: GRANT_REASON });
  rig.harness.standin.controls.addFault({ op: "personAccess", kind: "status", status: 500, envelope: null, times: 1 });
  await mount();
  await until(() => rig.callsOf("personAccess").length === 1, "the refused access read");
  await answered(rig, "the refused access read");
  expect(box("See AI spend for Tomas Hale").checked).toBe(false);
  expect(screen.getByRole("alert").textContent).toBe("Could not load what Tomas Hale already holds; those boxes show nothing granted until it is read. Try again");
  fireEvent.click(screen.getByRole("button", { name: "Try again" }));
  await waitFor(() => expect(box("See AI spend for Tomas Hale").checked).toBe(true));
  expect(screen.queryByRole("alert")).toBeNull();
});

test("a failed read of the members offers Try again", async () => {
  rig.harness.standin.controls.addFault({ op: "members", kind: "status", status: 500, envelope: null, times: 1 });
  await mount();
  fireEvent.click(screen.getByRole("button", { name: "Try again" }));
  await settled();
  await waitFor(() => expect(screen.getByText("Tomas Hale")).toBeTruthy());
});

test("anyone but the Owner sees only the state card", async () => {
  const bootstrap = useSessionStore.getState().bootstrap;
  if (!bootstrap?.activeWorkspace) throw new Error("no session");
  useSessionStore.setState({ bootstrap: { ...bootstrap, activeWorkspace: { ...bootstrap.activeWorkspace, role: "ADMIN" } } });
  await mount();
  expect(screen.getByRole("heading", { name: "Owner controls" })).toBeTruthy();
  expect(screen.queryByRole("checkbox")).toBeNull();
  expect(rig.callsOf("members")).toEqual([]);
});
