import { cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, describe, expect, test, vi } from "vitest";
import type { FaultKind } from "../../../standin/src/faults/faults.js";
import { answered, screenRig } from "../../core/stores/testing/screenRig.js";
import { applySheet, businessFeatures } from "../../styles/testing/appliedSheet.js";
import { demoIds, until } from "../../core/stores/testing/standinStores.js";
import { StructurePage } from "./StructurePage.js";

const rig = screenRig();
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

const books = () => rig.harness.standin.state.books(demoIds.organization);
const unitId = (name: string) => books().units.find((u) => u.name === name)?.id;
const fault = (op: string, kind: FaultKind) => rig.harness.standin.controls.addFault({ ...kind, op, times: 1 });
const row = (name: string) => screen.getByText(name, { selector: ".org-tree-name span" }).closest("li") as HTMLElement;
const rowNames = () => [...document.querySelectorAll(".org-tree-name > span:first-of-type")].map((el) => el.textContent);
const press = (name: string, label: string) => fireEvent.click(within(row(name)).getByRole("button", { name: label }));
const answer = (text: string | null) => {
  const prompt = vi.fn((_question?: string, _current?: string) => text);
  window.prompt = prompt;
  return prompt;
};
const idle = async () => {
  await until(() => !document.querySelector(".org-tree-actions button:disabled"), "the page to settle");
  await answered(rig, "the page to settle");
};

async function shown() {
  render(<StructurePage />);
  await until(() => document.querySelector(".org-tree") !== null, "the tree");
}

describe("the tree", () => {
  test("units sit under their parents with their counts and managers", async () => {
    await shown();
    expect(rowNames()).toEqual(["Operations", "Sea freight desk", "Finance", "Sales"]);
    expect(row("Sea freight desk").style.paddingLeft).toBe("30px");
    expect(within(row("Operations")).getByText(/people/).textContent).toBe("3 people · led by Tomas Hale");
    expect(within(row("Finance")).getByText(/person/).textContent).toBe("1 person · +1 also here");
    expect(within(row("Sales")).getByText(/people/).textContent).toBe("0 people · +1 also here");
  });

  test("an archived unit leaves the tree, and comes back greyed with Restore when archived units are shown", async () => {
    await shown();
    press("Finance", "Archive");
    await until(() => !rowNames().includes("Finance"), "the archived unit to go");
    expect(rig.callsOf("archiveOrgUnit")).toEqual([[unitId("Finance"), true]]);
    fireEvent.click(screen.getByRole("button", { name: "Show archived" }));
    await until(() => rowNames().includes("Finance"), "the archived units");
    expect(row("Finance").className).toContain("is-archived");
    press("Finance", "Restore");
    await until(() => books().units.find((u) => u.name === "Finance")?.archived === false, "the restore");
  });
});

describe("the page at its size", () => {
  test("a long name is cut with its whole text as the title, and the figures and actions keep their place", async () => {
    const long = `Regional ${"north-east-".repeat(24)}operations`;
    const unit = books().units.find((u) => u.name === "Finance");
    if (unit) unit.name = long;
    const removeSheet = applySheet(businessFeatures);
    try {
      await shown();
      const name = row(long).querySelector(".org-tree-name > span") as HTMLElement;
      expect(name.closest("button")?.getAttribute("title")).toBe(long);
      expect(getComputedStyle(name)).toMatchObject({ overflow: "hidden", textOverflow: "ellipsis", whiteSpace: "nowrap", flexShrink: "1" });
      const meta = row(long).querySelector(".org-tree-meta") as HTMLElement;
      expect(meta.getAttribute("title")).toBe(meta.textContent);
      expect(getComputedStyle(meta)).toMatchObject({ flexShrink: "0", textOverflow: "ellipsis" });
      expect(getComputedStyle(row(long).querySelector(".org-tree-actions") as HTMLElement).flexShrink).toBe("0");
    } finally {
      removeSheet();
    }
  });

  test("choosing a unit brings its panel into view, below the tree as it is, and choosing another keeps the page", async () => {
    const scrolled: Element[] = [];
    // Current browsers answer scrollIntoView with a promise; an effect that returned it broke the page on the next choice.
    vi.spyOn(Element.prototype, "scrollIntoView").mockImplementation(function (this: Element) {
      scrolled.push(this);
      return Promise.resolve() as unknown as undefined;
    });
    await shown();
    fireEvent.click(within(row("Finance")).getByRole("button", { name: /Finance/ }));
    const panel = screen.getByRole("heading", { level: 2, name: "Finance" }).closest(".set-panel");
    expect(scrolled).toHaveLength(1);
    expect(scrolled[0]?.contains(panel ?? null)).toBe(true);
    fireEvent.click(within(row("Operations")).getByRole("button", { name: /Operations/ }));
    expect(scrolled).toHaveLength(2);
    screen.getByRole("heading", { level: 2, name: "Operations" });
  });
});

describe("naming units through the prompt", () => {
  test("a rename sends the trimmed name with the unit's place, and the tree shows it", async () => {
    await shown();
    const prompt = answer("  Treasury ");
    press("Finance", "Rename");
    expect(prompt).toHaveBeenCalledWith("Name", "Finance");
    await until(() => rowNames().includes("Treasury"), "the renamed unit");
    expect(rig.callsOf("saveOrgUnit")).toEqual([[{ id: unitId("Treasury"), name: "Treasury", parentId: null, kind: "DEPARTMENT" }]]);
  });

  test.each([
    { name: "a cancelled prompt", text: null },
    { name: "a blank answer", text: "   " },
    { name: "the same name with spaces around it", text: "  Finance  " },
  ])("$name renames nothing", async ({ text }) => {
    await shown();
    answer(text);
    press("Finance", "Rename");
    await idle();
    expect(rig.callsOf("saveOrgUnit")).toEqual([]);
  });

  test.each([
    { unit: "Operations", question: "New subdepartment inside Operations", kind: "SUBDEPARTMENT" },
    { unit: "Sea freight desk", question: "New team inside Sea freight desk", kind: "TEAM" },
  ])("Add inside $unit asks for a $kind", async ({ unit, question, kind }) => {
    await shown();
    const prompt = answer(" Night shift ");
    press(unit, "Add inside");
    expect(prompt).toHaveBeenCalledWith(question, undefined);
    await until(() => rowNames().includes("Night shift"), "the new unit");
    expect(rig.callsOf("saveOrgUnit")).toEqual([[{ name: "Night shift", parentId: unitId(unit), kind }]]);
  });

  test("New department adds a top-level department", async () => {
    await shown();
    answer("Customs");
    fireEvent.click(screen.getByRole("button", { name: "New department" }));
    await until(() => rowNames().at(-1) === "Customs", "the new department");
    expect(rig.callsOf("saveOrgUnit")).toEqual([[{ name: "Customs", parentId: null, kind: "DEPARTMENT" }]]);
  });
});

describe("the selected unit", () => {
  const field = (label: string) => screen.getByLabelText(label) as HTMLSelectElement;
  const choices = (label: string) => [...field(label).options].map((option) => option.textContent);
  const select = (name: string) => fireEvent.click(within(row(name)).getByText(name));

  test("Inside offers neither the unit nor its own units, indented by depth", async () => {
    await shown();
    select("Operations");
    expect(choices("Inside")).toEqual(["Nothing — it is a top-level department", "Finance", "Sales"]);
    select("Finance");
    expect(choices("Inside")).toEqual(["Nothing — it is a top-level department", "Operations", "\u00a0\u00a0Sea freight desk", "Sales"]);
  });

  test("a team moved to top level becomes a department; a department moved under another stays one", async () => {
    await shown();
    select("Sea freight desk");
    fireEvent.change(field("Inside"), { target: { value: "" } });
    await until(() => row("Sea freight desk").style.paddingLeft === "8px", "the move");
    select("Finance");
    fireEvent.change(field("Inside"), { target: { value: unitId("Operations") } });
    await idle();
    expect(rig.callsOf("saveOrgUnit")).toEqual([
      [{ id: unitId("Sea freight desk"), name: "Sea freight desk", parentId: null, kind: "DEPARTMENT" }],
      [{ id: unitId("Finance"), name: "Finance", parentId: unitId("Operations"), kind: "DEPARTMENT" }],
    ]);
  });

  test("the manager list offers ended and suspended people too, and Nobody clears the manager", async () => {
    const ended = books().employments[4];
    if (ended) ended.status = "ENDED";
    await shown();
    select("Operations");
    expect(choices("Manager")).toHaveLength(books().employments.length + 1);
    expect(field("Manager").selectedOptions[0]?.textContent).toBe("Tomas Hale");
    fireEvent.change(field("Manager"), { target: { value: "" } });
    await until(() => !within(row("Operations")).queryByText(/led by/), "the manager to go");
    expect(rig.callsOf("setUnitManager")).toEqual([[unitId("Operations"), null]]);
  });
});

describe("failures", () => {
  test("a failed load says so and Try again reads again", async () => {
    fault("structureUnits", { kind: "status", status: 500, envelope: { code: "INTERNAL", message: "The database is asleep" } });
    render(<StructurePage />);
    await until(() => screen.queryByRole("alert") !== null, "the failure");
    expect(screen.getByRole("alert").textContent).toBe("Could not load the departments: The database is asleep. Try again");
    expect(screen.queryByText("No departments yet.")).toBeNull();
    fireEvent.click(screen.getByRole("button", { name: "Try again" }));
    await until(() => document.querySelector(".org-tree") !== null, "the tree");
    expect(screen.queryByRole("alert")).toBeNull();
  });

  test("a refused change shows the server's message and keeps the tree", async () => {
    await shown();
    fault("archiveOrgUnit", { kind: "status", status: 409, envelope: { code: "IN_USE", message: "People still sit there" } });
    press("Finance", "Archive");
    await until(() => screen.queryByRole("alert") !== null, "the refusal");
    expect(screen.getByRole("alert").textContent).toBe("People still sit there");
    expect(rowNames()).toContain("Finance");
  });
});
