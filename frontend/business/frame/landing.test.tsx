import { act, cleanup, render, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, test } from "vitest";
import { useManagementStore } from "../../core/stores/index.js";
import { answered, screenRig } from "../../core/stores/testing/screenRig.js";
import { until } from "../../core/stores/testing/standinStores.js";
import { MainLayout } from "../../shell/MainLayout.js";
import { goToObjectRecords, goToPeople } from "../../shell/nav.js";
import { defaultWindowLayouts, WindowLayoutsContext } from "../../shell/windowLayouts.js";
import { useBusinessNavStore } from "../nav/businessNavStore.js";
import { ManagementShell } from "./ManagementShell.js";

// Where the mail workspace's ways into Business (Home's Contacts, the palette's rows) land, in the
// frame inside the main layout against the stand-in's freight workspace.
const rig = screenRig({ login: "lhf-tomas" });

const loadSupportModal = () => new Promise<never>(() => {});
const layouts = { ...defaultWindowLayouts, MailWorkspace: () => <p>the mail workspace</p>, BusinessWorkspace: () => <ManagementShell loadSupportModal={loadSupportModal} /> };

beforeEach(() => {
  useBusinessNavStore.getState().reset();
  localStorage.clear();
});
afterEach(cleanup);

const heading = () => document.querySelector(".business-pane h1")?.textContent;
const selectedTab = () => document.querySelector(".business-tabs [aria-selected='true'], .business-tabs .is-active")?.textContent;
const settled = async () => {
  await until(() => useBusinessNavStore.getState().navigation !== null && !!heading(), "the page");
  await answered(rig, "the page");
};

function showLayout() {
  render(
    <WindowLayoutsContext.Provider value={layouts}>
      <MainLayout />
    </WindowLayoutsContext.Provider>,
  );
}

describe.each([
  ["before Business was ever opened", false],
  ["with Business open at its overview", true],
])("%s", (_case, openedFirst) => {
  beforeEach(async () => {
    showLayout();
    if (!openedFirst) return;
    act(() => useManagementStore.getState().setWorkspace("management"));
    await settled();
    expect(heading()).not.toBe("People");
  });

  test("Contacts lands on the contacts of the people the work is with, not on the staff", async () => {
    act(() => goToPeople());
    const directoryTab = () => document.querySelector(".business-pane .money-tab.is-active")?.textContent;
    await until(() => directoryTab() === "People", "the directory's people");
    await until(() => rig.callsOf("contacts").length > 0, "the contacts read");
    expect(heading()).not.toBe("People");
    expect(useManagementStore.getState().pageRequest).toBeNull();
  });

  test("an object type's row lands on that type's records", async () => {
    await act(() => goToObjectRecords("shipment"));
    await until(() => heading() === "Operations", "the operations page");
    expect(selectedTab()).toBe("Records");
    await until(() => !!document.querySelector(".chip-row .chip.is-active"), "the type chips");
    expect(within(document.querySelector(".chip-row") as HTMLElement).getByRole("button", { name: "Shipments" }).className).toContain("is-active");
  });
});
