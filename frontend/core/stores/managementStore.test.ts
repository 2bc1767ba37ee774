import { describe, expect, test } from "vitest";
import { create } from "zustand";
import { buildManagementRecord, buildSavedView } from "../contract/fixtures/index.js";
import { managementStoreCreator, type ManagementStore } from "./managementStore.js";
import { fakeContext } from "./testing/fakeContext.js";

function setup(answers: Parameters<typeof fakeContext>[0]) {
  const fake = fakeContext(answers);
  return { ...fake, store: create<ManagementStore>()(managementStoreCreator(fake.context)) };
}


describe("workspace", () => {
  test("Business opened once stays opened: back to Mail keeps everOpened, and opening asks the server nothing", () => {
    const { store, namesCalled } = setup({});
    store.getState().setWorkspace("management");
    store.getState().toggleWorkspace();
    expect(store.getState()).toMatchObject({ workspace: "mail", everOpened: true });
    expect(namesCalled()).toEqual([]);
  });
});

describe("records", () => {
  test.each([
    { tab: "suppliers" as const, listed: [[{ object: "company", role: "SUPPLIER" }]] },
    { tab: "companies" as const, listed: [[{ object: "company" }]] },
    { tab: "people" as const, listed: [] },
  ])("the directory tab $tab", async ({ tab, listed }) => {
    const { store, callsOf } = setup({ managementRecords: () => [buildManagementRecord()], managementViews: () => [] });
    store.setState({ search: "old" });
    store.getState().setDirectoryTab(tab);
    await expect.poll(() => callsOf("managementRecords")).toEqual(listed);
    expect(store.getState()).toMatchObject({ view: "directory", directoryTab: tab, search: tab === "people" ? "old" : "" });
  });

  test("a saved view without a search sets the empty search and reloads", async () => {
    const view = buildSavedView({ id: "v1", filters: { role: "CUSTOMER" } });
    const { store, callsOf } = setup({ managementRecords: () => [], managementViews: () => [view] });
    await store.getState().openObject("deal");
    await store.getState().setSearch("acme");
    await store.getState().applyView("v1");
    await store.getState().applyView("unknown");
    expect(store.getState()).toMatchObject({ activeViewId: "v1", search: "", role: "CUSTOMER" });
    expect(callsOf("managementRecords")).toEqual([[{ object: "deal" }], [{ object: "deal", search: "acme" }], [{ object: "deal", role: "CUSTOMER" }]]);
  });

  test("saving a view needs an object type", async () => {
    const { store, calls } = setup({});
    await store.getState().saveView("Mine", "PRIVATE");
    expect(calls).toEqual([]);
  });

  test("updating a record that is not open reloads the list instead", async () => {
    const { store, namesCalled } = setup({ managementUpdateRecord: () => ({}), managementRecords: () => [] });
    store.setState({ objectKey: "deal", recordId: "other" });
    await store.getState().updateRecord("r1", { title: "New" });
    expect(namesCalled()).toEqual(["managementUpdateRecord", "managementRecords"]);
  });

  test("opening record A then B never shows A", async () => {
    let releaseA!: () => void;
    const a = new Promise<void>((resolve) => (releaseA = resolve));
    const { store } = setup({
      managementRecord: async (id: string) => {
        if (id === "a") await a;
        return { ...buildManagementRecord(), id };
      },
      managementActivity: () => [],
    });
    const first = store.getState().openRecord("a");
    await store.getState().openRecord("b");
    releaseA();
    await first;
    expect(store.getState().record?.id).toBe("b");
  });
});
