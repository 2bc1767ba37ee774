import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, expect, test, vi } from "vitest";
import { apiClient } from "../../core/api/index.js";
import { useSessionStore } from "../../core/session/sessionStore.js";
import { useManagementStore } from "../../core/stores/index.js";
import { answered, screenRig } from "../../core/stores/testing/screenRig.js";
import { until } from "../../core/stores/testing/standinStores.js";
import { DirectoryPage } from "./DirectoryPage.js";

const rig = screenRig();
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

const tabs = () => [...document.querySelectorAll(".money-tab")];

test("a module's page opens its tab; tabs follow the workspace's words, People stays People, and each loads on first use", async () => {
  const bootstrap = useSessionStore.getState().bootstrap;
  if (!bootstrap?.activeWorkspace) throw new Error("no workspace");
  useSessionStore.setState({
    bootstrap: { ...bootstrap, activeWorkspace: { ...bootstrap.activeWorkspace, terminology: [{ entityKey: "supplier", singular: "Vendor", plural: "Vendors" }] } },
  });
  render(<DirectoryPage tab="suppliers" />);
  expect(tabs().map((tab) => tab.textContent)).toEqual(["Companies", "Vendors", "People", "Locations"]);
  expect(document.querySelector(".money-tab.is-active")?.textContent).toBe("Vendors");
  await until(() => document.querySelector(".companies-view") !== null && rig.callsOf("directoryCompanies").length > 0, "the vendors");
  await answered(rig, "the vendors");
  expect(rig.callsOf("directoryCompanies")).toEqual([[{ role: "SUPPLIER" }]]);

  fireEvent.click(screen.getByRole("button", { name: "Locations" }));
  expect(useManagementStore.getState().directoryTab).toBe("locations");
  await until(() => document.querySelector(".locations-view") !== null, "the locations");
  fireEvent.click(screen.getByRole("button", { name: "People" }));
  await until(() => document.querySelector(".contact-toolbar") !== null, "the people");
  await answered(rig, "the answers");
});

test("a company answered without its counts shows 0 for each, under the tabs", async () => {
  vi.spyOn(apiClient, "directoryCompanies").mockResolvedValue([{ id: crypto.randomUUID(), name: "Bare", category: null, roles: [] }]);
  render(<DirectoryPage tab="companies" />);
  await until(() => document.querySelector(".companies-view tbody tr") !== null, "the companies");
  expect(tabs()).toHaveLength(4);
  expect([...document.querySelectorAll(".companies-view tbody td")].map((cell) => cell.textContent)).toEqual(["Bare", "—", "—", "0", "0", "0"]);
});
