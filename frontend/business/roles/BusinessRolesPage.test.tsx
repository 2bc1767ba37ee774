import { cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, describe, expect, test } from "vitest";
import { screenRig } from "../../core/stores/testing/screenRig.js";
import { demoIds, until } from "../../core/stores/testing/standinStores.js";
import { BusinessRolesPage } from "./BusinessRolesPage.js";

const rig = screenRig();
afterEach(cleanup);

const books = () => rig.harness.standin.state.books(demoIds.organization);
const role = (name: string) => {
  const found = books().businessRoles.find((r) => r.name === name);
  if (!found) throw new Error(`no role ${name}`);
  return found;
};
const roleRow = (name: string) => screen.getByText(name, { selector: ".person-row strong" }).closest("button") as HTMLElement;
const drawer = () => screen.getByRole("dialog");
const banner = () => document.querySelector(".banner-warn")?.textContent ?? null;
const group = (moduleName: string) => within(drawer()).getByText(moduleName, { selector: "summary" }).closest("details") as HTMLElement;
const field = (label: string) => within(drawer()).getByLabelText(label) as HTMLInputElement;
const type = (label: string, value: string) => fireEvent.change(field(label), { target: { value } });
const press = (name: string) => fireEvent.click(within(drawer()).getByRole("button", { name }));

async function shown() {
  render(<BusinessRolesPage />);
  await until(() => document.querySelector(".person-access p") !== null, "the roles");
}

describe("the list", () => {
  test("each role counts its capabilities and holders in words", async () => {
    role("Approver").capabilities = ["approvals.manage"];
    books().personRoles.clear();
    role("Dispatcher").capabilities = [];
    books().personRoles.set("someone", [role("Approver").id]);
    await shown();
    expect(roleRow("Approver").textContent).toBe("Approver1 capability · 1 person");
    expect(roleRow("Dispatcher").textContent).toBe("Dispatcher0 capabilities · 0 people");
  });

  test("with no roles it says most companies need none", async () => {
    books().businessRoles = [];
    await shown();
    expect(screen.getByText("No roles yet")).toBeTruthy();
    expect(document.querySelector(".person-list")).toBeNull();
  });
});

describe("the drawer", () => {
  test("a new role needs a name; it is sent trimmed with a blank description as none", async () => {
    await shown();
    fireEvent.click(screen.getByRole("button", { name: "Add role" }));
    expect(drawer().getAttribute("aria-label")).toBe("Add role");
    type("Name", "   ");
    const add = within(drawer()).getByRole("button", { name: "Add role" }) as HTMLButtonElement;
    expect(add.disabled).toBe(true);
    type("Name", "  Night desk ");
    type("What it is for", "   ");
    fireEvent.click(within(group("Finance")).getByLabelText("finance.view"));
    fireEvent.click(within(group("Operations")).getByLabelText("operations.edit"));
    expect([group("Finance"), group("Operations")].map((g) => within(g).queryByText("In role") !== null)).toEqual([true, true]);
    fireEvent.click(within(group("Finance")).getByLabelText("finance.view"));
    expect(within(group("Finance")).queryByText("In role")).toBeNull();
    fireEvent.click(add);
    fireEvent.click(add);
    await until(() => screen.queryByRole("dialog") === null && screen.queryByText("Night desk") !== null, "the reload");
    expect(rig.callsOf("saveBusinessRole")).toEqual([[{ roleId: null, name: "Night desk", description: null, capabilities: ["operations.edit"] }]]);
  });

  test("saving keeps capabilities of modules the page does not offer", async () => {
    role("Dispatcher").capabilities = ["operations.edit", "warehouse.pick"];
    await shown();
    fireEvent.click(roleRow("Dispatcher"));
    expect(within(drawer()).queryByText("warehouse.pick")).toBeNull();
    fireEvent.click(within(group("Documents")).getByLabelText("documents.view"));
    press("Save role");
    await until(() => screen.queryByRole("dialog") === null, "the save");
    expect(role("Dispatcher").capabilities).toEqual(["operations.edit", "warehouse.pick", "documents.view"]);
  });

  test("closing drops the working copy", async () => {
    await shown();
    fireEvent.click(roleRow("Dispatcher"));
    type("Name", "Changed");
    fireEvent.mouseDown(document.querySelector(".drawer-backdrop") as HTMLElement);
    fireEvent.click(roleRow("Dispatcher"));
    expect(field("Name").value).toBe("Dispatcher");
    expect(rig.callsOf("saveBusinessRole")).toEqual([]);
  });

  test("a refused save keeps the drawer and its edits and shows the server's words", async () => {
    await shown();
    fireEvent.click(roleRow("Approver"));
    type("Name", "Big approver");
    press("Save role");
    const alert = await within(drawer()).findByRole("alert");
    expect(alert.textContent).toBe("A built-in role cannot be changed");
    expect(field("Name").value).toBe("Big approver");
    expect(role("Approver").name).toBe("Approver");
    expect(banner()).toBeNull();
  });

  test("a refusal that names a field marks that input, describes it by the refusal and puts the focus on it", async () => {
    await shown();
    const details = { issues: [{ path: "description", code: "custom", message: "say what it is for" }] };
    rig.harness.standin.controls.addFault({ op: "saveBusinessRole", kind: "status", status: 422, envelope: { code: "VALIDATION_FAILED", message: "Description: say what it is for", details }, times: 1 });
    fireEvent.click(roleRow("Dispatcher"));
    press("Save role");
    const alert = await within(drawer()).findByRole("alert");
    expect([field("What it is for").getAttribute("aria-invalid"), field("What it is for").getAttribute("aria-describedby")]).toEqual(["true", alert.id]);
    expect(field("Name").getAttribute("aria-invalid")).toBeNull();
    expect(document.activeElement).toBe(field("What it is for"));
    fireEvent.click(screen.getByRole("button", { name: "Close" }));
    fireEvent.click(roleRow("Dispatcher"));
    expect([within(drawer()).queryByRole("alert"), field("What it is for").getAttribute("aria-invalid")]).toEqual([null, null]);
  });

  test("delete removes the role without asking and reloads", async () => {
    await shown();
    fireEvent.click(roleRow("Dispatcher"));
    press("Delete role");
    await until(() => screen.queryByText("Dispatcher", { selector: ".person-row strong" }) === null, "the reload");
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(books().businessRoles.map((r) => r.name)).toEqual(["Approver"]);
  });

  test("a refused delete keeps the drawer open and says why", async () => {
    await shown();
    fireEvent.click(roleRow("Approver"));
    press("Delete role");
    const alert = await within(drawer()).findByRole("alert");
    expect(alert.textContent).toBe("A built-in role cannot be removed");
    expect(banner()).toBeNull();
  });
});
