import { cleanup, fireEvent, render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, describe, expect, test, vi } from "vitest";
import { apiClient } from "../core/api/index.js";
import { AreaEditor } from "./areas/AreaEditor.js";
import { LocationForm } from "./directory/LocationForm.js";
import { PortalCreateForm } from "./portal/PortalCreateForm.js";

// Forms hold their inputs to the contract's limits, and refuse what they know is wrong with the
// field named, before anything is sent.

afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

const field = (name: string) => screen.getByPlaceholderText(name) as HTMLInputElement;
// Typed key by key, as a person types, so that a field's length limit takes part.
async function type(name: string, value: string) {
  await userEvent.clear(field(name));
  await userEvent.type(field(name), value);
}

describe("a form refuses what the contract refuses, naming the field", () => {
  test("an area's code that is not capitals and digits", () => {
    const onSave = vi.fn();
    const onFail = vi.fn();
    render(<AreaEditor members={[]} saving={false} refusal={null} onCancel={() => {}} onSave={onSave} onFail={onFail} />);
    fireEvent.change(screen.getAllByRole("textbox")[0] as HTMLElement, { target: { value: "Operations" } });
    fireEvent.change(screen.getAllByRole("textbox")[1] as HTMLElement, { target: { value: "op-1" } });
    fireEvent.click(screen.getByRole("button", { name: "Save" }));
    expect(onFail).toHaveBeenCalledWith({ text: "Short code: use up to 8 capital letters and digits", fields: ["code"] });
    expect(onSave).not.toHaveBeenCalled();
  });

  test.each([
    ["latitude 95", "Latitude (optional)", "95", "Latitude: at most 90"],
    ["a country typed as a word", "Country", "Spain", "Country: use the two-letter country code, such as SE"],
  ])("a location with %s", async (_case, name, value, told) => {
    const create = vi.spyOn(apiClient, "createDirectoryLocation");
    render(<LocationForm location={null} companies={[]} onSaved={() => {}} onCancel={() => {}} />);
    await type("Name", "Harbour hotel");
    await type(name, value);
    fireEvent.submit(field("Name").closest("form") as HTMLFormElement);
    await waitFor(() => expect(screen.getByRole("alert").textContent).toBe(told));
    expect([field(name).getAttribute("aria-invalid"), field(name).getAttribute("aria-describedby"), document.activeElement]).toEqual(["true", screen.getByRole("alert").id, field(name)]);
    expect(create).not.toHaveBeenCalled();
  });

  test("a portal address with a space", async () => {
    const create = vi.spyOn(apiClient, "createPortal");
    render(<PortalCreateForm />);
    await type("Address (e.g. northwind)", "no way");
    fireEvent.click(screen.getByRole("button", { name: /Create/ }));
    await waitFor(() => expect(screen.getByRole("alert").textContent).toBe("Address: use 3 to 40 lower-case letters, digits and hyphens"));
    expect(field("Address (e.g. northwind)").getAttribute("aria-invalid")).toBe("true");
    expect(create).not.toHaveBeenCalled();
  });
});

test("inputs carry the contract's limits", () => {
  render(<LocationForm location={null} companies={[]} onSaved={() => {}} onCancel={() => {}} />);
  // A country's name typed in full stays whole, to be refused with the hint, not cut to a code.
  expect(field("Country").maxLength).toBe(-1);
  expect(field("Name").maxLength).toBe(200);
  expect(field("Latitude (optional)").getAttribute("max")).toBe("90");
});
