import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, test, vi } from "vitest";
import { apiClient } from "../../core/api/index.js";
import { useManagementStore, useNavigationStore } from "../../core/stores/index.js";
import { answered, screenRig } from "../../core/stores/testing/screenRig.js";
import { demoIds, until } from "../../core/stores/testing/standinStores.js";
import { EmploymentPage } from "./EmploymentPage.js";

const rig = screenRig();
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

const books = () => rig.harness.standin.state.books(demoIds.organization);
const job = (index: number) => {
  const found = books().employments[index];
  if (!found) throw new Error(`no employment ${index}`);
  return found;
};
const [MIRA, TOMAS, PRIYA] = [0, 1, 2];
const unitId = (name: string) => books().units.find((u) => u.name === name)?.id ?? "";
const field = (label: string) => screen.getByLabelText(label) as HTMLInputElement & HTMLSelectElement;
const choices = (label: string) => [...field(label).options].map((option) => option.textContent);
const listed = () => [...document.querySelectorAll(".set-person strong")].map((el) => el.textContent);
const settled = async () => {
  await until(() => !field("Status").disabled, "the record to settle");
  await answered(rig, "the record to settle");
};

async function shown() {
  render(<EmploymentPage />);
  await until(() => document.querySelector(".set-people") !== null, "the employees");
}

async function opened(name: string) {
  await shown();
  fireEvent.click(screen.getByText(name, { selector: ".set-person strong" }));
  await until(() => screen.queryByRole("heading", { name }) !== null, "the record");
  await answered(rig, "the record");
}

describe("the list", () => {
  test("shows the active people with their unit, other units and line manager", async () => {
    job(MIRA).status = "SUSPENDED";
    await shown();
    expect(listed()).toEqual(["Tomas Hale", "Priya Nair", "Jonas Berg", "Elena Rossi"]);
    const priya = screen.getByText("Priya Nair").closest("button") as HTMLElement;
    expect(priya.querySelector(".set-person-meta")?.textContent).toBe("Sea freight desk · also in 1 · reports to Tomas Hale");
  });

  test("employments sent without a status, login or line manager are listed as current", async () => {
    const sent = await apiClient.structurePeople();
    const narrow = sent.map(({ status: _status, username: _username, role: _role, managerEmploymentId: _manager, managerName: _name, ...kept }) => kept);
    vi.spyOn(apiClient, "structurePeople").mockResolvedValue(narrow);
    await shown();
    expect(listed()).toEqual(sent.map((person) => person.name));
    fireEvent.click(screen.getByText("Priya Nair", { selector: ".set-person strong" }));
    await until(() => screen.queryByRole("heading", { name: "Priya Nair" }) !== null, "the record");
    expect(field("Status").value).toBe("ACTIVE");
    expect(screen.getByText("No username")).toBeTruthy();
  });

  test("a failed load says so instead of an empty list, and Try again reads again", async () => {
    rig.harness.standin.controls.addFault({ op: "structurePositions", kind: "status", status: 503, times: 1 });
    render(<EmploymentPage />);
    await until(() => screen.queryByRole("alert") !== null, "the failure");
    expect(screen.queryByText("Nobody is employed here yet.")).toBeNull();
    fireEvent.click(screen.getByRole("button", { name: "Try again" }));
    await until(() => listed().length === 5, "the list");
    expect(screen.queryByRole("alert")).toBeNull();
  });
});

describe("text fields save when they lose focus", () => {
  test.each([
    { name: "an unchanged title, spaces aside, sends nothing", label: "Title shown", stored: "Dispatcher", typed: "  Dispatcher ", sent: [], shows: "  Dispatcher " },
    { name: "a changed title is sent trimmed", label: "Title shown", stored: "Dispatcher", typed: " Night dispatcher ", sent: [{ displayTitle: "Night dispatcher" }], shows: "Night dispatcher" },
    { name: "an emptied title is sent as none", label: "Title shown", stored: "Dispatcher", typed: "", sent: [{ displayTitle: null }], shows: "" },
    { name: "an employee number of spaces is sent as none", label: "Employee number", stored: "E-003", typed: "   ", sent: [{ employeeNumber: null }], shows: "" },
  ])("$name", async ({ label, stored, typed, sent, shows }) => {
    Object.assign(job(PRIYA), { displayTitle: stored, employeeNumber: stored });
    await opened("Priya Nair");
    const input = field(label);
    fireEvent.change(input, { target: { value: typed } });
    fireEvent.blur(input);
    await settled();
    expect(rig.callsOf("saveEmployment")).toEqual(sent.map((body) => [job(PRIYA).employmentId, body]));
    expect(field(label).value).toBe(shows);
  });
});

describe("the record", () => {
  test("the line manager list leaves the person out, and choosing one saves at once", async () => {
    await opened("Priya Nair");
    expect(choices("Line manager")).toEqual(["Nobody", "Mira Lindqvist", "Tomas Hale", "Jonas Berg", "Elena Rossi"]);
    fireEvent.change(field("Line manager"), { target: { value: job(MIRA).employmentId } });
    await settled();
    expect(rig.callsOf("saveEmployment")).toEqual([[job(PRIYA).employmentId, { managerEmploymentId: job(MIRA).employmentId }]]);
    expect(field("Line manager").selectedOptions[0]?.textContent).toBe("Mira Lindqvist");
  });

  test("an archived position stays selected for its holder and is offered to nobody else", async () => {
    const coordinator = books().positions.find((p) => p.name === "Freight coordinator");
    if (coordinator) coordinator.archived = true;
    await opened("Priya Nair");
    expect(field("Position").selectedOptions[0]?.textContent).toBe("Freight coordinator");
    fireEvent.click(screen.getByRole("button", { name: "People" }));
    await until(() => listed().length > 0, "the list");
    fireEvent.click(screen.getByText("Jonas Berg", { selector: ".set-person strong" }));
    expect(choices("Position")).toEqual(["None", "Managing director", "Accountant"]);
  });

  test("other units offer neither the primary one nor those already added; adding and removing reload the list", async () => {
    await opened("Priya Nair");
    expect(choices("Add a department or team")).toEqual(["Choose one", "Operations", "Sales"]);
    fireEvent.change(field("Add a department or team"), { target: { value: unitId("Operations") } });
    await until(() => screen.queryByText("Operations", { selector: ".set-row-line strong" }) !== null, "the added unit");
    expect(choices("Add a department or team")).toEqual(["Choose one", "Sales"]);
    const finance = screen.getByText("Finance", { selector: ".set-row-line strong" }).closest(".set-row-line") as HTMLElement;
    fireEvent.click(finance.querySelector("button") as HTMLElement);
    await until(() => screen.queryByText("Finance", { selector: ".set-row-line strong" }) === null, "the removed unit");
    expect(job(PRIYA).secondaryUnitIds).toEqual([unitId("Operations")]);
  });

  test("a record whose status changes stays open; back in the list the person is gone", async () => {
    await opened("Tomas Hale");
    fireEvent.change(field("Status"), { target: { value: "ENDED" } });
    await settled();
    expect(job(TOMAS).status).toBe("ENDED");
    expect(screen.getByRole("heading", { name: "Tomas Hale" })).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: "People" }));
    expect(listed()).not.toContain("Tomas Hale");
  });

  test("a refused change shows the server's message and keeps the record as loaded", async () => {
    rig.harness.standin.controls.addFault({ op: "saveEmployment", kind: "status", status: 422, envelope: { code: "INVALID", message: "Not that one" } });
    await opened("Priya Nair");
    fireEvent.change(field("Employment type"), { target: { value: "INTERN" } });
    await until(() => screen.queryByRole("alert") !== null, "the refusal");
    expect(screen.getByRole("alert").textContent).toBe("Not that one");
    expect(field("Employment type").selectedOptions[0]?.textContent).toBe("permanent");
  });

  test("the account line names the login, and its link opens the identity settings in the mail workspace", async () => {
    await opened("Priya Nair");
    fireEvent.click(screen.getByRole("button", { name: "Manage the account" }));
    expect(useManagementStore.getState().workspace).toBe("mail");
    expect(useNavigationStore.getState().view).toBe("zarim");
    expect(useNavigationStore.getState().settingsTarget).toMatchObject({ page: "identity" });
  });
});
