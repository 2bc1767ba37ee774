import { cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, expect, test, vi } from "vitest";
import type { Member } from "../../core/contract/index.js";
import { useSessionStore } from "../../core/session/index.js";
import { answered, screenRig } from "../../core/stores/testing/screenRig.js";
import { demoIds } from "../../core/stores/testing/standinStores.js";
import { AiSettingsPage } from "../ai/AiSettingsPage.js";
import { IdentityPage, matchingAccounts } from "./IdentityPage.js";

// The identity page and the account detail it opens, against the stand-in's demo workspace,
// signed in as its Owner, Mira. Tomas is the Admin; Priya a Member with the Operations
// mailbox; Elena has not used her first password.

const rig = screenRig();
afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
});

const world = () => rig.harness.standin.state.world;
const settled = () => answered(rig, "the stand-in's answers");
const membershipOf = (userId: string) => {
  const found = world().memberships.find((m) => m.userId === userId && m.organizationId === demoIds.organization);
  if (!found) throw new Error("no such member");
  return found;
};
const button = (name: string | RegExp) => screen.getByRole("button", { name }) as HTMLButtonElement;
const accessLine = (mailboxName: string) => {
  const line = screen.getByText(mailboxName, { selector: "strong" }).closest("li");
  if (!line) throw new Error(`no line for ${mailboxName}`);
  return within(line as HTMLElement);
};

async function openAccount(name: string) {
  render(<IdentityPage />);
  await settled();
  fireEvent.click(screen.getByText(name).closest("button") as HTMLButtonElement);
  await settled();
}

const member = (displayName: string, username: string): Member =>
  ({ displayName, username }) as Member;

test.each([
  { search: "", listed: ["Anna Berg", "Bo Ek"] },
  { search: "ANNA", listed: ["Anna Berg"] },
  { search: "lhf-bo", listed: ["Bo Ek"] },
  { search: "berg ", listed: ["Anna Berg"] },
  { search: "lhf-bo ", listed: [] },
])("searching '$search' lists $listed", ({ search, listed }) => {
  const members = [member("Anna Berg", "lhf-anna"), member("Bo Ek", "lhf-bo")];
  expect(matchingAccounts(members, search).map((m) => m.displayName)).toEqual(listed);
});

test("the tiles count unused first passwords and accounts that are not active", async () => {
  membershipOf(demoIds.users.jonas).status = "INVITED";
  render(<IdentityPage />);
  await settled();
  const tile = (label: string) => screen.getByText(label).closest(".set-tile")?.textContent;
  expect(tile("Not signed in")).toBe("1Not signed infirst password unused");
  expect(tile("Suspended")).toBe("1Suspendedcannot sign in");
  expect(screen.getByText("Invited")).toBeTruthy();
});

test.each([
  { who: "the Owner's own record", name: "Mira Lindqvist", cards: false, remove: false },
  { who: "an Admin, seen by the Owner", name: "Tomas Hale", cards: true, remove: true },
  { who: "a Member, seen by the Owner", name: "Priya Nair", cards: true, remove: true },
])("$who: role cards $cards, remove $remove", async ({ name, cards, remove }) => {
  await openAccount(name);
  expect(screen.queryByRole("button", { name: /^Admin/ }) !== null).toBe(cards);
  expect(screen.queryByText(/The Owner is the company identity/) !== null).toBe(!cards);
  expect(screen.queryByRole("button", { name: "Remove from workspace" }) !== null).toBe(remove);
  expect(screen.queryByText("Only the Owner appoints an Admin.")).toBeNull();
});

test("a role chosen in the detail shows on the per-seat allowance read before it", async () => {
  const seatRole = async () => {
    render(<AiSettingsPage focus="ai/seats" />);
    await settled();
    const role = screen.getByText("Priya Nair", { selector: ".set-seat-name strong" }).nextElementSibling?.textContent;
    cleanup();
    return role;
  };
  expect(await seatRole()).toBe("Member");
  await openAccount("Priya Nair");
  fireEvent.click(button(/^Admin/));
  await settled();
  cleanup();
  expect(await seatRole()).toBe("Admin");
});

test("a mailbox level chosen in the detail is saved and shown once the host has reloaded", async () => {
  await openAccount("Priya Nair");
  expect(accessLine("Accounts").getByRole("button", { name: "None" }).className).toBe("set-level is-active tone-neutral");
  fireEvent.click(accessLine("Accounts").getByRole("button", { name: "Read" }));
  expect(accessLine("Accounts").getByRole("button", { name: "Read" }).hasAttribute("disabled")).toBe(true);
  await settled();
  expect(accessLine("Accounts").getByRole("button", { name: "Read" }).className).toBe("set-level is-active tone-accent");
  expect(world().mailboxes.find((mb) => mb.id === demoIds.mailboxes.accounts)?.access[membershipOf(demoIds.users.priya).id]).toBe("READ");
});

test("a refused change shows the server's message and leaves every button usable", async () => {
  await openAccount("Priya Nair");
  rig.harness.standin.controls.addFault({ op: "setPermission", kind: "status", status: 403, envelope: { code: "FORBIDDEN", message: "Not for you" }, times: 1 });
  fireEvent.click(accessLine("Accounts").getByRole("button", { name: "Full" }));
  await settled();
  expect(screen.getByRole("alert").textContent).toBe("Not for you");
  expect(accessLine("Accounts").getByRole("button", { name: "None" }).className).toContain("is-active");
  expect(button("Reset password").disabled).toBe(false);
});

test("a password reset hands out the new password once; the member must change it", async () => {
  await openAccount("Priya Nair");
  fireEvent.click(button("Reset password"));
  await settled();
  const [username, password] = [...document.querySelectorAll(".credential-handout dd")].map((cell) => cell.textContent);
  expect(username).toBe("lhf-priya");
  expect(rig.callsOf("resetMemberPassword")).toEqual([[membershipOf(demoIds.users.priya).id, password]]);
  expect(password).toHaveLength(14);
  expect(world().users.find((u) => u.id === demoIds.users.priya)?.mustChangePassword).toBe(true);
  fireEvent.click(button("Done"));
  expect(document.querySelector(".credential-handout")).toBeNull();
});

test("removal asks first; once done it tells how many tasks were left and returns to the list", async () => {
  await openAccount("Priya Nair");
  const confirm = vi.fn().mockReturnValueOnce(false).mockReturnValueOnce(true);
  const alert = vi.fn();
  vi.stubGlobal("confirm", confirm);
  vi.stubGlobal("alert", alert);
  fireEvent.click(button("Remove from workspace"));
  expect(rig.callsOf("removeMember")).toEqual([]);
  fireEvent.click(button("Remove from workspace"));
  await settled();
  expect(confirm).toHaveBeenLastCalledWith("Remove Priya Nair? They lose access immediately. Their work history stays with the workspace.");
  expect(alert.mock.calls[0]?.[0] as string).toMatch(/^Access revoked immediately\. \d+ open tasks are now unassigned and waiting for you to reassign them\.$/);
  expect(screen.getByText("Accounts")).toBeTruthy();
  expect(screen.queryByText("Priya Nair")).toBeNull();
});

test("modules: always-on ones are held and locked; a click grants one, and the chip follows here and when the account is opened again", async () => {
  await openAccount("Priya Nair");
  const chips = [...document.querySelectorAll<HTMLButtonElement>(".set-chip")];
  const locked = chips.filter((chip) => chip.textContent?.endsWith(" · always on"));
  expect(locked.length).toBeGreaterThan(0);
  expect(locked.every((chip) => chip.disabled && chip.classList.contains("is-active"))).toBe(true);
  const free = chips.find((chip) => !chip.disabled && !chip.classList.contains("is-active"));
  if (!free) throw new Error("no module to grant");
  const label = free.textContent;
  fireEvent.click(free);
  await settled();
  const chip = () => [...document.querySelectorAll<HTMLButtonElement>(".set-chip")].find((found) => found.textContent === label);
  expect(chip()?.classList.contains("is-active")).toBe(true);
  expect(rig.callsOf("assignModule")).toEqual([[membershipOf(demoIds.users.priya).id, expect.any(String), true]]);
  // Opened again, the account reads the member list anew, not the one kept from before the grant.
  cleanup();
  await openAccount("Priya Nair");
  expect(chip()?.classList.contains("is-active")).toBe(true);
});

test("on one's own record a date typed and left is sent with the other field's date; others' dates are read only", async () => {
  const user = userEvent.setup();
  await openAccount("Mira Lindqvist");
  await user.click(screen.getByLabelText("To"));
  await user.keyboard("2026-12-24");
  await user.click(screen.getByLabelText("From"));
  // The fields stay usable while a date is being saved.
  expect((screen.getByLabelText("From") as HTMLInputElement).disabled).toBe(false);
  await user.keyboard("2026-12-20{Enter}");
  await settled();
  expect(rig.callsOf("setAbsence").at(-1)).toEqual([{ from: "2026-12-20", to: "2026-12-24", delegateMembershipId: null }]);
  cleanup();
  await openAccount("Priya Nair");
  expect(screen.queryByLabelText("From")).toBeNull();
  expect(screen.getByText("Available")).toBeTruthy();
});

test.each([
  { who: "the Owner", role: "OWNER", capabilities: [], offered: true },
  { who: "an Admin", role: "ADMIN", capabilities: [], offered: false },
  { who: "an Admin handed the creation of logins", role: "ADMIN", capabilities: ["members.manage", "members.create"], offered: true },
] as const)("Add person is offered to $who: $offered", async ({ role, capabilities, offered }) => {
  const bootstrap = useSessionStore.getState().bootstrap;
  if (!bootstrap?.activeWorkspace) throw new Error("no session");
  useSessionStore.setState({ bootstrap: { ...bootstrap, activeWorkspace: { ...bootstrap.activeWorkspace, role, capabilities: [...capabilities] } } });
  render(<IdentityPage />);
  await settled();
  expect(screen.queryByRole("button", { name: "Add person" }) !== null).toBe(offered);
});
