import { beforeEach, describe, expect, test } from "vitest";
import { create } from "zustand";
import type { PanelMessage } from "../windows/index.js";
import { navigationStoreCreator, type NavigationStore } from "./navigationStore.js";

let posted: PanelMessage[];

function setup(panel = false) {
  const shell = { isPanelWindow: () => panel, postPanelMessage: (m: PanelMessage) => posted.push(m), focusMainWindow: async () => {} };
  return create<NavigationStore>()(navigationStoreCreator(shell));
}

beforeEach(() => {
  posted = [];
});

describe("navigation", () => {
  test.each([
    { name: "people", detail: undefined, view: "zarim", target: { page: "identity", detail: null } },
    { name: "preferences", detail: "preferences/shortcuts", view: "account", target: { page: "preferences", detail: "preferences/shortcuts" } },
    { name: "privacy-security", detail: undefined, view: "account", target: { page: "security", detail: null } },
    { name: "nonsense", detail: undefined, view: "zarim", target: null },
    { name: undefined, detail: undefined, view: "zarim", target: null },
  ])("openSettings($name)", ({ name, detail, view, target }) => {
    const store = setup();
    store.getState().openAccount("my-mail");
    store.getState().openSettings(name, detail);
    expect(store.getState()).toMatchObject({ view, settingsTarget: target });
  });

  test("openAccount with no page clears the earlier target", () => {
    const store = setup();
    store.getState().openZarimSettings("mail", "rules");
    store.getState().openAccount();
    expect(store.getState()).toMatchObject({ view: "account", settingsTarget: null });
  });

  test("setView in a panel window posts one message and keeps the panel's view", () => {
    const store = setup(true);
    store.getState().setView("mail");
    expect(store.getState().view).toBe("home");
    expect(posted).toEqual([{ kind: "view", view: "mail" }]);
  });
});
