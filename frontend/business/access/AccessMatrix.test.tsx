import { cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, describe, expect, test } from "vitest";
import { answered, screenRig } from "../../core/stores/testing/screenRig.js";
import { applySheet, businessFeatures } from "../../styles/testing/appliedSheet.js";
import { demoIds, settle, until } from "../../core/stores/testing/standinStores.js";
import { AccessMatrix } from "./AccessMatrix.js";

const rig = screenRig();
afterEach(cleanup);

const books = () => rig.harness.standin.state.books(demoIds.organization);
const area = (name: string) => {
  const found = books().areas.find((a) => a.name === name);
  if (!found) throw new Error(`no area ${name}`);
  return found;
};
const grant = (department: string, moduleKey: string) => books().accessGrants.find((g) => g.departmentId === area(department).id && g.moduleKey === moduleKey);
const idle = () => answered(rig, "the answers");
const row = (name: string) => screen.getByText(name, { selector: ".matrix-row-head" }).closest("tr") as HTMLElement;
const moduleNames = () => [...document.querySelectorAll(".matrix thead th")].slice(1).map((th) => th.firstChild?.textContent);
const cell = (department: string, moduleName: string) => {
  const column = moduleNames().indexOf(moduleName);
  return row(department).querySelectorAll<HTMLButtonElement>(".matrix-cell")[column] as HTMLButtonElement;
};
const drawer = () => screen.getByRole("dialog");
const banner = () => document.querySelector(".banner-warn")?.textContent ?? null;

async function shown() {
  render(<AccessMatrix />);
  await until(() => document.querySelector(".matrix") !== null, "the grid");
  await idle();
}

async function openCell(department: string, moduleName: string) {
  fireEvent.click(cell(department, moduleName));
  await until(() => screen.queryByRole("dialog") !== null, "the drawer");
}

describe("the grid", () => {
  test("rows and columns follow the server, cells show their level and what they enforce", async () => {
    const sales = area("Sales");
    sales.colour = null;
    sales.memberIds = [sales.memberIds[0] ?? ""];
    await shown();
    expect(row("Operations").querySelector("th")?.textContent).toBe("Operations 3 people");
    // More modules than the page is wide scroll sideways, with a step button where the grid is cut.
    expect(document.querySelector(".matrix")?.parentElement?.parentElement?.className).toMatch(/^side-scroll/);
    expect(row("Sales").querySelector("th")?.textContent).toBe("Sales 1 person");
    expect(row("Sales").querySelector(".matrix-dot")?.className).toBe("matrix-dot is-empty");
    const ops = cell("Operations", "Operations");
    expect([ops.textContent, ops.className, ops.title]).toEqual(["Edit", "matrix-cell tone-edit", "operations.view\noperations.create\noperations.edit"]);
    const none = cell("Sales", "Operations");
    expect([none.textContent, none.className, none.title]).toEqual(["None", "matrix-cell tone-none", "No access"]);
  });

  test("an early module carries its tag in the head", async () => {
    rig.harness.standin.state.world.organizations.find((o) => o.id === demoIds.organization)?.modules.push("sales");
    await shown();
    const head = screen.getByText("Sales", { selector: ".matrix thead th" });
    expect(within(head).getByText("Early").className).toBe("matrix-tag");
    expect(within(screen.getByText("Finance", { selector: ".matrix thead th" })).queryByText("Early")).toBeNull();
  });

  test("without departments there is no grid, whatever modules exist", async () => {
    for (const a of books().areas) a.archived = true;
    render(<AccessMatrix />);
    await until(() => screen.queryByText("No departments yet") !== null, "the empty state");
    expect(document.querySelector(".matrix")).toBeNull();
  });

  test("a failed load shows its banner in place of the grid", async () => {
    rig.harness.standin.controls.addFault({ op: "businessAccess", kind: "status", status: 409, envelope: { code: "REFUSED", message: "Not now" }, times: 1 });
    render(<AccessMatrix />);
    await until(() => banner() !== null, "the banner");
    expect(banner()).toBe("Not now");
    expect(document.querySelector(".matrix")).toBeNull();
  });
});

describe("the cell editor", () => {
  test("it is named for the module and department and marks the cell's level", async () => {
    await shown();
    await openCell("Operations", "Operations");
    expect(drawer().getAttribute("aria-label")).toBe("Operations access for Operations");
    expect(within(drawer()).getByRole("button", { pressed: true }).textContent).toBe("EditCan change what is there");
    fireEvent.click(within(drawer()).getByRole("button", { name: "Close" }));
    await openCell("Sales", "Finance");
    expect(within(drawer()).getByRole("button", { pressed: true }).textContent).toMatch(/^None/);
  });

  test("a level closes the editor, is written and the grid reloads", async () => {
    await shown();
    await openCell("Sales", "Finance");
    fireEvent.click(within(drawer()).getByText("View").closest("button") as HTMLElement);
    expect(screen.queryByRole("dialog")).toBeNull();
    await until(() => cell("Sales", "Finance").textContent === "View", "the reload");
    expect(rig.callsOf("setBusinessAccess")).toEqual([[{ departmentId: area("Sales").id, moduleKey: "finance", level: "VIEW" }]]);
    expect(grant("Sales", "finance")?.capabilities).toEqual(["finance.view"]);
  });

  test("None is written as a null level and the cell goes", async () => {
    await shown();
    await openCell("Finance", "Finance");
    fireEvent.click(within(drawer()).getByText("None").closest("button") as HTMLElement);
    await until(() => cell("Finance", "Finance").textContent === "None", "the reload");
    expect(rig.callsOf("setBusinessAccess")[0]).toEqual([{ departmentId: area("Finance").id, moduleKey: "finance", level: null }]);
    expect(grant("Finance", "finance")).toBeUndefined();
  });

  test("saved capabilities keep the editor open and the grid says Custom; a double click writes once", async () => {
    await shown();
    await openCell("Operations", "Operations");
    fireEvent.click(within(drawer()).getByLabelText("operations.view"));
    fireEvent.click(within(drawer()).getByLabelText("operations.manage"));
    const save = within(drawer()).getByRole("button", { name: "Save capabilities" });
    fireEvent.click(save);
    fireEvent.click(save);
    await until(() => cell("Operations", "Operations").textContent === "Custom", "the reload");
    expect(rig.callsOf("setBusinessAccess")).toEqual([[{ departmentId: area("Operations").id, moduleKey: "operations", capabilities: ["operations.create", "operations.edit", "operations.manage"] }]]);
    expect(screen.getByRole("dialog")).toBeTruthy();
    expect(within(drawer()).queryByRole("button", { pressed: true })).toBeNull();
  });

  test("Save capabilities stays at the drawer's foot while the levels and capabilities scroll", async () => {
    const removeSheet = applySheet(businessFeatures);
    try {
      await shown();
      await openCell("Operations", "Operations");
      const actions = within(drawer()).getByRole("button", { name: "Save capabilities" }).parentElement as HTMLElement;
      expect(actions.parentElement?.className).toBe("drawer-body");
      expect(getComputedStyle(actions)).toMatchObject({ position: "sticky", bottom: "-18px" });
    } finally {
      removeSheet();
    }
  });

  test("an empty list is sent as it is and leaves a Custom cell", async () => {
    await shown();
    await openCell("Operations", "Documents");
    for (const capability of ["documents.view", "documents.create", "documents.edit"]) fireEvent.click(within(drawer()).getByLabelText(capability));
    fireEvent.click(within(drawer()).getByRole("button", { name: "Save capabilities" }));
    await until(() => cell("Operations", "Documents").textContent === "Custom", "the reload");
    expect(cell("Operations", "Documents").title).toBe("No access");
  });

  test("a refused save keeps the grid and the working selection and shows the server's words", async () => {
    await shown();
    await openCell("Operations", "Operations");
    rig.harness.standin.controls.addFault({ op: "setBusinessAccess", kind: "status", status: 403, envelope: { code: "FORBIDDEN", message: "Only an owner or administrator can do that" }, times: 1 });
    fireEvent.click(within(drawer()).getByLabelText("operations.manage"));
    fireEvent.click(within(drawer()).getByRole("button", { name: "Save capabilities" }));
    await until(() => banner() !== null, "the refusal");
    await settle();
    expect(banner()).toBe("Only an owner or administrator can do that");
    expect((within(drawer()).getByLabelText("operations.manage") as HTMLInputElement).checked).toBe(true);
    expect(cell("Operations", "Operations").textContent).toBe("Edit");
    // Read once on opening and once more after the write, which may have changed part of it.
    expect(rig.callsOf("businessAccess")).toHaveLength(2);
  });
});
