import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, describe, expect, test, vi } from "vitest";
import type { Department } from "../../core/contract/index.js";
import { answered, screenRig } from "../../core/stores/testing/screenRig.js";
import { demoIds } from "../../core/stores/testing/standinStores.js";
import { typePastLimit } from "../../shell/testing/typePastLimit.js";
import { useAccessData } from "../../shell/useAccessData.js";
import { useState } from "react";
import { DepartmentDetailPage } from "./DepartmentDetailPage.js";
import { NewDepartmentForm } from "./NewDepartmentForm.js";

// The departments against the stand-in's demo workspace, signed in as its Owner, Mira, through
// a host that draws them from the people loader as the Business departments page does.
// Operations holds Tomas, Priya and Elena.

const rig = screenRig();
afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
});

const books = () => rig.harness.standin.state.books(demoIds.organization);
const settled = () => answered(rig, "the stand-in's answers");
const button = (name: string | RegExp) => screen.getByRole("button", { name }) as HTMLButtonElement;
const field = (label: string) => screen.getByLabelText(label) as HTMLInputElement;
const membershipId = (userId: string) => rig.harness.standin.state.world.memberships.find((m) => m.userId === userId && m.organizationId === demoIds.organization)?.id;

function Host() {
  const { data, canManage } = useAccessData();
  const [open, setOpen] = useState(true);
  const live = data?.departments.filter((d) => !d.archived) ?? [];
  const shown = live.find((d) => d.id === books().departments[0]?.id);
  if (!data) return null;
  if (!open || !shown) return <p>{live.map((d) => d.name).join(", ")}</p>;
  return <DepartmentDetailPage department={shown} members={data.members} canManage={canManage} onBack={() => setOpen(false)} />;
}

async function openOperations() {
  render(<Host />);
  await settled();
}

const department = (members: number, openPayments: number): Department => ({
  id: crypto.randomUUID(),
  name: "Desk",
  description: "",
  archived: false,
  memberCount: members,
  members: Array.from({ length: members }, () => ({ membershipId: crypto.randomUUID(), displayName: null, username: null })),
  openPayments,
});

test.each([
  { members: 1, openPayments: 0, sub: "1 person" },
  { members: 0, openPayments: 0, sub: "0 people" },
  { members: 2, openPayments: 3, sub: "2 people · 3 open payments" },
])("the head reads $sub", ({ members, openPayments, sub }) => {
  render(<DepartmentDetailPage department={department(members, openPayments)} members={[]} canManage onBack={() => {}} />);
  expect(screen.getByText(sub)).toBeTruthy();
});

test("someone who may not manage sees the ticks locked and no details", () => {
  render(<DepartmentDetailPage department={department(0, 0)} members={[{ membershipId: crypto.randomUUID(), displayName: "Ann", username: "lhf-ann", role: "MEMBER" } as never]} canManage={false} onBack={() => {}} />);
  expect(button("Ann: Add").disabled).toBe(true);
  expect(screen.getByText("Only the Owner or an Admin changes who is in a department.")).toBeTruthy();
  expect(screen.queryByText("Details")).toBeNull();
});

describe("against the stand-in", () => {
  test("a changed membership is saved whole; after the reload Save and Reset settle again", async () => {
    await openOperations();
    expect(button("Save membership").disabled).toBe(true);
    fireEvent.click(button("Mira Lindqvist: Add"));
    fireEvent.click(button("Priya Nair: In this department"));
    expect(button("Reset")).toBeTruthy();
    fireEvent.click(button("Save membership"));
    await settled();
    const expected = [membershipId(demoIds.users.tomas), membershipId(demoIds.users.elena), membershipId(demoIds.users.mira)];
    expect(new Set(books().departments[0]?.memberIds)).toEqual(new Set(expected));
    expect(button("Save membership").disabled).toBe(true);
    expect(screen.queryByRole("button", { name: "Reset" })).toBeNull();
    expect(screen.getByText("3 people")).toBeTruthy();
  });

  test("Reset puts the ticks back", async () => {
    await openOperations();
    fireEvent.click(button("Mira Lindqvist: Add"));
    fireEvent.click(button("Reset"));
    expect(button("Mira Lindqvist: Add")).toBeTruthy();
    expect(button("Save membership").disabled).toBe(true);
  });

  test("details are sent trimmed, an emptied description as none; a name of blanks cannot be saved", async () => {
    await openOperations();
    fireEvent.change(field("Name"), { target: { value: "   " } });
    expect(button("Save").disabled).toBe(true);
    fireEvent.change(field("Name"), { target: { value: " Ops desk " } });
    fireEvent.change(field("Description"), { target: { value: "   " } });
    fireEvent.click(button("Save"));
    await settled();
    expect(rig.callsOf("updateDepartment").at(-1)?.[1]).toEqual({ name: "Ops desk", description: null });
    expect(books().departments[0]).toMatchObject({ name: "Ops desk", description: "" });
  });

  test.each([
    ["Name", 120, "name"],
    ["Description", 500, "description"],
  ] as const)("%s typed past its longest stops at it, counted, and is saved whole", async (label, max, key) => {
    await openOperations();
    await userEvent.clear(field(label));
    const typed = await typePastLimit(field(label), max);
    expect([field(label).value, document.querySelector(".length-counter")?.textContent]).toEqual([typed.slice(0, max), `${max} / ${max}`]);
    fireEvent.click(button("Save"));
    await settled();
    expect(books().departments[0]?.[key]).toBe(typed.slice(0, max));
  });

  test("archiving asks first; once archived the page goes back to a list without it", async () => {
    const confirm = vi.fn().mockReturnValueOnce(false).mockReturnValueOnce(true);
    vi.stubGlobal("confirm", confirm);
    await openOperations();
    fireEvent.click(button("Archive department"));
    expect(rig.callsOf("updateDepartment")).toEqual([]);
    fireEvent.click(button("Archive department"));
    await settled();
    expect(confirm).toHaveBeenLastCalledWith("Archive Operations? People stay; the department stops being offered.");
    expect(books().departments[0]?.archived).toBe(true);
    const live = books().departments.filter((d) => !d.archived).map((d) => d.name);
    expect(document.body.textContent).toBe(live.join(", "));
    expect(live).not.toContain("Operations");
  });

  test("a new department is created by its trimmed name; Cancel keeps the typed text; the host's list reads it", async () => {
    function Listing() {
      const { data } = useAccessData();
      return (
        <>
          <NewDepartmentForm />
          <p role="status">{data?.departments.map((d) => d.name).join(", ")}</p>
        </>
      );
    }
    render(<Listing />);
    await settled();
    fireEvent.click(button("New department"));
    fireEvent.change(field("Department name"), { target: { value: "  " } });
    expect(button("Create").disabled).toBe(true);
    fireEvent.change(field("Department name"), { target: { value: "Customs " } });
    fireEvent.click(button("Cancel"));
    fireEvent.click(button("New department"));
    expect(field("Department name").value).toBe("Customs ");
    fireEvent.click(button("Create"));
    await settled();
    expect(rig.callsOf("createDepartment")).toEqual([["Customs"]]);
    expect(screen.getByRole("status").textContent).toContain("Customs");
    expect(button("New department")).toBeTruthy();
  });

  test("a new name typed past its longest stops at it, counted, and is created whole", async () => {
    render(<NewDepartmentForm />);
    fireEvent.click(button("New department"));
    const typed = await typePastLimit(field("Department name"), 120);
    expect(document.querySelector(".length-counter")?.textContent).toBe("120 / 120");
    fireEvent.click(button("Create"));
    await settled();
    expect(rig.callsOf("createDepartment")).toEqual([[typed.slice(0, 120)]]);
  });

  test("Enter in the name creates the department; Enter on blanks sends nothing", async () => {
    const user = userEvent.setup();
    render(<NewDepartmentForm />);
    fireEvent.click(button("New department"));
    await user.type(field("Department name"), "  {Enter}");
    expect(rig.callsOf("createDepartment")).toEqual([]);
    await user.type(field("Department name"), "Customs{Enter}");
    await settled();
    expect(rig.callsOf("createDepartment")).toEqual([["Customs"]]);
  });
});
