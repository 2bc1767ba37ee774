import { cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, describe, expect, test, vi } from "vitest";
import { screenRig } from "../../core/stores/testing/screenRig.js";
import { demoIds, until } from "../../core/stores/testing/standinStores.js";
import { DepartmentBuilder } from "./DepartmentBuilder.js";
import { SetupChecklist } from "./SetupChecklist.js";

const rig = screenRig();
afterEach(cleanup);

const books = () => rig.harness.standin.state.books(demoIds.organization);
const area = (name: string) => {
  const found = books().areas.find((a) => a.name === name);
  if (!found) throw new Error(`no area ${name}`);
  return found;
};
const branch = (name: string) => screen.getByText(name, { selector: ".org-branch-text strong" }).closest(".org-branch") as HTMLElement;
const chips = (name: string) => [...branch(name).querySelectorAll(".org-chip")].map((chip) => chip.textContent);
const drawer = () => screen.getByRole("dialog");
const field = (label: string) => within(drawer()).getByLabelText(label) as HTMLInputElement;
const type = (label: string, value: string) => fireEvent.change(field(label), { target: { value } });
const banner = () => document.querySelector(".banner-warn")?.textContent ?? null;
const activeSwatch = () => within(drawer()).getByRole("button", { pressed: true }).getAttribute("aria-label");

async function shown() {
  render(<DepartmentBuilder />);
  await until(() => document.querySelector(".org-tree") !== null, "the departments");
}

describe("the departments", () => {
  test("each shows its people, code, the modules it reaches and who is in it", async () => {
    books().accessGrants.push({ departmentId: area("Sales").id, moduleKey: "crm", level: null, capabilities: [] });
    area("Sales").code = null;
    await shown();
    expect(branch("Operations").querySelector(".org-branch-text .muted")?.textContent).toBe("3 people · OPS");
    expect(chips("Operations")).toEqual(["Operations", "Documents"]);
    expect(branch("Finance").querySelector(".org-branch-text > span:last-child")?.textContent).toBe("Mira Lindqvist, Jonas Berg");
    expect(branch("Sales").querySelector(".org-branch-text .muted")?.textContent).toBe("1 person");
    expect(chips("Sales")).toEqual(["No access yet"]);
    expect(branch("Sales").textContent).toContain("Mira Lindqvist");
    expect(document.querySelector(".org-unassigned")).toBeNull();
  });

  test("people in no department are listed apart", async () => {
    area("Operations").memberIds = [];
    await shown();
    const unassigned = document.querySelector(".org-unassigned") as HTMLElement;
    expect([...unassigned.querySelectorAll("li")].map((li) => li.textContent)).toEqual(["Tomas Hale", "Priya Nair", "Elena Rossi"]);
  });

  test("with no departments it says how to begin", async () => {
    for (const a of books().areas) a.archived = true;
    await shown();
    expect(screen.getByText("No departments yet")).toBeTruthy();
  });

  test("a failed access load shows its banner in place of the tree", async () => {
    rig.harness.standin.controls.addFault({ op: "businessAccess", kind: "status", status: 403, envelope: { code: "FORBIDDEN", message: "Only an owner or administrator can do that" }, times: 1 });
    render(<DepartmentBuilder />);
    await until(() => banner() !== null, "the banner");
    expect(banner()).toBe("Only an owner or administrator can do that");
    expect(document.querySelector(".org-tree")).toBeNull();
  });
});

describe("the drawer", () => {
  test("a new department starts on the first swatch; a blank code is sent as none", async () => {
    await shown();
    fireEvent.click(screen.getByRole("button", { name: "Add department" }));
    expect(activeSwatch()).toBe("blue");
    const add = within(drawer()).getByRole("button", { name: "Add department" }) as HTMLButtonElement;
    type("Name", "  ");
    expect(add.disabled).toBe(true);
    type("Name", " Customs ");
    type("Short code", "   ");
    fireEvent.click(within(drawer()).getByRole("button", { name: "violet" }));
    fireEvent.click(add);
    fireEvent.click(add);
    await until(() => screen.queryByText("Customs", { selector: ".org-branch-text strong" }) !== null, "the reload");
    expect(rig.callsOf("saveArea")).toEqual([[null, { name: "Customs", code: null, colour: "violet" }]]);
    expect(branch("Customs").querySelector(".org-branch-text .muted")?.textContent).toBe("0 people");
  });

  test("the short code follows the areas editor's rule: upper case as typed, eight at most", async () => {
    await shown();
    fireEvent.click(screen.getByRole("button", { name: "Add department" }));
    type("Short code", "warehouse");
    expect(field("Short code").value).toBe("WAREHOUS");
    type("Name", "Customs");
    type("Short code", "cus");
    expect(field("Short code").value).toBe("CUS");
    fireEvent.click(within(drawer()).getByRole("button", { name: "Add department" }));
    await until(() => screen.queryByRole("dialog") === null, "the save");
    expect(rig.callsOf("saveArea")).toEqual([[null, { name: "Customs", code: "CUS", colour: "blue" }]]);
  });

  test("a department without a colour is edited from the first swatch and saved with it", async () => {
    area("Sales").colour = null;
    await shown();
    fireEvent.click(screen.getByRole("button", { name: "Edit Sales" }));
    expect([field("Name").value, field("Short code").value, activeSwatch()]).toEqual(["Sales", "SAL", "blue"]);
    fireEvent.click(within(drawer()).getByRole("button", { name: "Save" }));
    await until(() => screen.queryByRole("dialog") === null, "the save");
    expect(area("Sales").colour).toBe("blue");
  });

  test("a short code the form's own check refuses is marked and focused in the drawer like a server refusal; nothing is sent and what was typed stays", async () => {
    await shown();
    fireEvent.click(screen.getByRole("button", { name: "Edit Finance" }));
    type("Short code", "fin 2");
    fireEvent.click(within(drawer()).getByRole("button", { name: "Save" }));
    const alert = await within(drawer()).findByRole("alert");
    expect(field("Short code").value).toBe("FIN 2");
    expect([field("Short code").getAttribute("aria-invalid"), field("Short code").getAttribute("aria-describedby")]).toEqual(["true", alert.id]);
    expect(document.activeElement).toBe(field("Short code"));
    expect(rig.callsOf("updateArea")).toEqual([]);
    expect(area("Finance").code).toBe("FIN");
    expect(banner()).toBeNull();
  });

  test("a refusal that names a field is said in the drawer, marks that input and puts the focus on it", async () => {
    await shown();
    const details = { issues: [{ path: "name", code: "custom", message: "another department has it" }] };
    rig.harness.standin.controls.addFault({ op: "updateArea", kind: "status", status: 422, envelope: { code: "VALIDATION_FAILED", message: "Name: another department has it", details }, times: 1 });
    fireEvent.click(screen.getByRole("button", { name: "Edit Finance" }));
    type("Name", "Sales");
    fireEvent.click(within(drawer()).getByRole("button", { name: "Save" }));
    const alert = await within(drawer()).findByRole("alert");
    expect(alert.textContent).toBe("Name: another department has it");
    expect([field("Name").getAttribute("aria-invalid"), field("Name").getAttribute("aria-describedby")]).toEqual(["true", alert.id]);
    expect(field("Short code").getAttribute("aria-invalid")).toBeNull();
    expect(document.activeElement).toBe(field("Name"));
    expect(banner()).toBeNull();
    type("Name", "Finance and billing");
    fireEvent.click(within(drawer()).getByRole("button", { name: "Save" }));
    await until(() => screen.queryByRole("dialog") === null, "the save that lands");
  });
});

describe("the set-up checklist", () => {
  test("it counts what is configured and its links name their tabs", async () => {
    const onNavigate = vi.fn();
    render(<SetupChecklist onNavigate={onNavigate} />);
    await until(() => document.querySelector(".setup-steps") !== null, "the steps");
    const steps = [...document.querySelectorAll(".setup-step")];
    expect(steps.map((step) => [step.classList.contains("is-done"), step.querySelector(".setup-count")?.textContent])).toEqual([
      [true, "3 departments"],
      [true, expect.stringMatching(/^\d+ modules on$/)],
      [false, "2 of 3 have access"],
      [true, "5 of 5 assigned"],
      [true, "2 defined"],
      [true, "Reviewed per person"],
    ]);
    expect(document.querySelector(".setup-checklist > p")?.textContent).toMatch(/^1 thing needs attention\./);
    for (const [label, tab] of [["Add departments", "structure"], ["Open the access grid", "access"], ["Assign people", "departments"]]) {
      fireEvent.click(screen.getByRole("button", { name: label }));
      expect(onNavigate).toHaveBeenLastCalledWith(tab);
    }
  });

  test("a board and roles that fail to load count as none; a failed access shows the banner", async () => {
    rig.harness.standin.controls.addFault({ op: "peopleBoard", kind: "status", status: 503, envelope: null, times: 1 });
    rig.harness.standin.controls.addFault({ op: "businessRoles", kind: "status", status: 503, envelope: null, times: 1 });
    render(<SetupChecklist />);
    await until(() => document.querySelector(".setup-steps") !== null, "the steps");
    expect([...document.querySelectorAll(".setup-count")].map((c) => c.textContent).slice(3, 5)).toEqual(["0 of 0 assigned", "None, which is normal"]);
    expect(document.querySelector(".link-button")).toBeNull();
    cleanup();
    rig.harness.standin.controls.addFault({ op: "businessAccess", kind: "status", status: 409, envelope: { code: "REFUSED", message: "Not now" }, times: 1 });
    render(<SetupChecklist />);
    await until(() => banner() !== null, "the banner");
    expect(banner()).toBe("Not now");
  });
});
