import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, test } from "vitest";
import { useManagementStore } from "../../../core/stores/index.js";
import { answered, screenRig } from "../../../core/stores/testing/screenRig.js";
import { demoIds, settle, until } from "../../../core/stores/testing/standinStores.js";
import { ObjectRecordsPage } from "./ObjectRecordsPage.js";
import { RecordsPage } from "./RecordsPage.js";

const rig = screenRig();
afterEach(cleanup);

const books = () => rig.harness.standin.state.books(demoIds.organization);
const idle = () => answered(rig, "the answers");
const headings = () => [...document.querySelectorAll(".record-table th")].map((th) => th.textContent);
const titles = () => [...document.querySelectorAll(".record-table .col-title")].map((td) => td.textContent);
const search = () => screen.getByRole("searchbox");

async function listed(objectKey: string) {
  render(<ObjectRecordsPage objectKey={objectKey} />);
  await until(() => document.querySelector(".record-table, .empty-state") !== null && screen.queryByText("Loading…") === null, "the list");
  await idle();
}

describe("the table", () => {
  test("field columns skip long text, relations and multi-selects; a row opens its record", async () => {
    await listed("project");
    expect(headings()).toEqual(["Code", "Name", "Status", "Budget", "Deadline", "Owner", "Last activity"]);
    expect(screen.getByText("Customs broker tender").closest("tr")?.children[3]?.textContent).toBe("—");
    expect(screen.getByText("Warehouse move to Hisingen").closest("tr")?.querySelector(".status-chip")?.className).toBe("status-chip status-on_hold");
    fireEvent.click(screen.getByText("Customs broker tender"));
    expect(useManagementStore.getState().view).toBe("record");
  });

  test("the rows are reached and opened from the keyboard: one Tab stop, arrows, Home and End, Enter opens", async () => {
    await listed("project");
    const rows = () => [...document.querySelectorAll<HTMLElement>(".record-table tbody tr:not(.window-spacer)")];
    expect(rows().map((r) => r.tabIndex)).toEqual(rows().map((_r, i) => (i === 0 ? 0 : -1)));
    const first = rows()[0] as HTMLElement;
    act(() => first.focus());
    fireEvent.keyDown(first, { key: "ArrowDown" });
    expect(document.activeElement).toBe(rows()[1]);
    expect(rows().map((r) => r.tabIndex).indexOf(0)).toBe(1);
    fireEvent.keyDown(document.activeElement as HTMLElement, { key: "End" });
    const last = rows().at(-1) as HTMLElement;
    expect(document.activeElement).toBe(last);
    fireEvent.keyDown(last, { key: "ArrowDown" });
    expect(document.activeElement).toBe(last);
    fireEvent.keyDown(last, { key: "Home" });
    fireEvent.keyDown(document.activeElement as HTMLElement, { key: "ArrowUp" });
    expect(document.activeElement).toBe(rows()[0]);
    const title = rows()[0]?.querySelector(".col-title")?.textContent;
    fireEvent.keyDown(document.activeElement as HTMLElement, { key: "Enter" });
    expect(useManagementStore.getState().view).toBe("record");
    expect(useManagementStore.getState().recordId).toBe(books().records.find((r) => r.title === title)?.id);
  });

  test("a preset spans types: its heading, an Object column, no views and no New button", async () => {
    await act(() => useManagementStore.getState().openPreset("unowned"));
    render(<RecordsPage />);
    expect(screen.getByRole("heading", { level: 1 }).textContent).toBe("Nobody responsible");
    expect(headings()).toEqual(["Code", "Name", "Object", "Status", "Owner", "Last activity"]);
    expect(document.querySelector(".view-bar")).toBeNull();
    expect(screen.queryByRole("button", { name: /^New/ })).toBeNull();
    fireEvent.change(search(), { target: { value: "no such thing anywhere" } });
    await until(() => document.querySelector(".empty-state") !== null, "the empty list");
    expect(document.querySelector(".empty-state p")?.textContent).toBe("Nothing matches this view, which is the good outcome.");
  });

  test("a slow answer to an older search is dropped when a newer one has arrived", async () => {
    await listed("customer");
    rig.harness.standin.controls.addFault({ op: "managementRecords", kind: "delay", ms: 400, times: 1 });
    fireEvent.change(search(), { target: { value: "zzz" } });
    fireEvent.change(search(), { target: { value: "Nordvik" } });
    await until(() => titles().length > 0, "the newer answer");
    await idle();
    await settle();
    expect(titles().every((title) => title?.includes("Nordvik"))).toBe(true);
    expect(document.querySelector(".empty-state")).toBeNull();
  });
});

describe("roles, creating and saved views", () => {
  test("a record created under a role carries that role and opens", async () => {
    await listed("project");
    fireEvent.click(screen.getByRole("button", { name: "Internal" }));
    await idle();
    expect(titles()).toEqual(expect.arrayContaining(["Warehouse move to Hisingen", "Customs broker tender"]));
    expect(titles()).not.toContain("Reefer lane Gothenburg–Rotterdam");
    fireEvent.click(screen.getByRole("button", { name: "New project" }));
    fireEvent.change(screen.getByPlaceholderText("Name of the project"), { target: { value: "  Yard lighting  " } });
    fireEvent.keyDown(screen.getByPlaceholderText("Name of the project"), { key: "Enter" });
    await until(() => useManagementStore.getState().view === "record", "the new record");
    await idle();
    expect(books().records.find((r) => r.title === "Yard lighting")?.data).toEqual({ roles: ["INTERNAL"] });
    expect(screen.queryByPlaceholderText("Name of the project")).toBeNull();
  });

  test("a view is offered once something filters, saved by name and deleted in one click", async () => {
    await listed("customer");
    expect(screen.queryByRole("button", { name: "Save this view" })).toBeNull();
    fireEvent.change(search(), { target: { value: "Timber" } });
    fireEvent.click(screen.getByRole("button", { name: "Save this view" }));
    fireEvent.keyDown(screen.getByPlaceholderText("Name this view"), { key: "Enter" });
    expect(books().views.filter((v) => v.name === "")).toHaveLength(0);
    fireEvent.change(screen.getByPlaceholderText("Name this view"), { target: { value: "Timber" } });
    fireEvent.keyDown(screen.getByPlaceholderText("Name this view"), { key: "Enter" });
    await until(() => screen.queryByRole("button", { name: "Timber" })?.className === "chip is-literal is-active", "the saved view");
    expect(books().views.find((v) => v.name === "Timber")).toMatchObject({ scope: "PRIVATE", filters: { search: "Timber" } });
    const chip = screen.getByRole("button", { name: "Timber" }).parentElement as HTMLElement;
    fireEvent.click(chip.querySelector("[title='Delete this view']") as HTMLElement);
    await until(() => screen.queryByRole("button", { name: "Timber" }) === null, "the view gone");
    expect(books().views.some((v) => v.name === "Timber")).toBe(false);
  });

  test.each([
    ["a new record", "New project", "Name of the project", "managementCreateRecord"],
    ["a saved view", "Save this view", "Name this view", "managementSaveView"],
  ])("a failed save of %s keeps the form open with what was typed", async (_what, opener, placeholder, op) => {
    await listed("project");
    fireEvent.change(search(), { target: { value: "Yard" } });
    await idle();
    rig.harness.standin.controls.addFault({ op, kind: "status", status: 500, envelope: { code: "INTERNAL", message: "The service stumbled" }, times: 1 });
    fireEvent.click(screen.getByRole("button", { name: opener }));
    fireEvent.change(screen.getByPlaceholderText(placeholder), { target: { value: "Yard lighting" } });
    fireEvent.keyDown(screen.getByPlaceholderText(placeholder), { key: "Enter" });
    await screen.findByRole("alert");
    await idle();
    expect((screen.getByPlaceholderText(placeholder) as HTMLInputElement).value).toBe("Yard lighting");
    expect(screen.getByRole("alert").textContent).toBe("The service stumbled");
  });

  test("the page of the type already listed keeps its search", async () => {
    await listed("customer");
    fireEvent.change(search(), { target: { value: "Timber" } });
    await idle();
    cleanup();
    await listed("customer");
    expect((search() as HTMLInputElement).value).toBe("Timber");
    // The views read on the first showing serve the second: nothing asks the server again.
    let askedAgain = false;
    await rig.cache.read("management:views:customer", async () => (askedAgain = true));
    expect(askedAgain).toBe(false);
  });
});
