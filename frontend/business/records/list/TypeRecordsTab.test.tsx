import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, expect, test } from "vitest";
import { useManagementStore } from "../../../core/stores/index.js";
import { answered, screenRig } from "../../../core/stores/testing/screenRig.js";
import { until } from "../../../core/stores/testing/standinStores.js";
import { TypeRecordsTab } from "./TypeRecordsTab.js";

const rig = screenRig();
afterEach(cleanup);

const chosen = () => [...document.querySelectorAll(".chip-row .chip.is-active")].map((chip) => chip.textContent);
const heading = () => document.querySelector(".records-head h1")?.textContent;
const listed = async () => {
  await until(() => document.querySelector(".record-table") !== null && screen.queryByText("Loading…") === null, "the list");
  await answered(rig, "the list");
};

test.each([
  ["nothing listed yet", () => {}],
  ["the directory's companies still in the store", () => useManagementStore.getState().setDirectoryTab("companies")],
])("opened with %s, the tab opens the first type and marks it chosen", async (_case, before) => {
  await act(async () => before());
  await answered(rig, "the earlier list");
  render(<TypeRecordsTab />);
  // From the first frame on, never a list of no type: neither the heading "Records" nor "0 records".
  expect(heading()).not.toBe("Records");
  expect(document.querySelector(".records-head p")?.textContent).not.toBe("0 records");
  await listed();
  expect(heading()).toBe("Customers");
  expect(chosen()).toEqual(["Customers"]);
  expect(screen.getByRole("button", { name: "Customers" }).getAttribute("aria-pressed")).toBe("true");
  expect(document.querySelector(".operations-records .record-table")).not.toBeNull();
});

test("a chip opens its type and becomes the one chosen; type names keep their case", async () => {
  render(<TypeRecordsTab />);
  await listed();
  fireEvent.click(screen.getByRole("button", { name: "Shipments" }));
  await listed();
  expect(heading()).toBe("Shipments");
  expect(chosen()).toEqual(["Shipments"]);
  expect([...document.querySelectorAll(".chip-row .chip")].every((chip) => chip.classList.contains("is-literal"))).toBe(true);
});
