import { act, cleanup, fireEvent, render } from "@testing-library/react";
import { afterEach, beforeEach, expect, test } from "vitest";
import { useManagementStore } from "../../core/stores/index.js";
import { screenRig } from "../../core/stores/testing/screenRig.js";
import { demoIds, until } from "../../core/stores/testing/standinStores.js";
import { goToBusiness } from "../../shell/commands/appCommands.js";
import { MainLayout } from "../../shell/MainLayout.js";
import { goToObjectRecords, goToPeople } from "../../shell/nav.js";
import { defaultWindowLayouts, WindowLayoutsContext } from "../../shell/windowLayouts.js";
import { useBusinessNavStore } from "../nav/businessNavStore.js";
import { workGo } from "../workConfig/workGo.js";
import { ManagementShell } from "./ManagementShell.js";

// Every way into a Business page, each taken while a record stands in front of the Organization
// page: the page area shows what the way asked for, and the side bar marks the page under it.
const rig = screenRig({ login: "lhf-tomas" });

const loadSupportModal = () => new Promise<never>(() => {});
const layouts = { ...defaultWindowLayouts, MailWorkspace: () => <p>the mail workspace</p>, BusinessWorkspace: () => <ManagementShell loadSupportModal={loadSupportModal} /> };

const records = () => rig.harness.standin.state.books(demoIds.organization).records;
const shown = () => document.querySelector(".shell-work h1")?.textContent ?? null;
const marked = () => document.querySelector(".business-sidebar .nav-entry.is-active")?.textContent ?? null;
const entry = (label: string) =>
  [...document.querySelectorAll<HTMLElement>(".business-sidebar .nav-entry")].find((button) => button.textContent === label) as HTMLElement;
const management = () => useManagementStore.getState();

beforeEach(async () => {
  useBusinessNavStore.getState().reset();
  localStorage.clear();
  render(
    <WindowLayoutsContext.Provider value={layouts}>
      <MainLayout />
    </WindowLayoutsContext.Provider>,
  );
  act(() => management().setWorkspace("management"));
  await until(() => useBusinessNavStore.getState().navigation !== null, "the navigation");
  fireEvent.click(entry("Organization"));
  act(() => management().openRecord(records()[0]?.id ?? ""));
  await until(() => shown() === records()[0]?.title, "the record in front");
});
afterEach(cleanup);

const recordTitle = (index: number) => () => records()[index]?.title ?? "";

type Shown = { view: "page" | "record" | "review"; shown: string | (() => string); marked: string; tab?: string };

test.each<[string, () => void, Shown]>([
  ["the side bar's overview", () => fireEvent.click(entry("Overview")), { view: "page", shown: "Lindqvist & Hale Freight", marked: "Overview" }],
  ["a side bar entry", () => fireEvent.click(entry("People")), { view: "page", shown: "People", marked: "People", tab: "Employees" }],
  ["the side bar's entry already marked", () => fireEvent.click(entry("Organization")), { view: "page", shown: "Organization", marked: "Organization" }],
  ["the palette's Go to Business", () => goToBusiness.run(), { view: "page", shown: "Organization", marked: "Organization" }],
  ["another record opened", () => management().openRecord(records()[1]?.id ?? ""), { view: "record", shown: recordTitle(1), marked: "Organization" }],
  ["the record's back action", () => management().closeRecord(), { view: "page", shown: "Organization", marked: "Organization" }],
  ["the review button", () => management().setView("review"), { view: "review", shown: "Review", marked: "Organization" }],
  ["a directory tab", () => management().setDirectoryTab("suppliers"), { view: "page", shown: "Organization", marked: "Organization" }],
  ["a money tab", () => management().setMoneyTab("payables"), { view: "page", shown: "Organization", marked: "Organization" }],
  ["Contacts from mail", () => goToPeople(), { view: "page", shown: "Contacts", marked: "Companies", tab: "People" }],
  ["an object type from the palette", () => goToObjectRecords("shipment"), { view: "page", shown: "Operations", marked: "Operations", tab: "Records" }],
  ["the routing link of the work settings", () => workGo("people"), { view: "page", shown: "Departments", marked: "Departments", tab: "Routing & access" }],
])("%s", async (_way, go, expected) => {
  act(go);
  const title = typeof expected.shown === "string" ? expected.shown : expected.shown();
  await until(() => shown() === title, `the page ${title}`);
  expect(marked()).toBe(expected.marked);
  if (expected.tab) expect(document.querySelector(".business-pane .is-active:not(.nav-entry)")?.textContent).toBe(expected.tab);
  // What the page area shows and what the side bar marks come from one state, with no request left over.
  expect(management()).toMatchObject({ view: expected.view, pageRequest: null });
});
