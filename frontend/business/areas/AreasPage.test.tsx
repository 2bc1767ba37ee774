import { act, cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, describe, expect, test, vi } from "vitest";
import { apiClient } from "../../core/api/index.js";
import { useSessionStore } from "../../core/session/sessionStore.js";
import { answered, screenRig } from "../../core/stores/testing/screenRig.js";
import { demoIds, until } from "../../core/stores/testing/standinStores.js";
import { AreasPage } from "./AreasPage.js";

const rig = screenRig();
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

const areas = () => rig.harness.standin.state.books(demoIds.organization).areas;
const card = (name: string) => screen.getByText(name, { selector: ".area-card header strong" }).closest(".area-card") as HTMLElement;
const cardShown = (name: string) => screen.queryByText(name, { selector: ".area-card:not(.is-editing) header strong" }) !== null;
const editor = () => document.querySelector(".area-card.is-editing") as HTMLElement;
const idle = () => answered(rig, "the answers");
const banner = () => document.querySelector("[role=alert]")?.textContent ?? null;

async function shown() {
  render(<AreasPage />);
  await until(() => document.querySelector(".setup-grid") !== null, "the areas");
  await idle();
}

function actAs(role: "MEMBER" | "OWNER") {
  const bootstrap = useSessionStore.getState().bootstrap;
  const workspace = bootstrap?.activeWorkspace;
  if (!bootstrap || !workspace) throw new Error("no session");
  act(() => useSessionStore.setState({ bootstrap: { ...bootstrap, activeWorkspace: { ...workspace, role } } }));
}

describe("the cards", () => {
  test("each area shows its code, its figures above 0 and its people with the lead", async () => {
    const [operations] = areas();
    if (!operations) throw new Error("no seeded area");
    operations.colour = null;
    await shown();
    const ops = card(operations.name);
    expect(ops.className).toBe("area-card tone-grey");
    // The code and the names are values: their chips keep the case they are written in.
    expect(within(ops).getByText("OPS").className).toBe("chip is-literal");
    const lead = within(ops).getByText(/· lead$/);
    expect(lead.textContent).toMatch(/^Tomas .* · lead$/);
    expect(lead.className).toBe("chip is-literal");
  });

  test("open money is shown in the organisation's currency", async () => {
    vi.spyOn(apiClient, "managementOverview").mockResolvedValue({ enabled: true, seeded: true, permissionLevel: 5, defaultCurrency: "SEK", objectTypes: [], modules: [] });
    const payment = rig.harness.standin.state.books(demoIds.organization).payments.find((p) => p.status !== "PAID");
    if (!payment) throw new Error("no open payment");
    payment.assignedDepartmentId = areas()[1]?.id ?? null;
    await shown();
    const money = () => within(card(areas()[1]?.name ?? "")).getByText("Open money").nextSibling?.textContent ?? "";
    await until(() => money().endsWith(" SEK"), "the money in the organisation's currency");
  });

  test("a member sees the areas without writing anything", async () => {
    actAs("MEMBER");
    await shown();
    expect(document.querySelectorAll(".area-card")).toHaveLength(areas().length);
    for (const name of ["New area", "Edit", "Archive"]) expect(screen.queryByRole("button", { name })).toBeNull();
  });
});

describe("writing", () => {
  test("a new area needs a name, then is written without an id and shows once the list reloads", async () => {
    await shown();
    fireEvent.click(screen.getByRole("button", { name: "New area" }));
    const code = within(editor()).getByLabelText("Short code") as HTMLInputElement;
    fireEvent.change(code, { target: { value: "wareh" } });
    expect(code.value).toBe("WAREH");
    fireEvent.change(code, { target: { value: "WAREHOUSE" } });
    expect(code.value).toBe("WAREHOUS");
    fireEvent.click(within(editor()).getByRole("button", { name: "Save" }));
    const name = within(editor()).getByLabelText("Name");
    const said = within(editor()).getByRole("alert");
    expect([said.textContent, name.getAttribute("aria-invalid"), name.getAttribute("aria-describedby"), document.activeElement]).toEqual(["An area needs a name.", "true", said.id, name]);
    expect(rig.callsOf("saveArea")).toEqual([]);

    fireEvent.change(within(editor()).getByLabelText("Name"), { target: { value: "  Warehouse " } });
    fireEvent.click(within(editor()).getByRole("button", { name: "Save" }));
    await until(() => screen.queryByText("Warehouse", { selector: ".area-card header strong" }) !== null, "the new card");
    expect(rig.callsOf("saveArea")).toEqual([[undefined, { name: "Warehouse", code: "WAREHOUS", description: null, colour: "blue", leadMembershipId: null, position: 0 }]]);
  });

  test("saving an existing area writes its fields, then its people, and the card shows the new people", async () => {
    const sales = areas()[2];
    if (!sales) throw new Error("no seeded area");
    await shown();
    fireEvent.click(within(card(sales.name)).getByRole("button", { name: "Edit" }));
    const priya = within(editor()).getByLabelText(/^Priya/) as HTMLInputElement;
    expect(priya.checked).toBe(false);
    fireEvent.click(priya);
    fireEvent.change(within(editor()).getByLabelText("Colour"), { target: { value: "violet" } });
    fireEvent.click(within(editor()).getByRole("button", { name: "Save" }));
    await until(() => cardShown(sales.name) && within(card(sales.name)).queryByText(/^Priya/) !== null, "the new people");
    expect(rig.calls.map((call) => call.name).filter((name) => name === "saveArea" || name === "setAreaPeople")).toEqual(["saveArea", "setAreaPeople"]);
    expect(card(sales.name).className).toBe("area-card tone-violet");
  });

  test("a refusal naming a field is said in the editor on that field, which keeps what was typed", async () => {
    await shown();
    fireEvent.click(screen.getByRole("button", { name: "New area" }));
    const details = { issues: [{ path: "code", code: "custom", message: "another area has it" }] };
    rig.harness.standin.controls.addFault({ op: "saveArea", kind: "status", status: 422, envelope: { code: "VALIDATION_FAILED", message: "Short code: another area has it", details }, times: 1 });
    fireEvent.change(within(editor()).getByLabelText("Name"), { target: { value: "Warehouse" } });
    fireEvent.change(within(editor()).getByLabelText("Short code"), { target: { value: "OPS" } });
    fireEvent.click(within(editor()).getByRole("button", { name: "Save" }));
    await until(() => within(editor()).queryByRole("alert") !== null, "the refusal");
    const code = within(editor()).getByLabelText("Short code") as HTMLInputElement;
    expect([within(editor()).getByRole("alert").textContent, code.value, code.getAttribute("aria-invalid"), document.activeElement]).toEqual([
      "Short code: another area has it",
      "OPS",
      "true",
      code,
    ]);
    expect(document.querySelectorAll("[role=alert]")).toHaveLength(1);
  });

  test("archiving acts at once; a refusal says why on the page", async () => {
    const [first, second] = areas();
    if (!first || !second) throw new Error("no seeded areas");
    await shown();
    fireEvent.click(within(card(first.name)).getByRole("button", { name: "Archive" }));
    await until(() => !cardShown(first.name), "the archive");
    rig.harness.standin.controls.addFault({ op: "archiveArea", kind: "status", status: 409, envelope: { code: "IN_USE", message: "Payments still carry it" }, times: 1 });
    fireEvent.click(within(card(second.name)).getByRole("button", { name: "Archive" }));
    await until(() => banner() !== null, "the refusal");
    expect(banner()).toBe("Payments still carry it");
    expect(cardShown(second.name)).toBe(true);
  });
});
