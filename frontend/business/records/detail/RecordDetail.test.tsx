import { act, cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, describe, expect, test } from "vitest";
import { buildObjectType } from "../../../core/contract/fixtures/index.js";
import { useManagementStore } from "../../../core/stores/index.js";
import { answered, screenRig } from "../../../core/stores/testing/screenRig.js";
import { demoIds, settle, until } from "../../../core/stores/testing/standinStores.js";
import { RecordDetail } from "./RecordDetail.js";
import { RecordMetricsStrip } from "./RecordMetricsStrip.js";
import { changeLines } from "./recordText.js";

const rig = screenRig();
const failOnce = (op: string) => rig.harness.standin.controls.addFault({ kind: "status", status: 500, envelope: { code: "INTERNAL", message: "The service stumbled" }, op, times: 1 });
afterEach(cleanup);

const books = () => rig.harness.standin.state.books(demoIds.organization);
const idle = () => answered(rig, "the answers");
const recordNamed = (title: string) => {
  const found = books().records.find((r) => r.title === title);
  if (!found) throw new Error(`no record ${title}`);
  return found;
};
const row = (label: string) => screen.getByText(label, { selector: ".record-fields dt" }).parentElement as HTMLElement;

async function opened(title: string) {
  render(<RecordDetail />);
  act(() => useManagementStore.getState().openRecord(recordNamed(title).id));
  await until(() => document.querySelector(".record-head") !== null, "the record");
  await idle();
}

async function reopened() {
  await until(() => document.querySelector(".record-head") !== null, "the reloaded record");
  await answered(rig, "the reloaded record");
  await idle();
}

describe("showing a record", () => {
  test("head, links by kind and the activity with its changes", async () => {
    const shipment = books().records.find((r) => r.code === "SHP-001");
    await opened(shipment?.title ?? "");
    expect(document.querySelector(".record-code")?.textContent).toBe("SHP-001");
    expect((screen.getByLabelText("Status") as HTMLSelectElement).value).toBe("in_transit");
    const related = document.querySelector(".record-related") as HTMLElement;
    expect(within(related).getByRole("heading", { level: 3 }).textContent).toBe(" Records · 1");
    expect(within(related).getByText(/· customer$/)).toBeTruthy();
    const activity = document.querySelector(".record-activity") as HTMLElement;
    expect(within(activity).getByText("Changed")).toBeTruthy();
    expect(activity.querySelector(".change-list li")?.textContent).toBe("status Booked → In transit");
  });

  test("an entry in the operations table's shape, with createdAt and detail alone, shows its moment and its changes", async () => {
    const shipment = books().records.find((r) => r.code === "SHP-001");
    const yesterday = new Date(Date.now() - 86_400_000).toISOString();
    books().recordActivity = books().recordActivity.map((entry) =>
      entry.recordId === shipment?.id ? { id: entry.id, recordId: entry.recordId, action: entry.action, actorName: "Priya", actorKind: "USER", detail: { status: { from: "booked", to: "in_transit" } }, createdAt: yesterday } : entry,
    );
    await opened(shipment?.title ?? "");
    const activity = document.querySelector(".record-activity") as HTMLElement;
    expect(within(activity).getByText("Priya · yesterday")).toBeTruthy();
    expect(activity.querySelector(".change-list li")?.textContent).toBe("status Booked → In transit");
  });

  test("a record that cannot be opened says why and offers another try", async () => {
    render(<RecordDetail />);
    act(() => useManagementStore.getState().openRecord("00000000-0000-4000-8000-000000000000"));
    await until(() => document.querySelector(".state-card") !== null, "the failure");
    expect(screen.getByText("Something went wrong")).toBeTruthy();
    expect(screen.getByRole("button", { name: "Try again" })).toBeTruthy();
    expect(screen.queryByText("Opening…")).toBeNull();
  });

  test("opening record A then B never shows A", async () => {
    const [first, second] = books().records;
    if (!first || !second) throw new Error("two records seeded");
    render(<RecordDetail />);
    act(() => useManagementStore.getState().openRecord(first.id));
    act(() => useManagementStore.getState().openRecord(second.id));
    await until(() => document.querySelector(".record-head") !== null, "the record");
    await idle();
    expect(screen.getByRole("heading", { level: 1 }).textContent).toBe(second.title);
  });
});

describe("editing in place", () => {
  test("Enter and the blur that follows save once; the page shows the server's value and the change", async () => {
    await opened("Customs broker tender");
    fireEvent.click(within(row("Budget")).getByRole("button", { name: "Add" }));
    const editor = screen.getByLabelText("Budget");
    fireEvent.change(editor, { target: { value: " 9000 " } });
    act(() => {
      fireEvent.keyDown(editor, { key: "Enter" });
      fireEvent.blur(editor);
    });
    await reopened();
    expect(rig.callsOf("managementUpdateRecord")).toEqual([[recordNamed("Customs broker tender").id, { data: { budget: "9000" } }]]);
    expect(within(row("Budget")).getByRole("button").textContent).toBe("9000");
    expect(document.querySelector(".record-activity .change-list li")?.textContent).toBe("budget 9000");
  });

  test("the opened record starts at its heading; Enter saves in place and the focus goes back to the field's value", async () => {
    await opened("Customs broker tender");
    expect(document.activeElement).toBe(screen.getByRole("heading", { level: 1, name: "Customs broker tender" }));
    fireEvent.click(within(row("Budget")).getByRole("button", { name: "Add" }));
    const editor = screen.getByLabelText("Budget");
    fireEvent.change(editor, { target: { value: "9000" } });
    fireEvent.keyDown(editor, { key: "Enter" });
    await until(() => within(row("Budget")).queryByRole("button", { name: "9000" }) !== null, "the saved value");
    await idle();
    // The page stayed drawn through the save and its reload.
    expect(document.activeElement).toBe(within(row("Budget")).getByRole("button", { name: "9000" }));
    fireEvent.click(within(row("Budget")).getByRole("button", { name: "9000" }));
    fireEvent.keyDown(screen.getByLabelText("Budget"), { key: "Escape" });
    expect(document.activeElement).toBe(within(row("Budget")).getByRole("button", { name: "9000" }));
  });

  test("Escape closes without saving; a value cleared to nothing is sent as null", async () => {
    await opened("Warehouse move to Hisingen");
    fireEvent.click(within(row("Budget")).getByRole("button", { name: "120000" }));
    fireEvent.change(screen.getByLabelText("Budget"), { target: { value: "1" } });
    fireEvent.keyDown(screen.getByLabelText("Budget"), { key: "Escape" });
    expect(rig.callsOf("managementUpdateRecord")).toHaveLength(0);
    fireEvent.click(within(row("Budget")).getByRole("button", { name: "120000" }));
    expect((screen.getByLabelText("Budget") as HTMLInputElement).value).toBe("120000");
    fireEvent.change(screen.getByLabelText("Budget"), { target: { value: "   " } });
    fireEvent.blur(screen.getByLabelText("Budget"));
    await reopened();
    expect(rig.callsOf("managementUpdateRecord")).toEqual([[recordNamed("Warehouse move to Hisingen").id, { data: { budget: null } }]]);
    expect(within(row("Budget")).getByRole("button").textContent).toBe("Add");
  });
  test.each([
    ["an empty field", "Budget", "Add"],
    ["a field with a value", "Budget", "120000"],
  ])("%s opened and left unchanged writes nothing", async (_what, label, shown) => {
    await opened(shown === "Add" ? "Customs broker tender" : "Warehouse move to Hisingen");
    fireEvent.click(within(row(label)).getByRole("button", { name: shown }));
    fireEvent.change(screen.getByLabelText(label), { target: { value: ` ${shown === "Add" ? "" : shown} ` } });
    fireEvent.blur(screen.getByLabelText(label));
    await idle();
    expect(rig.callsOf("managementUpdateRecord")).toHaveLength(0);
    expect(within(row(label)).getByRole("button", { name: shown })).toBeTruthy();
  });

  test("a failed save keeps the editor open with the typed text and the reason; saving again sends it", async () => {
    await opened("Customs broker tender");
    failOnce("managementUpdateRecord");
    fireEvent.click(within(row("Budget")).getByRole("button", { name: "Add" }));
    fireEvent.change(screen.getByLabelText("Budget"), { target: { value: "9000" } });
    fireEvent.keyDown(screen.getByLabelText("Budget"), { key: "Enter" });
    await until(() => within(row("Budget")).queryByRole("alert") !== null, "the failure");
    expect((screen.getByLabelText("Budget") as HTMLInputElement).value).toBe("9000");
    expect(within(row("Budget")).getByRole("alert").textContent).toBe("The service stumbled");
    const budget = screen.getByLabelText("Budget");
    expect([budget.getAttribute("aria-invalid"), budget.getAttribute("aria-describedby")]).toEqual(["true", within(row("Budget")).getByRole("alert").id]);
    fireEvent.blur(screen.getByLabelText("Budget"));
    await reopened();
    expect(rig.callsOf("managementUpdateRecord")).toHaveLength(2);
    expect(within(row("Budget")).getByRole("button").textContent).toBe("9000");
    expect(within(row("Budget")).queryByRole("alert")).toBeNull();
  });

  test("a failed status change is said in the head until a later save of the record lands", async () => {
    await opened("Customs broker tender");
    const head = document.querySelector(".record-head") as HTMLElement;
    const status = screen.getByLabelText("Status") as HTMLSelectElement;
    const other = [...status.options].find((option) => option.value !== status.value)?.value ?? "";
    failOnce("managementUpdateRecord");
    fireEvent.change(status, { target: { value: other } });
    await until(() => within(head).queryByRole("alert") !== null, "the failure");
    expect(within(head).getByRole("alert").textContent).toBe("The service stumbled");
    fireEvent.click(within(row("Budget")).getByRole("button", { name: "Add" }));
    fireEvent.change(screen.getByLabelText("Budget"), { target: { value: "9000" } });
    fireEvent.keyDown(screen.getByLabelText("Budget"), { key: "Enter" });
    await reopened();
    expect(within(row("Budget")).getByRole("button").textContent).toBe("9000");
    expect(within(head).queryByRole("alert")).toBeNull();
  });
});

describe("relations and links", () => {
  test("a failed pick leaves the picker open with its search", async () => {
    await opened("Customs broker tender");
    failOnce("managementUpdateRecord");
    fireEvent.click(within(row("Client")).getByRole("button", { name: "Add" }));
    fireEvent.change(screen.getByPlaceholderText("Search"), { target: { value: "Nordvik" } });
    await until(() => document.querySelectorAll(".relation-picker .choice").length > 0, "the results");
    const choice = screen.getByRole("button", { name: "CUS-009 · Nordvik Timber" });
    fireEvent.mouseDown(choice);
    fireEvent.click(choice);
    await until(() => within(row("Client")).queryByRole("alert") !== null, "the failure");
    expect(rig.callsOf("managementUpdateRecord")).toHaveLength(1);
    expect((screen.getByPlaceholderText("Search") as HTMLInputElement).value).toBe("Nordvik");
    expect(screen.getByRole("button", { name: "CUS-009 · Nordvik Timber" })).toBeTruthy();
  });

  test("the picker searches from two characters after a pause, offers only its target type, and links the pick", async () => {
    await opened("Customs broker tender");
    fireEvent.click(within(row("Client")).getByRole("button", { name: "Add" }));
    const input = screen.getByPlaceholderText("Search");
    fireEvent.change(input, { target: { value: "N" } });
    await settle(400);
    expect(rig.callsOf("managementSearch")).toHaveLength(0);
    fireEvent.change(input, { target: { value: "No" } });
    fireEvent.change(input, { target: { value: "Nordvik" } });
    await until(() => document.querySelectorAll(".relation-picker .choice").length > 0, "the results");
    expect(rig.callsOf("managementSearch")).toEqual([["Nordvik"]]);
    expect([...document.querySelectorAll(".relation-picker .choice")].map((c) => c.textContent)).toEqual(["CUS-001 · Nordvik Timber AB", "CUS-009 · Nordvik Timber"]);
    fireEvent.mouseDown(screen.getByRole("button", { name: "CUS-009 · Nordvik Timber" }));
    await reopened();
    expect(within(row("Client")).getByRole("button", { name: "Nordvik Timber" })).toBeTruthy();
    expect(document.querySelector(".record-activity .change-list li")?.textContent).toBe("client Nordvik Timber");
    const related = document.querySelector(".record-related") as HTMLElement;
    expect(within(related).getByText(/Nordvik Timber · client/)).toBeTruthy();
    fireEvent.click(within(related).getByTitle("Unlink"));
    await reopened();
    expect(screen.getByText(/^Nothing is linked yet/)).toBeTruthy();
    expect(within(row("Client")).getByRole("button", { name: "Add" })).toBeTruthy();
  });
});

test("the figures: bare whole numbers without a currency, the outstanding tile warns above 0", () => {
  render(<RecordMetricsStrip metrics={{ projects: 2, emails: 9, files: 0, payments: 1, spendMinor: 123_456, revenueMinor: 0, outstandingMinor: 50, currency: null }} />);
  const tiles = [...document.querySelectorAll(".metric")].map((m) => [m.querySelector(".metric-label")?.textContent, m.querySelector(".metric-value")?.textContent, m.className]);
  expect(tiles).toEqual([
    ["Projects", "2", "metric"],
    ["Emails", "9", "metric"],
    ["Files", "0", "metric"],
    ["Payments", "1", "metric"],
    ["Spend", new Intl.NumberFormat().format(1235), "metric"],
    ["Revenue", "0", "metric"],
    ["Outstanding", "1", "metric tone-warn"],
  ]);
});

test.each([
  [{ previousValue: null, newValue: { data: { a: 1 } } }, []],
  [{ previousValue: { status: null }, newValue: { status: "open", data: {} } }, [{ name: "status", before: null, after: "open" }]],
  [{ previousValue: { title: "Old" }, newValue: { title: "New" } }, [{ name: "title", before: "Old", after: "New" }]],
  [{ detail: { status: "open", data: {} } }, [{ name: "status", before: null, after: "open" }]],
  [{ newValue: { title: "New" }, detail: { status: "open" } }, [{ name: "title", before: null, after: "New" }]],
  // A change given as from and to reads as the two values; other maps read as pairs.
  [{ detail: { status: { from: "booked", to: "in_transit" } } }, [{ name: "status", before: "booked", after: "in_transit" }]],
  [{ detail: { owner: { to: "Priya Nair" } } }, [{ name: "owner", before: null, after: "Priya Nair" }]],
  [{ newValue: { place: { city: "Oslo", port: "NOOSL" } } }, [{ name: "place", before: null, after: "city: Oslo, port: NOOSL" }]],
])("the changes of %o", (entry, lines) => {
  expect(changeLines(entry)).toEqual(lines);
});

test("a status change reads by the labels of the record's type", () => {
  const type = buildObjectType({ statuses: [{ key: "booked", label: "Booked" }, { key: "in_transit", label: "In transit" }] });
  expect(changeLines({ detail: { status: { from: "booked", to: "in_transit" } } }, type)).toEqual([{ name: "status", before: "Booked", after: "In transit" }]);
  expect(changeLines({ previousValue: { status: "booked" }, newValue: { status: "gone" } }, type)).toEqual([{ name: "status", before: "Booked", after: "gone" }]);
});

test("a single select with choices is picked from them; a value kept from before stays offered", async () => {
  const project = books().objectTypes.find((t) => t.key === "project");
  project?.fields?.push({ id: "5d6e7f80-1a2b-4c3d-8e4f-5a6b7c8d9e0f", key: "priority", label: "Priority", kind: "SELECT", config: { options: [{ key: "LOW", label: "Low" }, { key: "HIGH", label: "High" }] }, required: false, uniqueValue: false, position: 9, system: false });
  recordNamed("Customs broker tender").data.priority = "urgent";
  await opened("Customs broker tender");
  const choice = () => within(row("Priority")).getByRole("combobox") as HTMLSelectElement;
  expect([...choice().options].map((option) => option.text)).toEqual(["—", "urgent", "Low", "High"]);
  expect(choice().value).toBe("urgent");
  failOnce("managementUpdateRecord");
  fireEvent.change(choice(), { target: { value: "LOW" } });
  const alert = await within(row("Priority")).findByRole("alert");
  expect([choice().getAttribute("aria-invalid"), choice().getAttribute("aria-describedby")]).toEqual(["true", alert.id]);
  fireEvent.change(choice(), { target: { value: "HIGH" } });
  await reopened();
  expect(within(row("Priority")).queryByRole("alert")).toBeNull();
  expect(rig.callsOf("managementUpdateRecord").at(-1)).toEqual([recordNamed("Customs broker tender").id, { data: { priority: "HIGH" } }]);
  expect(choice().value).toBe("HIGH");
});
