import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, test, vi } from "vitest";
import { apiClient } from "../../core/api/index.js";
import { answered, screenRig } from "../../core/stores/testing/screenRig.js";
import { demoIds, until } from "../../core/stores/testing/standinStores.js";
import { BusinessProfilePage } from "./BusinessProfilePage.js";

const rig = screenRig();
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

const books = () => rig.harness.standin.state.books(demoIds.organization);
const button = (name: string | RegExp) => screen.getByRole("button", { name }) as HTMLButtonElement;
const field = (label: string) => screen.getByLabelText(label) as HTMLInputElement;
const type = (label: string, value: string) => fireEvent.change(field(label), { target: { value } });
const idle = () => answered(rig, "the answers");
const shownLabel = (element: Element | null) => (element?.querySelector(".write-button-text:not(.is-hidden)") ?? element)?.textContent;
const notice = () => document.querySelector(".profile-view > .profile-notice")?.textContent ?? null;
const refuse = (op: string, message: string) =>
  rig.harness.standin.controls.addFault({ op, kind: "status", status: 409, envelope: { code: "REFUSED", message }, times: 1 });

async function shown() {
  render(<BusinessProfilePage />);
  await until(() => !!document.querySelector(".profile-view"), "the profile");
}

describe("the profile", () => {
  test("a suggestion needs ten characters; a match shows its line, none the notice", async () => {
    await shown();
    type("What this company does", " 123456789 ");
    expect(button("Suggest a setup").disabled).toBe(true);
    type("What this company does", "We move freight by road");
    fireEvent.click(button("Suggest a setup"));
    await until(() => screen.queryByText(/This reads like/) !== null, "the proposal");
    expect(document.querySelector(".profile-section .profile-notice strong")?.textContent).toBe("Logistics & transport");

    type("What this company does", "We knit cosy socks");
    fireEvent.click(button("Suggest a setup"));
    await until(() => notice() !== null, "the notice");
    expect(notice()).toBe("Nothing matched confidently — pick a blueprint below, or the custom one.");
    expect(screen.queryByText(/This reads like/)).toBeNull();
  });

  test("a double click on \"Suggest a setup\" asks once", async () => {
    await shown();
    type("What this company does", "We move freight by road");
    rig.harness.standin.controls.addFault({ op: "proposeBlueprint", kind: "delay", ms: 150, times: 1 });
    fireEvent.click(button("Suggest a setup"));
    fireEvent.click(button(/Suggest/));
    await until(() => screen.queryByText(/This reads like/) !== null, "the proposal");
    expect(rig.callsOf("proposeBlueprint")).toHaveLength(1);
  });

  test("saving sends the trimmed description and no industry for an empty one", async () => {
    await shown();
    type("What this company does", "  Freight forwarding across the Baltic  ");
    type("Industry", "  ");
    fireEvent.click(button("Save profile"));
    await until(() => notice() === "Profile saved. Zarim AI now works from this description.", "the save");
    expect(rig.callsOf("saveBusinessProfile")).toEqual([[{ description: "Freight forwarding across the Baltic", industry: null }]]);
    expect(books().profile).toMatchObject({ description: "Freight forwarding across the Baltic", industry: null });
  });

  test("a refused save keeps what was typed and says why", async () => {
    await shown();
    type("Industry", "Shipping");
    refuse("saveBusinessProfile", "Profiles are frozen this week");
    fireEvent.click(button("Save profile"));
    await until(() => notice() === "Profiles are frozen this week", "the refusal");
    expect(field("Industry").value).toBe("Shipping");
  });
});

describe("terminology", () => {
  test("a term saved is kept, force-written, and shown from the reloaded profile", async () => {
    await shown();
    expect(button("Save terminology").disabled).toBe(true);
    type("Customer, one", "Shipper");
    expect(button("Save terminology").disabled).toBe(false);
    type("Customer, several", "Shippers");
    type("Supplier, one", "Carrier");
    fireEvent.click(button("Save terminology"));
    await until(() => notice() === "Terminology saved. New names appear as screens reload.", "the save");
    await idle();
    expect(rig.callsOf("saveTerminology")).toEqual([[{ entries: [{ entityKey: "customer", singular: "Shipper", plural: "Shippers" }], remove: [], force: true }]]);
    expect(books().terminology).toContainEqual({ entityKey: "customer", singular: "Shipper", plural: "Shippers" });
    expect(books().terminology.some((entry) => entry.entityKey === "supplier")).toBe(false);
    expect(field("Customer, one").value).toBe("Shipper");
    expect(field("Supplier, one").value).toBe("");
  });

  test("emptying a concept that has a name removes it; emptying one without sends nothing", async () => {
    books().terminology = [{ entityKey: "reference", singular: "Load", plural: "Loads" }];
    await shown();
    type("Location, one", "x");
    type("Location, one", "");
    fireEvent.click(button("Save terminology"));
    await idle();
    expect(rig.callsOf("saveTerminology")).toEqual([]);

    type("Reference, one", "");
    type("Reference, several", " ");
    fireEvent.click(button("Save terminology"));
    await until(() => books().terminology.length === 0, "the removal");
    expect(rig.callsOf("saveTerminology")).toEqual([[{ entries: [], remove: ["reference"], force: true }]]);
  });
});

describe("blueprints", () => {
  test("applying one disables every button while it runs, then shows what it did and marks it for re-applying", async () => {
    await shown();
    rig.harness.standin.controls.addFault({ op: "applyBlueprint", kind: "delay", ms: 200, times: 1 });
    const card = () => screen.getByText("Construction").closest(".blueprint-card") as HTMLElement;
    fireEvent.click(card().querySelector("button") as HTMLButtonElement);
    expect(shownLabel(card().querySelector("button"))).toBe("Applying…");
    expect([...document.querySelectorAll<HTMLButtonElement>(".blueprint-card button")].every((b) => b.disabled)).toBe(true);
    await until(() => notice()?.startsWith("Blueprint applied.") === true, "the apply");
    expect(notice()).toBe(
      "Blueprint applied. Modules enabled: suppliers, purchasing, projects. Kept your existing names for: reference — change them above if you want the blueprint's.",
    );
    await until(() => card().classList.contains("is-active"), "the reload");
    expect(shownLabel(card().querySelector("button"))).toBe("Re-apply");
  });
});

test("a reload that fails after a save shows the error card; another try brings the sections back from the new answer", async () => {
  await shown();
  type("What this company does", "Freight forwarding across the Baltic");
  rig.harness.standin.controls.addFault({ op: "businessProfile", kind: "status", status: 503, envelope: null, times: 1 });
  fireEvent.click(button("Save profile"));
  await until(() => screen.queryByRole("button", { name: "Try again" }) !== null, "the error card");
  expect(document.querySelector(".profile-view")).toBeNull();
  books().profile.industry = "Sea freight";
  fireEvent.click(button("Try again"));
  await until(() => !!document.querySelector(".profile-view"), "the sections");
  expect(field("Industry").value).toBe("Sea freight");
  expect(field("What this company does").value).toBe("Freight forwarding across the Baltic");
});

test("a profile answered flat, without a blueprint list, shows its fields and the contract's blueprints", async () => {
  vi.spyOn(apiClient, "businessProfile").mockResolvedValue({
    description: "Freight forwarding across the Baltic",
    industry: "Logistics",
    blueprintKey: "logistics",
    terminology: [{ entityKey: "customer", singular: "Shipper", plural: "Shippers" }],
  });
  await shown();
  expect(field("What this company does").value).toBe("Freight forwarding across the Baltic");
  expect(field("Industry").value).toBe("Logistics");
  expect(field("Customer, one").value).toBe("Shipper");
  expect(document.querySelectorAll(".blueprint-card")).toHaveLength(5);
  expect(screen.getByText("Logistics & transport").closest(".blueprint-card")?.classList.contains("is-active")).toBe(true);
});
