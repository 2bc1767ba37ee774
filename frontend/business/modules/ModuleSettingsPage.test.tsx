import { cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, expect, test } from "vitest";
import { answered, screenRig } from "../../core/stores/testing/screenRig.js";
import { demoIds, until } from "../../core/stores/testing/standinStores.js";
import { useBusinessNavStore } from "../nav/businessNavStore.js";
import { ModuleSettingsPage } from "./ModuleSettingsPage.js";

const rig = screenRig();
afterEach(cleanup);

const modules = () => rig.harness.standin.state.world.organizations.find((o) => o.id === demoIds.organization)?.modules ?? [];
const row = (name: string) => screen.getByText(name, { selector: ".module-row-main strong" }).closest(".module-row") as HTMLElement;
const shown = async () => {
  render(<ModuleSettingsPage />);
  await until(() => !!document.querySelector(".module-settings"), "the modules");
};

test("modules show in their groups; the records module never, an always-on one locked, an early one without a switch", async () => {
  await shown();
  expect([...document.querySelectorAll(".module-group h3")].map((h) => h.textContent)).toEqual([
    "Organization",
    "Commercial",
    "Operations",
    "Finance",
    "Resources",
    "Intelligence",
    "Administration",
  ]);
  expect(screen.queryByText("Records", { selector: ".module-row-main strong" })).toBeNull();
  const settings = within(row("Settings"));
  expect(settings.getByText("Always on")).toBeTruthy();
  expect((settings.getByRole("button") as HTMLButtonElement).disabled).toBe(true);
  const sales = within(row("Sales"));
  expect(sales.getByText("Coming later")).toBeTruthy();
  expect(sales.getByText("Not available yet")).toBeTruthy();
  expect(sales.queryByRole("button")).toBeNull();
});

test("a switch writes the opposite state, then the list and the side bar's navigation are read again", async () => {
  await useBusinessNavStore.getState().loadNavigation();
  await shown();
  fireEvent.click(within(row("Purchasing")).getByRole("button", { name: "Purchasing: Off" }));
  await until(() => rig.callsOf("businessNavigation").length === 2, "the reloads");
  await answered(rig, "the reloads");
  expect(rig.callsOf("setModuleEnabled")).toEqual([["purchasing", true]]);
  expect(modules()).toContain("purchasing");
  expect(within(row("Purchasing")).getByRole("button").getAttribute("aria-pressed")).toBe("true");
});

test("a refused switch says why above the groups and leaves the list as it was", async () => {
  await shown();
  rig.harness.standin.controls.addFault({ op: "setModuleEnabled", kind: "status", status: 409, envelope: { code: "REFUSED", message: "Not today" }, times: 1 });
  fireEvent.click(within(row("Customers")).getByRole("button"));
  await until(() => screen.queryByText("Not today") !== null, "the refusal");
  expect(within(row("Customers")).getByRole("button").textContent).toBe("On");
  expect((within(row("Customers")).getByRole("button") as HTMLButtonElement).disabled).toBe(false);
});

test("a failed list shows the banner alone", async () => {
  rig.harness.standin.controls.addFault({ op: "businessModules", kind: "status", status: 503, envelope: null, times: 1 });
  render(<ModuleSettingsPage />);
  await until(() => document.querySelector(".banner-warn") !== null, "the banner");
  expect(document.querySelector(".module-settings")).toBeNull();
});
