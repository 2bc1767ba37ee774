import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, expect, test } from "vitest";
import { useSessionStore } from "../../core/session/sessionStore.js";
import { answered, screenRig } from "../../core/stores/testing/screenRig.js";
import { demoIds, until } from "../../core/stores/testing/standinStores.js";
import { useManagementStore } from "../../core/stores/index.js";
import { useBusinessNavStore } from "../nav/businessNavStore.js";
import { BusinessOverviewPage } from "./BusinessOverviewPage.js";

// A new organisation's overview against the stand-in: the family office has none of the modules
// the three steps open, and Tomas owns it.
const rig = screenRig({ login: "lhf-tomas", organization: demoIds.otherOrganization });

beforeEach(() => useBusinessNavStore.getState().reset());
afterEach(cleanup);

const step = (title: string) => screen.getByText(title).closest(".setup-step") as HTMLElement;

const notes = () => [...document.querySelectorAll(".setup-step .muted.small")].map((note) => note.textContent);

async function shown(before: () => void = () => {}) {
  await act(() => useBusinessNavStore.getState().loadNavigation());
  before();
  render(<BusinessOverviewPage />);
  await until(() => document.querySelector(".setup-panel .muted.small") !== null, "the set-up steps");
  await answered(rig, "the set-up steps");
}

test("a step whose module is off names it and switches it on, then opens its page", async () => {
  await shown();
  expect(notes()).toEqual([
    "People is switched off for this company.",
    "Customers is switched off for this company.",
    "Finance is switched off for this company.",
  ]);
  expect(step("Invite your team").tagName).toBe("DIV");
  fireEvent.click(screen.getByRole("button", { name: "Switch on People" }));
  await until(() => useManagementStore.getState().page !== "business.overview", "the page opened");
  expect(rig.callsOf("setModuleEnabled")).toEqual([["people", true]]);
  expect(useManagementStore.getState().page).toBe("people.directory");
});

test("a failed switch says so and opens nothing", async () => {
  await shown();
  rig.harness.standin.controls.addFault({ op: "setModuleEnabled", kind: "status", status: 503, envelope: { code: "DOWN", message: "Modules are resting" }, times: 1 });
  fireEvent.click(screen.getByRole("button", { name: "Switch on Finance" }));
  await until(() => document.querySelector(".setup-panel .banner-warn") !== null, "the failure");
  expect(document.querySelector(".setup-panel .banner-warn")?.textContent).toBe("Modules are resting");
  expect(screen.getByRole("button", { name: "Switch on Finance" })).toBeTruthy();
  expect(useManagementStore.getState().page).toBe("business.overview");
});

test("a member is told who can switch a module on, or that their access does not reach its pages", async () => {
  rig.harness.standin.state.world.organizations.find((o) => o.id === demoIds.otherOrganization)?.modules.push("crm");
  await shown(() => {
    const { navigation } = useBusinessNavStore.getState();
    const sections = navigation?.sections.map((section) => ({ ...section, entries: section.entries.filter((entry) => entry.moduleKey !== "crm") })) ?? [];
    const bootstrap = useSessionStore.getState().bootstrap;
    const workspace = bootstrap?.activeWorkspace;
    if (!bootstrap || !workspace) throw new Error("no session");
    useBusinessNavStore.setState({ navigation: { canOpen: true, sections } });
    useSessionStore.setState({ bootstrap: { ...bootstrap, activeWorkspace: { ...workspace, role: "MEMBER" } } });
  });
  expect(notes()).toEqual([
    "People is switched off for this company. An owner or administrator can switch it on.",
    "Your access does not reach Customers yet.",
    "Finance is switched off for this company. An owner or administrator can switch it on.",
  ]);
  expect(screen.queryByRole("button", { name: /^Switch on/ })).toBeNull();
});
