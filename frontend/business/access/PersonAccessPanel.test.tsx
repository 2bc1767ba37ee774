import { cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, describe, expect, test } from "vitest";
import { answered, screenRig } from "../../core/stores/testing/screenRig.js";
import { demoIds, settle, until } from "../../core/stores/testing/standinStores.js";
import { overrideFor } from "./PersonAccessDrawer.js";
import { PersonAccessPanel } from "./PersonAccessPanel.js";

const rig = screenRig();
afterEach(cleanup);

const membershipOf = (person: keyof typeof demoIds.users) => {
  const found = rig.harness.standin.state.world.memberships.find((m) => m.userId === demoIds.users[person] && m.organizationId === demoIds.organization);
  if (!found) throw new Error(`no membership of ${person}`);
  return found.id;
};
const books = () => rig.harness.standin.state.books(demoIds.organization);
const idle = () => answered(rig, "the answers");
const personRow = (name: string) => screen.getByText(name, { selector: ".person-row strong" }).closest("button") as HTMLElement;
const drawer = () => screen.getByRole("dialog");
const banner = () => document.querySelector(".banner-warn")?.textContent ?? null;
const capabilityRow = (capability: string) => within(drawer()).getByText(capability, { selector: "code" }).closest(".capability-row") as HTMLElement;
const state = (capability: string) => capabilityRow(capability).querySelector(".capability-state")?.textContent;

async function shown() {
  render(<PersonAccessPanel />);
  await until(() => document.querySelector(".person-list") !== null, "the people");
}

async function open(name: string) {
  fireEvent.click(personRow(name));
  await until(() => document.querySelector(".drawer .source-list, .drawer-body > p") !== null, "their access");
  await answered(rig, "their access");
}

test.each([
  { pressed: "GRANT", current: undefined, sends: "GRANT" },
  { pressed: "GRANT", current: "GRANT", sends: null },
  { pressed: "GRANT", current: "REVOKE", sends: "GRANT" },
  { pressed: "REVOKE", current: undefined, sends: "REVOKE" },
  { pressed: "REVOKE", current: "REVOKE", sends: null },
  { pressed: "REVOKE", current: "GRANT", sends: "REVOKE" },
] as const)("pressing $pressed on $current sends $sends", ({ pressed, current, sends }) => {
  expect(overrideFor(pressed, current)).toBe(sends);
});

describe("the list", () => {
  test("each person shows their role and departments, or that they have none", async () => {
    const sales = books().areas.find((a) => a.name === "Sales");
    if (sales) sales.memberIds = [];
    await shown();
    expect(personRow("Jonas Berg").textContent).toBe("Jonas BergMemberFinance");
    expect(personRow("Mira Lindqvist").textContent).toBe("Mira LindqvistOwnerFinance");
    books().areas.forEach((a) => (a.memberIds = a.memberIds.filter((id) => id !== membershipOf("elena"))));
    cleanup();
    await shown();
    expect(personRow("Elena Rossi").textContent).toBe("Elena RossiMemberNo department");
  });

  test("a refused load shows the server's words in place of the list", async () => {
    rig.harness.standin.controls.addFault({ op: "peopleBoard", kind: "status", status: 403, envelope: { code: "FORBIDDEN", message: "Not for you" }, times: 1 });
    render(<PersonAccessPanel />);
    await until(() => banner() !== null, "the banner");
    expect(banner()).toBe("Not for you");
    expect(document.querySelector(".person-list")).toBeNull();
  });
});

describe("a person's drawer", () => {
  test("it lists the department cells that reach them, Custom for a cell without a level", async () => {
    const finance = books().accessGrants.find((g) => g.moduleKey === "approvals");
    if (finance) finance.level = null;
    await shown();
    await open("Jonas Berg");
    expect(drawer().getAttribute("aria-label")).toBe("Access for Jonas Berg");
    expect([...drawer().querySelectorAll(".source-list li")].map((li) => li.textContent)).toEqual(["FinanceFinance · Admin", "FinanceApprovals · Custom"]);
    expect(within(drawer()).queryByText(/reaches everything/)).toBeNull();
  });

  test("an owner reads that they reach everything and can still be given exceptions", async () => {
    books().areas.forEach((a) => (a.memberIds = a.memberIds.filter((id) => id !== membershipOf("mira"))));
    await shown();
    await open("Mira Lindqvist");
    expect(within(drawer()).getByText(/^The Owner reaches everything/)).toBeTruthy();
    expect(within(drawer()).getByText("None. They are in no department with access.")).toBeTruthy();
    expect(within(capabilityRow("crm.view")).getAllByRole("button").map((b) => b.textContent)).toEqual(["Grant", "Revoke"]);
  });

  test("Grant twice writes the grant and then removes it, following each answer", async () => {
    await shown();
    await open("Jonas Berg");
    fireEvent.click(within(capabilityRow("crm.view")).getByRole("button", { name: "Grant crm.view" }));
    await until(() => state("crm.view") === "Held", "the grant");
    expect(within(capabilityRow("crm.view")).getByRole("button", { name: "Grant crm.view" }).className).toBe("chip is-on");
    fireEvent.click(within(capabilityRow("crm.view")).getByRole("button", { name: "Grant crm.view" }));
    await until(() => state("crm.view") === "Not held", "the removal");
    expect(within(capabilityRow("crm.view")).getByRole("button", { name: "Grant crm.view" }).className).toBe("chip");
    expect(rig.callsOf("setPersonOverride")).toEqual([
      [membershipOf("jonas"), { capability: "crm.view", effect: "GRANT" }],
      [membershipOf("jonas"), { capability: "crm.view", effect: null }],
    ]);
    // Read on opening, then again after each change.
    expect(rig.callsOf("personAccess")).toHaveLength(3);
  });

  test("a revoke wins over the department that gives the capability", async () => {
    await shown();
    await open("Jonas Berg");
    expect(state("finance.edit")).toBe("Held");
    fireEvent.click(within(capabilityRow("finance.edit")).getByRole("button", { name: "Revoke finance.edit" }));
    await until(() => state("finance.edit") === "Not held", "the revoke");
    expect(within(capabilityRow("finance.edit")).getByRole("button", { name: "Revoke finance.edit" }).className).toBe("chip is-off");
  });

  test("a refused change keeps what was shown and says why", async () => {
    await shown();
    await open("Jonas Berg");
    rig.harness.standin.controls.addFault({ op: "setPersonOverride", kind: "status", status: 403, envelope: { code: "FORBIDDEN", message: "Only an owner or administrator can do that" }, times: 1 });
    fireEvent.click(within(capabilityRow("crm.view")).getByRole("button", { name: "Grant crm.view" }));
    await until(() => banner() !== null, "the refusal");
    expect(banner()).toBe("Only an owner or administrator can do that");
    expect(state("crm.view")).toBe("Not held");
    expect(books().overrides.some((o) => o.membershipId === membershipOf("jonas"))).toBe(false);
  });

  test("a second person picked before the first one's answer shows only the second's access", async () => {
    await shown();
    rig.harness.standin.controls.addFault({ op: "personAccess", kind: "delay", ms: 300, times: 1 });
    fireEvent.click(personRow("Jonas Berg"));
    fireEvent.click(personRow("Elena Rossi"));
    await idle();
    await settle();
    expect(drawer().getAttribute("aria-label")).toBe("Access for Elena Rossi");
    expect([...drawer().querySelectorAll(".source-list li strong")].map((s) => s.textContent)).toEqual(["Operations", "Operations"]);
    expect(within(capabilityRow("finance.view")).getByRole("button", { name: "Grant finance.view" }).className).toBe("chip is-on");
  });

  test("an exception answer arriving after the drawer moved to someone else is dropped", async () => {
    await shown();
    await open("Jonas Berg");
    rig.harness.standin.controls.addFault({ op: "setPersonOverride", kind: "delay", ms: 300, times: 1 });
    fireEvent.click(within(capabilityRow("crm.view")).getByRole("button", { name: "Grant crm.view" }));
    fireEvent.click(document.querySelector(".drawer-backdrop") as HTMLElement);
    fireEvent.mouseDown(document.querySelector(".drawer-backdrop") as HTMLElement);
    await until(() => screen.queryByRole("dialog") === null, "the drawer to close");
    fireEvent.click(personRow("Elena Rossi"));
    await idle();
    await settle();
    expect(state("crm.view")).toBe("Not held");
    expect(books().overrides.some((o) => o.membershipId === membershipOf("jonas") && o.capability === "crm.view")).toBe(true);
  });
});
