import { describe, expect, test } from "vitest";
import { create } from "zustand";
import { screenRig } from "../../core/stores/testing/screenRig.js";
import { until } from "../../core/stores/testing/standinStores.js";
import { OVERVIEW_KEY, useManagementStore } from "../../core/stores/index.js";
import { businessNavStoreCreator, navigationKeys, type BusinessNavStore } from "./businessNavStore.js";

const rig = screenRig({ each: "stores" });
const freshStore = () => create<BusinessNavStore>()(businessNavStoreCreator(rig.context));
const refuse = (op: string, times = 1) => rig.harness.standin.controls.addFault({ op, kind: "status", status: 503, envelope: { code: "DOWN", message: "Business is resting" }, times });
const switchModule = (key: string, enabled: boolean) => rig.context.api.setModuleEnabled(key, enabled);

describe("loading the navigation", () => {
  test("two calls close together send one request", async () => {
    const store = freshStore();
    await Promise.all([store.getState().loadNavigation(), store.getState().loadNavigation()]);
    expect(rig.callsOf("businessNavigation")).toHaveLength(1);
    expect(store.getState().navigation?.sections.length).toBeGreaterThan(0);
  });

  test("a page whose key vanished falls back to the overview; one that remains stays", async () => {
    const store = freshStore();
    await store.getState().loadNavigation();
    useManagementStore.getState().openPage("crm.customers");
    await store.getState().loadNavigation();
    expect(useManagementStore.getState().page).toBe("crm.customers");

    await switchModule("crm", false);
    await store.getState().loadNavigation();
    expect(navigationKeys(store.getState().navigation ?? { canOpen: true, sections: [] })).not.toContain("crm.customers");
    expect(useManagementStore.getState().page).toBe(OVERVIEW_KEY);
  });

  test("a failure keeps the navigation held and says why", async () => {
    const store = freshStore();
    await store.getState().loadNavigation();
    const held = store.getState().navigation;
    refuse("businessNavigation");
    await store.getState().loadNavigation();
    expect(store.getState()).toMatchObject({ navigation: held, loading: false, error: "Business is resting" });
  });

  test("an answer that arrives after a reset is dropped", async () => {
    const store = freshStore();
    rig.harness.standin.controls.addFault({ op: "businessNavigation", kind: "delay", ms: 200, times: 1 });
    const load = store.getState().loadNavigation();
    await until(() => rig.callsOf("businessNavigation").length === 1, "the request");
    store.getState().reset();
    await load;
    expect(store.getState()).toMatchObject({ navigation: null, loading: false });
  });

  test("a load asked after a reset does not wait on the dropped one", async () => {
    const store = freshStore();
    rig.harness.standin.controls.addFault({ op: "businessNavigation", kind: "delay", ms: 200, times: 1 });
    const dropped = store.getState().loadNavigation();
    await until(() => rig.callsOf("businessNavigation").length === 1, "the request");
    store.getState().reset();
    await store.getState().loadNavigation();
    expect(store.getState().navigation?.sections.length).toBeGreaterThan(0);
    await dropped;
  });
});

describe("the navigation follows the writes that change it", () => {
  const keysOf = (store: ReturnType<typeof freshStore>) => navigationKeys(store.getState().navigation ?? { canOpen: true, sections: [] });

  test.each([
    { write: "a module switched on", change: () => switchModule("crm", true) },
    { write: "a blueprint applied", change: () => rig.context.api.applyBlueprint("travel_tour_operator") },
  ])("$write shows its pages without another sign-in", async ({ change }) => {
    const store = freshStore();
    await switchModule("crm", false);
    await store.getState().loadNavigation();
    expect(keysOf(store)).not.toContain("crm.customers");

    await change();
    await until(() => keysOf(store).includes("crm.customers"), "the customers page in the side bar", 3_000);
  });

  test("a module switched off takes its pages away, and an open one falls back to the overview", async () => {
    const store = freshStore();
    await store.getState().loadNavigation();
    useManagementStore.getState().openPage("crm.customers");
    await switchModule("crm", false);
    await until(() => !keysOf(store).includes("crm.customers"), "the customers page gone", 3_000);
    expect(useManagementStore.getState().page).toBe(OVERVIEW_KEY);
  });
});
