import { act, cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, test } from "vitest";
import { useSessionStore } from "../../core/session/sessionStore.js";
import { useManagementStore } from "../../core/stores/index.js";
import { answered, screenRig } from "../../core/stores/testing/screenRig.js";
import { demoIds, settle, until } from "../../core/stores/testing/standinStores.js";
import { MainLayout } from "../../shell/MainLayout.js";
import { defaultWindowLayouts, WindowLayoutsContext } from "../../shell/windowLayouts.js";
import { useBusinessNavStore } from "../nav/businessNavStore.js";
import { ManagementShell } from "./ManagementShell.js";

// The frame inside the main layout, against the stand-in: tomas is an admin of the freight
// workspace and the owner of the family office.
const rig = screenRig({ login: "lhf-tomas" });

const loadSupportModal = () => new Promise<never>(() => {});
const layouts = { ...defaultWindowLayouts, MailWorkspace: () => <p>the mail workspace</p>, BusinessWorkspace: () => <ManagementShell loadSupportModal={loadSupportModal} /> };

beforeEach(() => {
  useBusinessNavStore.getState().reset();
  localStorage.clear();
});
afterEach(cleanup);

const sidebar = () => within(document.querySelector(".business-sidebar") as HTMLElement);
const entry = (label: string) =>
  [...document.querySelectorAll<HTMLElement>(".business-sidebar .nav-entry")].find((button) => button.textContent === label) ?? null;
const tab = (label: string) => within(document.querySelector(".business-tabs") as HTMLElement).getByRole("button", { name: label });
const mailSwitch = () => document.querySelector<HTMLElement>(".business-switch");
const pane = () => document.querySelector('[data-pane="management"]');
const loaded = async () => {
  await until(() => useBusinessNavStore.getState().navigation !== null, "the navigation");
  await answered(rig, "the navigation");
};
const open = (workspace: "mail" | "management") => act(() => useManagementStore.getState().setWorkspace(workspace));

function showLayout() {
  render(
    <WindowLayoutsContext.Provider value={layouts}>
      <MainLayout />
    </WindowLayoutsContext.Provider>,
  );
}

describe("entering and leaving", () => {
  test("the first switch mounts the frame, which loads once; switching back and forth keeps the page and asks for nothing", async () => {
    showLayout();
    expect(pane()).toBeNull();
    open("management");
    expect(mailSwitch()?.textContent).toBe("MailYour work");
    expect(entry("Overview")).toBeTruthy();
    await loaded();
    expect(rig.callsOf("businessNavigation")).toHaveLength(1);
    expect(rig.callsOf("managementOverview")).toHaveLength(1);

    fireEvent.click(entry("Organization") as HTMLElement);
    fireEvent.click(tab("Business profile"));
    await until(() => !!document.querySelector(".profile-view"), "the profile");
    await settle();
    const asked = rig.calls.length;

    fireEvent.click(mailSwitch() as HTMLElement);
    expect(pane()?.classList.contains("is-hidden")).toBe(true);
    open("management");
    await settle();
    expect(rig.calls.slice(asked).map((call) => call.name)).toEqual([]);
    expect(document.querySelector(".business-tab.is-active")?.textContent).toBe("Business profile");
  });

  test("a failed navigation shows the reason and another try, never a skeleton for ever", async () => {
    rig.harness.standin.controls.addFault({ op: "businessNavigation", kind: "status", status: 503, envelope: null, times: 1 });
    showLayout();
    open("management");
    await until(() => screen.queryByText("Try again") !== null, "the error card");
    expect(document.querySelector(".shell-work .view-skeleton")).toBeNull();
    fireEvent.click(screen.getByRole("button", { name: "Try again" }));
    await until(() => entry("Organization") !== null, "the sections");
  });
});

describe("pages and tabs", () => {
  test("the tab is kept between entries of one module and forgotten on another; an unknown key ends on the placeholder", async () => {
    showLayout();
    open("management");
    await loaded();
    fireEvent.click(entry("People") as HTMLElement);
    fireEvent.click(tab("Team settings"));
    fireEvent.click(entry("Team") as HTMLElement);
    expect(document.querySelector(".business-tab.is-active")?.textContent).toBe("Team settings");
    fireEvent.click(entry("Organization") as HTMLElement);
    fireEvent.click(entry("People") as HTMLElement);
    expect(document.querySelector(".business-tab.is-active")?.textContent).toBe("Employees");

    act(() => useManagementStore.getState().openPage("ledger.nowhere"));
    expect(screen.getByRole("heading", { name: "Business" })).toBeTruthy();
    expect(screen.getByText("Not built yet")).toBeTruthy();
    expect(screen.queryByText(/You can turn/)).toBeNull();
  });

  test("the checklist's people step opens the areas of Operations; its other links stay on the Organization page", async () => {
    showLayout();
    open("management");
    await loaded();
    fireEvent.click(entry("Organization") as HTMLElement);
    fireEvent.click(await screen.findByRole("button", { name: "Open the access grid" }));
    expect(document.querySelector(".business-tab.is-active")?.textContent).toBe("Access");
    fireEvent.click(tab("Setup"));
    fireEvent.click(await screen.findByRole("button", { name: "Assign people" }));
    expect(screen.getByRole("region", { name: "Operations" })).toBeTruthy();
    expect(document.querySelector(".business-tab.is-active")?.textContent).toBe("Areas");
    expect(entry("Operations")?.classList.contains("is-active")).toBe(true);
  });

  test("a side bar choice leaves an open record or the review queue for the page chosen, the page marked already too", async () => {
    showLayout();
    open("management");
    await loaded();
    const record = rig.harness.standin.state.books(demoIds.organization).records.find((r) => r.code === "CUS-009");
    act(() => useManagementStore.getState().openRecord(record?.id ?? ""));
    expect(await screen.findByRole("heading", { name: "Nordvik Timber" })).toBeTruthy();
    fireEvent.click(entry("Companies") as HTMLElement);
    expect(screen.getByRole("region", { name: "Directory" })).toBeTruthy();
    expect(entry("Companies")?.classList.contains("is-active")).toBe(true);

    act(() => useManagementStore.getState().setView("review"));
    expect(screen.queryByRole("region", { name: "Directory" })).toBeNull();
    fireEvent.click(entry("Companies") as HTMLElement);
    expect(screen.getByRole("region", { name: "Directory" })).toBeTruthy();

    act(() => useManagementStore.getState().setView("import"));
    fireEvent.click(entry("Overview") as HTMLElement);
    expect(screen.getByRole("region", { name: "Business overview" })).toBeTruthy();
  });

  test("side bar entries show their whole label and carry no tooltip to cover the entry below", async () => {
    showLayout();
    open("management");
    await loaded();
    const entries = [...document.querySelectorAll(".business-sidebar .nav-entry")];
    expect(entries.length).toBeGreaterThan(5);
    expect(entries.filter((button) => button.hasAttribute("title"))).toEqual([]);
  });

  test("the team view and the team activity settings are reached through the People page", async () => {
    showLayout();
    open("management");
    await loaded();
    fireEvent.click(entry("People") as HTMLElement);
    fireEvent.click(tab("Team"));
    fireEvent.click(screen.getByRole("button", { name: "Activity" }));
    await screen.findByRole("heading", { name: "Team" });
    fireEvent.click(tab("Team settings"));
    await screen.findByText(/^Team Activity is configured by the Owner\./);
  });

  test("switching a module off on the modules page takes its entries out of the side bar", async () => {
    showLayout();
    open("management");
    await loaded();
    fireEvent.click(entry("Configuration") as HTMLElement);
    await until(() => screen.queryByRole("button", { name: "Customers: On" }) !== null, "the modules");
    expect(screen.queryByText("Records")).toBeNull();

    fireEvent.click(screen.getByRole("button", { name: "Customers: On" }));
    await until(() => entry("Companies") === null, "the navigation without the module");
    await answered(rig, "the navigation without the module");
    expect(screen.getByRole("button", { name: "Customers: Off" })).toBeTruthy();
    expect(rig.callsOf("businessModules")).toHaveLength(2);
  });
});

test("collapsed sections are kept whole in local storage and read when the side bar mounts", async () => {
  localStorage.setItem("zarim.business.collapsed", JSON.stringify(["GONE"]));
  showLayout();
  open("management");
  await loaded();
  fireEvent.click(sidebar().getByRole("button", { name: "Finance" }));
  expect(entry("Money")).toBeNull();
  expect(JSON.parse(localStorage.getItem("zarim.business.collapsed") ?? "")).toEqual(["GONE", "FINANCE"]);
  cleanup();
  showLayout();
  await until(() => document.querySelector(".business-sidebar") !== null, "the side bar");
  expect(sidebar().getByRole("button", { name: "Finance" }).getAttribute("aria-expanded")).toBe("false");
});

test("another organisation empties the navigation and the frame loads that organisation's", async () => {
  const family = rig.harness.standin.state.world.organizations.find((o) => o.id === demoIds.otherOrganization);
  family?.modules.push("management");
  showLayout();
  open("management");
  await loaded();
  fireEvent.click(entry("Companies") as HTMLElement);

  rig.core.setApiOrganization(demoIds.otherOrganization);
  const bootstrap = await rig.context.api.session();
  act(() => useSessionStore.setState({ bootstrap, activeOrganizationId: demoIds.otherOrganization }));
  await until(() => rig.callsOf("businessNavigation").length === 2, "the new navigation");
  await answered(rig, "the new navigation");
  expect(entry("Companies")).toBeNull();
  expect(entry("Configuration")).toBeTruthy();
  expect(document.querySelector(".nav-entry.is-active")?.textContent).toBe("Overview");
  rig.core.setApiOrganization(demoIds.organization);
});
