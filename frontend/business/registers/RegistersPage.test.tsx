import { cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, expect, test } from "vitest";
import { answered, screenRig } from "../../core/stores/testing/screenRig.js";
import { demoIds, until } from "../../core/stores/testing/standinStores.js";
import { RegistersPage } from "./RegistersPage.js";

const rig = screenRig();
afterEach(cleanup);

const books = () => rig.harness.standin.state.world.books[demoIds.organization];
const rowOf = (name: string) => screen.getByText(name, { selector: ".register-row strong" }).closest(".register-row") as HTMLElement;
const texts = (name: string) => [...rowOf(name).querySelectorAll(".muted")].map((span) => span.textContent);
const drawer = () => within(screen.getByRole("dialog"));
const type = (label: string, value: string) => fireEvent.change(drawer().getByLabelText(label), { target: { value } });
const shown = async () => {
  render(<RegistersPage />);
  await until(() => document.querySelector(".registers") !== null, "the registers");
};

test("rows show kinds by label, places and entities joined, and a dash where nothing is known", async () => {
  await shown();
  expect(texts("Gothenburg office")).toEqual(["Office", "Göteborg, SE"]);
  expect(texts("Maasvlakte yard")).toEqual(["Site", "NL"]);
  expect(texts("Home desks")).toEqual(["Remote", "—"]);
  expect(texts("Trelleborg ferry gate")).toEqual(["GATE", "Trelleborg"]);
  expect(texts("Lindqvist & Hale Freight AB")).toEqual(["SE556677889901", "SE · EUR"]);
  expect(texts("Hale Holding")).toEqual(["—", "—"]);
  expect(texts("Overheads")).toEqual(["—"]);
  expect(rowOf("Hale Holding").className).toBe("register-row is-static");
});

test("a new location is sent trimmed with empty texts as null; the answer replaces the lists and closes the drawer", async () => {
  await shown();
  fireEvent.click(screen.getByRole("button", { name: "Add" }));
  expect(screen.getByRole("dialog", { name: "Add location" })).toBeTruthy();
  const add = drawer().getByRole("button", { name: "Add location" }) as HTMLButtonElement;
  type("Name", "   ");
  expect(add.disabled).toBe(true);
  type("Name", "  Malmö depot ");
  type("City", " Malmö ");
  type("Kind", "WAREHOUSE");
  fireEvent.click(add);
  await until(() => screen.queryByRole("dialog") === null, "the drawer to close");
  expect(rig.callsOf("saveLocation")).toEqual([[{ locationId: null, name: "Malmö depot", code: null, kind: "WAREHOUSE", city: "Malmö", country: null }]]);
  expect(texts("Malmö depot")).toEqual(["Warehouse", "Malmö"]);
  await until(() => rig.callsOf("businessRegisters").length === 2, "the read after the write");
  await answered(rig, "the read after the write");
  expect(texts("Malmö depot")).toEqual(["Warehouse", "Malmö"]);
});

test("editing keeps an unknown kind until another is chosen, and emptying a field sends null", async () => {
  await shown();
  fireEvent.click(rowOf("Trelleborg ferry gate"));
  expect(screen.getByRole("dialog", { name: "Edit location" })).toBeTruthy();
  expect((drawer().getByLabelText("Kind") as HTMLSelectElement).value).toBe("GATE");
  type("Short code", "");
  fireEvent.click(drawer().getByRole("button", { name: "Save" }));
  await until(() => screen.queryByRole("dialog") === null, "the drawer to close");
  expect(rig.callsOf("saveLocation")[0]?.[0]).toMatchObject({ kind: "GATE", code: null, city: "Trelleborg", country: null });
});

test("a refused save keeps the drawer as typed and says why; archiving then removes the row", async () => {
  await shown();
  fireEvent.click(rowOf("Rotterdam desk"));
  type("Country", "Netherlands");
  fireEvent.click(drawer().getByRole("button", { name: "Save" }));
  await until(() => drawer().queryByRole("alert") !== null, "the refusal, in the drawer");
  expect((drawer().getByLabelText("Country") as HTMLInputElement).value).toBe("Netherlands");
  fireEvent.click(drawer().getByRole("button", { name: "Archive" }));
  await until(() => screen.queryByRole("dialog") === null, "the drawer to close");
  expect(document.querySelector(".banner-warn")).toBeNull();
  expect(screen.queryByText("Rotterdam desk")).toBeNull();
  expect(books()?.locations.some((l) => l.name === "Rotterdam desk")).toBe(false);
});

test("a refusal the server names a field in marks that input in the drawer and puts the focus on it", async () => {
  await shown();
  const details = { issues: [{ path: "city", code: "custom", message: "that city is not served" }] };
  rig.harness.standin.controls.addFault({ op: "saveLocation", kind: "status", status: 422, envelope: { code: "VALIDATION_FAILED", message: "City: that city is not served", details }, times: 1 });
  fireEvent.click(rowOf("Rotterdam desk"));
  fireEvent.click(drawer().getByRole("button", { name: "Save" }));
  await until(() => drawer().queryByRole("alert") !== null, "the refusal, in the drawer");
  const city = drawer().getByLabelText("City") as HTMLInputElement;
  expect([city.getAttribute("aria-invalid"), city.getAttribute("aria-describedby")]).toEqual(["true", drawer().getByRole("alert").id]);
  expect(document.activeElement).toBe(city);
  expect((drawer().getByLabelText("Name") as HTMLInputElement).getAttribute("aria-invalid")).toBeNull();
});

test.each(["Sweden", "12", "S1"])("a country typed key by key as %j stays as typed and is refused with the hint", async (typed) => {
  await shown();
  fireEvent.click(rowOf("Rotterdam desk"));
  const country = drawer().getByLabelText("Country") as HTMLInputElement;
  await userEvent.clear(country);
  await userEvent.type(country, typed);
  expect(country.value).toBe(typed);
  fireEvent.click(drawer().getByRole("button", { name: "Save" }));
  await until(() => drawer().queryByRole("alert") !== null, "the refusal");
  expect(drawer().getByRole("alert").textContent).toBe("Country: use the two-letter country code, such as SE");
  expect(rig.callsOf("saveLocation")).toEqual([]);
});

test("a failed load shows the banner alone", async () => {
  rig.harness.standin.controls.addFault({ op: "businessRegisters", kind: "status", status: 503, envelope: null, times: 1 });
  render(<RegistersPage />);
  await until(() => document.querySelector(".banner-warn") !== null, "the banner");
  expect(document.querySelector(".registers")).toBeNull();
});
