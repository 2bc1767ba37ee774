import { cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, expect, test } from "vitest";
import type { Mailbox, MailboxPermission, Member } from "../../core/contract/index.js";
import { answered, screenRig } from "../../core/stores/testing/screenRig.js";
import { demoIds } from "../../core/stores/testing/standinStores.js";
import { useAccessData } from "../../shell/useAccessData.js";
import { MailboxAccessPage } from "./MailboxAccessPage.js";

// The access matrix, on fixtures for what it draws and against the stand-in's demo workspace
// (signed in as its Owner) for what it changes.

const rig = screenRig();
afterEach(cleanup);

const settled = () => answered(rig, "the stand-in's answers");
const card = (name: string) => within(screen.getByRole("region", { name }));

const people = [
  { membershipId: "m1", displayName: "Ann", username: "lhf-ann", role: "ADMIN" },
  { membershipId: "m2", displayName: "", username: "lhf-bo", role: "MEMBER" },
  { membershipId: "m3", displayName: "Cy", username: "lhf-cy", role: "MEMBER" },
  { membershipId: "m4", displayName: "Di", username: "lhf-di", role: "MEMBER" },
  { membershipId: "m5", displayName: "Ed", username: "lhf-ed", role: "MEMBER" },
] as Member[];
const boxes = [
  { id: "b1", address: "ops@example.com", displayName: "Ops", kind: "SHARED" },
  { id: "b2", address: "me@example.com", displayName: "", kind: "PERSONAL" },
] as Mailbox[];
const rows: MailboxPermission[] = [
  { membershipId: "m1", mailboxId: "b1", level: "MANAGE" },
  { membershipId: "m2", mailboxId: "b1", level: "READ" },
  { membershipId: "m3", mailboxId: "b1", level: "READ" },
  { membershipId: "m4", mailboxId: "b1", level: "READ" },
  { membershipId: "m5", mailboxId: "b1", level: "NONE" },
];

function Host() {
  const { data } = useAccessData();
  if (!data) return null;
  return <MailboxAccessPage members={data.members} mailboxes={data.mailboxes} permissions={data.permissions} onBack={() => {}} />;
}

test("by mailbox: the badge counts levels above none; missing names fall back to the sign-in name and address", () => {
  render(<MailboxAccessPage members={people} mailboxes={boxes} permissions={rows} onBack={() => {}} />);
  expect(card("lhf-bo").getAllByText("me@example.com", { selector: "strong" })).toHaveLength(1);
  fireEvent.click(screen.getByRole("button", { name: "By mailbox" }));
  expect(card("Ops").getByText("4 with access")).toBeTruthy();
  expect(card("me@example.com").getByText("0 with access")).toBeTruthy();
  expect(card("me@example.com").getByText("me@example.com · Personal")).toBeTruthy();
  expect(card("Ops").getByText("lhf-bo")).toBeTruthy();
  fireEvent.click(screen.getByRole("button", { name: "By person" }));
  expect([...screen.getByRole("region", { name: "Ed" }).querySelectorAll(".set-dot")].map((dot) => dot.className)).toEqual(["set-dot tone-neutral", "set-dot tone-neutral"]);
});

test("a change disables every picker while it runs, and the pickers then show the level read again; switching views sends nothing", async () => {
  render(<Host />);
  await settled();
  fireEvent.click(screen.getByRole("button", { name: "By mailbox" }));
  fireEvent.click(screen.getByRole("button", { name: "By person" }));
  expect(rig.calls.filter((call) => call.name === "setPermission")).toEqual([]);
  const accounts = () => within(card("Priya Nair").getByText("Accounts", { selector: "strong" }).closest("li") as HTMLElement);
  fireEvent.click(accounts().getByRole("button", { name: "Full" }));
  expect([...document.querySelectorAll<HTMLButtonElement>(".set-level")].every((level) => level.disabled)).toBe(true);
  await settled();
  expect(accounts().getByRole("button", { name: "Full" }).className).toBe("set-level is-active tone-ok");
  expect([...document.querySelectorAll<HTMLButtonElement>(".set-level")].some((level) => level.disabled)).toBe(false);
  const priya = rig.harness.standin.state.world.memberships.find((m) => m.userId === demoIds.users.priya);
  expect(rig.callsOf("setPermission")).toEqual([[priya?.id, demoIds.mailboxes.accounts, "FULL"]]);
});
