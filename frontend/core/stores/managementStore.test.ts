import { describe, expect, test } from "vitest";
import { create } from "zustand";
import { buildSavedView } from "../contract/fixtures/index.js";
import { managementStoreCreator, type ManagementStore } from "./managementStore.js";

const setup = () => create<ManagementStore>()(managementStoreCreator());

test("Business opened once stays opened: back to Mail keeps everOpened", () => {
  const store = setup();
  store.getState().setWorkspace("management");
  store.getState().toggleWorkspace();
  expect(store.getState()).toMatchObject({ workspace: "mail", everOpened: true });
});

describe("the records listed", () => {
  test.each([
    { tab: "suppliers" as const, listed: { objectKey: "company", role: "SUPPLIER", search: "" } },
    { tab: "companies" as const, listed: { objectKey: "company", role: null, search: "" } },
    { tab: "people" as const, listed: { objectKey: "deal", role: "CUSTOMER", search: "old" } },
  ])("the directory tab $tab", ({ tab, listed }) => {
    const store = setup();
    store.setState({ objectKey: "deal", role: "CUSTOMER", search: "old" });
    store.getState().setDirectoryTab(tab);
    expect(store.getState()).toMatchObject({ view: "page", directoryTab: tab, ...listed });
  });

  test("a saved view lists what it narrows to, a missing search as none; a typed search forgets the view", () => {
    const store = setup();
    store.getState().openObject("deal");
    store.getState().setSearch("acme");
    store.getState().applyView(buildSavedView({ id: "v1", filters: { role: "CUSTOMER" } }));
    expect(store.getState()).toMatchObject({ activeViewId: "v1", search: "", role: "CUSTOMER" });
    store.getState().setSearch("north");
    expect(store.getState()).toMatchObject({ activeViewId: null, search: "north", role: "CUSTOMER" });
  });

  test("another type's list starts without the record, the preset, the search, the role and the view", () => {
    const store = setup();
    store.setState({ recordId: "r1", preset: "mine", search: "acme", role: "CUSTOMER", activeViewId: "v1", view: "record" });
    store.getState().openObject("deal");
    expect(store.getState()).toMatchObject({ objectKey: "deal", recordId: null, preset: null, search: "", role: null, activeViewId: null, view: "page" });
  });
});
