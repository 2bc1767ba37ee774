import { cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, expect, test } from "vitest";
import { screenRig } from "../../../core/stores/testing/screenRig.js";
import { until } from "../../../core/stores/testing/standinStores.js";
import { CataloguePage } from "./CataloguePage.js";

const rig = screenRig();
afterEach(cleanup);

const drawer = () => screen.getByRole("dialog");
const field = (label: string) => within(drawer()).getByRole("textbox", { name: label });

test.each([
  { by: "the form's own check", label: "VAT %", typed: "250", text: "VAT %: at most 100", fault: null },
  { by: "the server", label: "Your code", typed: "21", text: "Code: another item has it", fault: { path: "code", message: "another item has it" } },
])("an item refused by $by is said in the drawer at the input it names, which has the focus", async ({ label, typed, text, fault }) => {
  if (fault) {
    const envelope = { code: "VALIDATION_FAILED", message: text, details: { issues: [{ ...fault, code: "custom" }] } };
    rig.harness.standin.controls.addFault({ op: "saveCatalogueItem", kind: "status", status: 422, envelope, times: 1 });
  }
  render(<CataloguePage />);
  await until(() => rig.unanswered() === 0 && screen.queryByRole("button", { name: "Add item" }) !== null, "the catalogue");
  fireEvent.click(screen.getByRole("button", { name: "Add item" }));
  fireEvent.change(field("Name"), { target: { value: "Pallet storage" } });
  fireEvent.change(field("Your code"), { target: { value: "PAL" } });
  fireEvent.change(field("VAT %"), { target: { value: typed } });
  fireEvent.click(within(drawer()).getByRole("button", { name: "Add item" }));
  const alert = await within(drawer()).findByRole("alert");
  expect(alert.textContent).toBe(text);
  expect([field(label).getAttribute("aria-invalid"), field(label).getAttribute("aria-describedby")]).toEqual(["true", alert.id]);
  expect(within(drawer()).getAllByRole("textbox").filter((box) => box.getAttribute("aria-invalid") === "true")).toHaveLength(1);
  expect(document.activeElement).toBe(field(label));
  expect(rig.callsOf("saveCatalogueItem")).toHaveLength(fault ? 1 : 0);
});
