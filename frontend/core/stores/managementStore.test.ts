import { describe, expect, test } from "vitest";
import { create } from "zustand";
import { ApiError } from "../api/errors.js";
import { buildManagementOverview, buildManagementRecord, buildReviewItem, buildSavedView } from "../contract/fixtures/index.js";
import { managementStoreCreator, type ManagementStore } from "./managementStore.js";
import { fakeContext } from "./testing/fakeContext.js";

function setup(answers: Parameters<typeof fakeContext>[0]) {
  const fake = fakeContext(answers);
  return { ...fake, store: create<ManagementStore>()(managementStoreCreator(fake.context)) };
}

const refused = (message: string) => () => Promise.reject(new ApiError(500, "INTERNAL", message));

describe("workspace", () => {
  test("opening Business twice loads the overview once; back to Mail keeps everOpened", async () => {
    const { store, callsOf } = setup({ managementOverview: () => buildManagementOverview(), managementDashboard: () => ({ month: 1 }), managementReview: () => [buildReviewItem({ id: "i1" })] });
    store.getState().setWorkspace("management");
    await expect.poll(() => store.getState().dashboard).toEqual({ month: 1 });
    store.getState().toggleWorkspace();
    store.getState().toggleWorkspace();
    expect(callsOf("managementOverview")).toHaveLength(1);
    expect(callsOf("managementReview")).toHaveLength(1);
    store.getState().setWorkspace("mail");
    expect(store.getState()).toMatchObject({ workspace: "mail", everOpened: true });
  });

  test("what waits for review is counted as Business opens, before the queue is shown; a failure stays quiet", async () => {
    const { store } = setup({ managementOverview: () => buildManagementOverview(), managementDashboard: () => ({}), managementReview: () => [buildReviewItem({ id: "i1" }), buildReviewItem({ id: "i2" })] });
    // The mail side may have read the overview already.
    await store.getState().loadOverview();
    store.getState().setWorkspace("management");
    await expect.poll(() => store.getState().review.length).toBe(2);
    expect(store.getState().view).toBe("today");

    const failing = setup({ managementOverview: () => buildManagementOverview(), managementDashboard: () => ({}), managementReview: refused("down") });
    failing.store.getState().setWorkspace("management");
    await expect.poll(() => failing.store.getState().overview).not.toBeNull();
    expect(failing.store.getState()).toMatchObject({ review: [], error: null });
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

describe("review and approvals", () => {
  test("a failed review decision keeps the item and shows the text", async () => {
    const item = buildReviewItem({ id: "i1" });
    const { store } = setup({ managementDecideReview: refused("Could not decide") });
    store.setState({ review: [item] });
    await store.getState().decideReview("i1", "ACCEPT", { shownAt: 999_500 });
    expect(store.getState()).toMatchObject({ review: [item], error: "Could not decide" });
  });

  test("a review decision sends its time and note, and the item leaves only once accepted", async () => {
    const { store, callsOf } = setup({ managementDecideReview: () => ({}), managementDashboard: () => ({}) });
    store.setState({ review: [buildReviewItem({ id: "i1" })] });
    await store.getState().decideReview("i1", "REJECT", { shownAt: 999_500 });
    expect(callsOf("managementDecideReview")).toEqual([["i1", { decision: "REJECT", latencyMs: 500, note: null }]]);
    expect(store.getState().review).toEqual([]);
  });

  test("a failed scan answers 0 and shows the text", async () => {
    const { store } = setup({ managementScan: refused("Scan failed") });
    await expect(store.getState().scanForIssues()).resolves.toBe(0);
    expect(store.getState().error).toBe("Scan failed");
  });
});
