import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, expect, test, vi } from "vitest";
import { answered, screenRig } from "../../core/stores/testing/screenRig.js";
import { demoIds, fakeClock, until } from "../../core/stores/testing/standinStores.js";
import { apiClient } from "../../core/api/index.js";
import { buildDirectoryLocation } from "../../core/contract/fixtures/index.js";
import { LocationsView } from "./LocationsView.js";

const rig = screenRig();
afterEach(() => {
  cleanup();
  vi.useRealTimers();
  vi.restoreAllMocks();
});

const books = () => rig.harness.standin.state.books(demoIds.organization);
const field = (name: string) => screen.getByRole("textbox", { name }) as HTMLInputElement;
const rowOf = (name: string) => screen.getByText(name, { selector: "td" }).closest("tr") as HTMLElement;

async function shown() {
  render(<LocationsView />);
  await until(() => document.querySelector(".locations-view .data-table") !== null, "the locations");
  await answered(rig, "the locations");
  await act(() => Promise.resolve());
}

test("rows show who each place belongs to", async () => {
  await shown();
  expect(rowOf("Portside container yard").textContent).toBe("Portside container yardTerminalPortside TerminalsRotterdamNL");
  expect(rowOf("Gothenburg cross-dock").textContent).toContain("Our own");
});

test("a second row clicked while the first is open replaces the form, and saving writes only to the second", async () => {
  await shown();
  fireEvent.click(rowOf("Portside container yard"));
  expect(field("Name").value).toBe("Portside container yard");
  fireEvent.click(rowOf("Nordvik sawmill"));
  expect(field("Name").value).toBe("Nordvik sawmill");
  expect(field("Address").value).toBe("");
  fireEvent.change(field("City"), { target: { value: "Härnösand" } });
  fireEvent.click(screen.getByRole("button", { name: "Save changes" }));
  await until(() => rig.callsOf("directoryLocations").length === 2, "the reload");
  await answered(rig, "the reload");
  const [portside, nordvik] = books().directoryLocations;
  expect(rig.callsOf("updateDirectoryLocation")).toEqual([[nordvik?.id, expect.objectContaining({ name: "Nordvik sawmill", city: "Härnösand", latitude: null })]]);
  expect(portside?.city).toBe("Rotterdam");
  expect(screen.queryByRole("button", { name: "Save changes" })).toBeNull();
});

test("coordinates with a decimal comma are refused before anything is sent", async () => {
  await shown();
  fireEvent.click(screen.getByRole("button", { name: "New location" }));
  fireEvent.change(field("Name"), { target: { value: "Barcelona office" } });
  expect((screen.getByRole("combobox", { name: "Type (Hotel, Warehouse, …)" }) as HTMLInputElement).value).toBe("Other");
  fireEvent.change(field("Latitude (optional)"), { target: { value: "41,3874" } });
  fireEvent.click(screen.getByRole("button", { name: "Create location" }));
  expect(screen.getByRole("alert").textContent).toBe("Coordinates must be numbers, like 41.3874 and 2.1686");
  expect(rig.callsOf("createDirectoryLocation")).toEqual([]);
});

test("the filter waits 250 ms after the last key and clearing it reloads at once", async () => {
  await shown();
  vi.useFakeTimers(fakeClock);
  const filter = screen.getByRole("searchbox", { name: "Filter locations" });
  fireEvent.change(filter, { target: { value: "no" } });
  await act(() => vi.advanceTimersByTimeAsync(249));
  expect(rig.callsOf("directoryLocations")).toEqual([[{}]]);
  await act(() => vi.advanceTimersByTimeAsync(1));
  expect(rig.callsOf("directoryLocations")).toEqual([[{}], [{ search: "no" }]]);
  fireEvent.change(filter, { target: { value: "" } });
  await act(() => vi.advanceTimersByTimeAsync(0));
  expect(rig.callsOf("directoryLocations")).toEqual([[{}], [{ search: "no" }], [{}]]);
});

test("a failed company load leaves only the organisation's own as owner", async () => {
  rig.harness.standin.controls.addFault({ op: "directoryCompanies", kind: "status", status: 503, envelope: null, times: 1 });
  await shown();
  expect(rowOf("Portside container yard").textContent).toContain("—");
  fireEvent.click(screen.getByRole("button", { name: "New location" }));
  expect([...(screen.getByRole("combobox", { name: "Belongs to" }) as HTMLSelectElement).options].map((o) => o.text)).toEqual(["Our own location"]);
});

test("2,000 locations draw only the rows within reach; the keyboard moves and opens one in the form", async () => {
  const many = Array.from({ length: 2000 }, (_, i) => buildDirectoryLocation({ id: `00000000-0000-4000-8000-${String(i).padStart(12, "0")}`, name: `Place ${i}`, companyId: null }));
  vi.spyOn(apiClient, "directoryLocations").mockResolvedValue(many);
  await shown();
  const rows = () => [...document.querySelectorAll<HTMLElement>(".locations-view tbody tr:not(.window-spacer)")];
  expect(rows().length).toBeLessThan(100);
  act(() => rows()[0]?.focus());
  fireEvent.keyDown(rows()[0] as HTMLElement, { key: "ArrowDown" });
  expect(document.activeElement).toBe(rows()[1]);
  fireEvent.keyDown(rows()[1] as HTMLElement, { key: "Enter" });
  expect(rows()[1]?.className).toBe("is-selected");
  expect(field("Name").value).toBe("Place 1");
});
