import { cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, expect, test, vi } from "vitest";
import { apiClient } from "../../../core/api/index.js";
import { answered, screenRig } from "../../../core/stores/testing/screenRig.js";
import { demoIds, until } from "../../../core/stores/testing/standinStores.js";
import { ObjectsEditor } from "./ObjectsEditor.js";

const rig = screenRig();
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

const books = () => rig.harness.standin.state.books(demoIds.organization);
const idle = () => answered(rig, "the answers");
const fieldRows = () => [...document.querySelectorAll(".objects-fields tbody tr")].map((tr) => [...tr.children].map((td) => td.textContent));
async function shown() {
  render(<ObjectsEditor />);
  await until(() => document.querySelector(".objects-layout") !== null, "the objects");
}
const type = (placeholder: string, value: string) => fireEvent.change(screen.getByPlaceholderText(placeholder), { target: { value } });

test("a new type is created with its statuses and listed, while the selection stays", async () => {
  await shown();
  expect(screen.getByRole("heading", { level: 2 }).textContent).toBe("Customer fields");
  expect((screen.getByRole("button", { name: "Create object" }) as HTMLButtonElement).disabled).toBe(true);
  type("Singular, e.g. Vehicle", "Vehicle");
  type("Code prefix, e.g. VEH", " veh ");
  fireEvent.click(screen.getByRole("button", { name: "Create object" }));
  await until(() => screen.queryByRole("button", { name: /Vehicles/ }) !== null, "the new type");
  expect(books().objectTypes.find((t) => t.key === "vehicle")).toMatchObject({ nameSingular: "Vehicle", namePlural: "Vehicles", codePrefix: "VEH", statuses: [{ key: "ACTIVE" }, { key: "CLOSED", terminal: true }] });
  expect((screen.getByPlaceholderText("Singular, e.g. Vehicle") as HTMLInputElement).value).toBe("");
  expect(screen.getByRole("heading", { level: 2 }).textContent).toBe("Customer fields");
});

test("fields are added with a key from their label and removed at once; system fields stay", async () => {
  const customer = books().objectTypes.find((t) => t.key === "customer");
  customer?.fields?.push({ id: "7f1c2d3e-4b5a-4c6d-8e7f-9a0b1c2d3e4f", key: "score", label: "Score", kind: "FORMULA", config: {}, required: false, uniqueValue: false, position: 1, system: true });
  rig.cache.invalidate();
  await shown();
  const seeded = [
    ["VAT number", "vat", "Text", ""],
    ["Country", "country", "Text", ""],
    ["Email", "email", "Email", ""],
    ["Phone", "phone", "Phone", ""],
  ];
  expect(fieldRows()).toEqual([...seeded, ["Score", "score", "FORMULA", "part of the object"]]);
  type("New field, e.g. Registration", " Reg. No. ");
  fireEvent.change(screen.getByLabelText("Kind of field"), { target: { value: "DATE" } });
  fireEvent.click(screen.getByRole("button", { name: "Add field" }));
  await until(() => fieldRows().length === seeded.length + 2, "the new field");
  expect(fieldRows().at(-1)).toEqual(["Reg. No.", "reg_no", "Date", ""]);
  expect((screen.getByLabelText("Kind of field") as HTMLSelectElement).value).toBe("TEXT");
  const vat = screen.getByText("VAT number").closest("tr") as HTMLElement;
  fireEvent.click(within(vat).getByTitle("Remove field"));
  await until(() => fieldRows().length === seeded.length + 1, "the field gone");
  expect(customer?.fields?.map((f) => f.key)).toEqual(["country", "email", "phone", "score", "reg_no"]);
});

test("a refused change shows the server's words and keeps what was typed", async () => {
  await shown();
  type("Singular, e.g. Vehicle", "Customer");
  fireEvent.click(screen.getByRole("button", { name: "Create object" }));
  await until(() => document.querySelector(".banner-warn") !== null, "the refusal");
  await idle();
  expect(document.querySelector(".banner-warn")?.textContent).toBe("A kind of record with that key exists already");
  expect((screen.getByPlaceholderText("Singular, e.g. Vehicle") as HTMLInputElement).value).toBe("Customer");
});

test.each([
  ["a type named !!!", "Singular, e.g. Vehicle", "!!!", "Create object", "The name needs a letter or a digit", 0],
  ["a field named !!!", "New field, e.g. Registration", "!!!", "Add field", "The name needs a letter or a digit", 0],
  ["a field named in Japanese", "New field, e.g. Registration", "日本", "Add field", null, 1],
  ["a field of one letter", "New field, e.g. Registration", "A", "Add field", null, 1],
])("%s: refused for what was typed, or added under a key the service takes", async (_case, placeholder, name, button, refusal, writes) => {
  await shown();
  type(placeholder, name);
  fireEvent.click(screen.getByRole("button", { name: button }));
  if (refusal) await until(() => document.querySelector(".banner-warn") !== null, "the refusal");
  await idle();
  expect(document.querySelector(".banner-warn")?.textContent ?? null).toBe(refusal);
  expect(rig.callsOf(button === "Add field" ? "managementAddField" : "managementCreateObject")).toHaveLength(writes);
  expect((screen.getByPlaceholderText(placeholder) as HTMLInputElement).value).toBe(writes ? "" : name);
});

test("without any type the right side asks for one", async () => {
  vi.spyOn(apiClient, "managementOverview").mockResolvedValue({ enabled: true, seeded: true, permissionLevel: 5, defaultCurrency: "EUR", objectTypes: [], modules: [] });
  await shown();
  expect(screen.getByText("Create an object to give it fields.")).toBeTruthy();
  expect(screen.queryByRole("button", { name: "Add field" })).toBeNull();
});

test("the selected type is marked active and pressed", async () => {
  await shown();
  const pressed = () => screen.getAllByRole("button", { pressed: true }).map((button) => button.textContent);
  expect(pressed()).toEqual([expect.stringContaining("Customers")]);
  fireEvent.click(screen.getByRole("button", { name: /Projects/ }));
  expect(pressed()).toEqual([expect.stringContaining("Projects")]);
  expect(document.querySelector(".objects-list .choice.is-active")?.textContent).toContain("Projects");
});

test("a select field asks for its choices and is added with them", async () => {
  const before = books().objectTypes.find((t) => t.key === "customer")?.fields?.length ?? 0;
  await shown();
  expect(screen.queryByLabelText("Choices")).toBeNull();
  type("New field, e.g. Registration", "Priority");
  fireEvent.change(screen.getByLabelText("Kind of field"), { target: { value: "SELECT" } });
  const add = screen.getByRole("button", { name: "Add field" }) as HTMLButtonElement;
  expect(add.disabled).toBe(true);
  fireEvent.change(screen.getByLabelText("Choices"), { target: { value: " , " } });
  expect(add.disabled).toBe(true);
  fireEvent.change(screen.getByLabelText("Choices"), { target: { value: "Low, High ,, Low" } });
  fireEvent.click(add);
  await until(() => fieldRows().length === before + 1, "the new field");
  expect(fieldRows().at(-1)).toEqual(["Priority", "priority", "Single select", ""]);
  const added = books().objectTypes.find((t) => t.key === "customer")?.fields?.find((f) => f.key === "priority");
  expect(added?.config).toEqual({ options: [{ key: "Low", label: "Low" }, { key: "High", label: "High" }] });
  expect(screen.queryByLabelText("Choices")).toBeNull();
});
