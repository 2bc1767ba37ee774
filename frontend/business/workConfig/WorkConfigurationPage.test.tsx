import { act, cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, describe, expect, test, vi } from "vitest";
import { useSessionStore } from "../../core/session/sessionStore.js";
import { answered, screenRig } from "../../core/stores/testing/screenRig.js";
import { applySheet, businessFeatures } from "../../styles/testing/appliedSheet.js";
import { demoIds, until } from "../../core/stores/testing/standinStores.js";
import { WorkConfigurationPage } from "./WorkConfigurationPage.js";

const rig = screenRig();
afterEach(cleanup);

const books = () => {
  const found = rig.harness.standin.state.world.books[demoIds.organization];
  if (!found) throw new Error("no seeded books");
  return found;
};
const idle = () => answered(rig, "the reads");
const tile = (label: string) => screen.getByText(label, { selector: ".set-tile-label" }).closest(".set-tile") as HTMLElement;
const panel = (title: string) => screen.getByRole("heading", { level: 2, name: new RegExp(`^${title}`) }).closest(".set-panel") as HTMLElement;
const go = vi.fn();
const shown = async () => {
  render(<WorkConfigurationPage go={go} />);
  await idle();
};
const openTile = async (button: string, heading: string) => {
  fireEvent.click(screen.getByRole("button", { name: button }));
  await until(() => screen.queryByRole("heading", { level: 1, name: heading }) !== null, heading);
  await idle();
};
const openRouting = async () => {
  await openTile("Payment routing", "Payment routing");
  await until(() => document.querySelector(".set-rows .set-row select:not(:disabled)") !== null, "the routing");
};
const back = async () => {
  fireEvent.click(screen.getByRole("button", { name: "Work configuration" }));
  await until(() => screen.queryByRole("heading", { level: 1, name: "Work configuration" }) !== null, "the overview");
};
function actAs(role: "MEMBER" | "OWNER") {
  const bootstrap = useSessionStore.getState().bootstrap;
  const workspace = bootstrap?.activeWorkspace;
  if (!bootstrap || !workspace) throw new Error("no session");
  act(() => useSessionStore.setState({ bootstrap: { ...bootstrap, activeWorkspace: { ...workspace, role } } }));
}

describe("the overview", () => {
  test("tiles count what the six reads brought; contacts waiting turn their tile and row to warn", async () => {
    const template = books().templates[1];
    if (!template) throw new Error("no seeded template");
    for (let n = 0; n < 8; n++) books().templates.push({ ...template, id: crypto.randomUUID(), name: `Extra ${n}` });
    await shown();
    const live = books().templates.filter((t) => !t.archived).length;
    expect(within(tile("Templates")).getByText(String(live))).toBeTruthy();
    expect(document.querySelectorAll(".set-chip.is-static")).toHaveLength(8);
    expect(within(panel("Documents")).getByText(`+${live - 8} more`)).toBeTruthy();
    expect(tile("Company contacts").className).toContain("tone-warn");
    expect(within(tile("Company contacts")).getByText(/awaiting approval$/)).toBeTruthy();
    expect(within(panel("Company contacts")).getByText(/ waiting for approval$/)).toBeTruthy();
    expect(within(tile("Modules on")).getByText(/^\d+ \/ \d+$/)).toBeTruthy();
    expect(within(panel("References")).getByText("AI matching on")).toBeTruthy();
    expect(within(panel("References")).getByText("Not configured")).toBeTruthy();
  });

  test("the level tree draws from the top, leaves out a broken branch and caps the depth class at 4", async () => {
    const hierarchy = books().hierarchy;
    let parent = hierarchy.find((l) => l.name === "West coast")?.id ?? null;
    for (const name of ["Deep 4", "Deep 5", "Deep 6"]) {
      const id = crypto.randomUUID();
      hierarchy.push({ id, name, parentId: parent });
      parent = id;
    }
    await shown();
    const tree = panel("Company contacts");
    expect(within(tree).queryByText("Former agents")).toBeNull();
    const levelOf = (name: string) => within(tree).getByText(name).closest("ul")?.className;
    expect(levelOf("Customers")).toBe("set-tree-level depth-0");
    expect(levelOf("Deep 4")).toBe("set-tree-level depth-4");
    expect(levelOf("Deep 6")).toBe("set-tree-level depth-4");
  });

  test("without anyone waiting the contacts tile reads directory in the neutral tone, and no warn row shows", async () => {
    for (const contact of rig.harness.standin.state.world.contacts) if (contact.approval === "PENDING") contact.approval = "APPROVED";
    await shown();
    expect(tile("Company contacts").className).toContain("tone-neutral");
    expect(within(tile("Company contacts")).getByText("directory")).toBeTruthy();
    expect(within(panel("Company contacts")).queryByText(/waiting for approval/)).toBeNull();
  });
});

describe("payment routing", () => {
  const question = (text: string) => screen.getByRole("combobox", { name: text }) as HTMLSelectElement;

  test("an answer is written with the question's direction and kind, and is there after the page opens again", async () => {
    await shown();
    await openRouting();
    const finance = books().departments.find((d) => d.name === "Finance");
    if (!finance) throw new Error("no finance department");
    expect(question("Everything else going out").value).toBe(finance.id);
    expect(question("Everything else coming in").value).toBe("");
    fireEvent.change(question("Everything else coming in"), { target: { value: finance.id } });
    await until(() => rig.callsOf("paymentRouting").length === 2, "the reload");
    await idle();
    expect(rig.callsOf("setPaymentRoute")).toEqual([[{ direction: "IN", kind: null, departmentId: finance.id }]]);
    expect(books().routes.filter((r) => r.direction === "IN" && r.kind === "DEPOSIT")).toHaveLength(1);
    cleanup();
    await shown();
    await openRouting();
    await until(() => question("Everything else coming in").value === finance.id, "the answer read back");
  });

  test("Ask each time clears the answering route, and sends nothing for a question without one", async () => {
    await shown();
    await openRouting();
    fireEvent.change(question("Who handles refunds?"), { target: { value: "" } });
    fireEvent.change(question("Who handles supplier payments?"), { target: { value: "" } });
    await until(() => rig.callsOf("clearPaymentRoute").length === 1, "the clear");
    await idle();
    expect(books().routes.some((r) => r.kind === "SUPPLIER")).toBe(false);
    expect(rig.callsOf("setPaymentRoute")).toEqual([]);
  });

  test("departments show their people, a department of nobody warns, and the people button goes to routing departments", async () => {
    await shown();
    await openRouting();
    const departments = panel("Departments");
    const sales = within(departments).getByText("Sales").closest(".set-row") as HTMLElement;
    expect(within(sales).getByText("Nobody in it yet — payments sent here would reach no one")).toBeTruthy();
    expect(within(sales).getByText("0 open").className).toContain("tone-warn");
    fireEvent.click(within(departments).getByRole("button", { name: "Manage in People & access" }));
    expect(go).toHaveBeenCalledWith("people");
  });

  test("a rule is added for both directions and every kind, in upper-case currency; the form keeps its approver", async () => {
    await shown();
    await openRouting();
    const approval = panel("Approval");
    expect(within(approval).getByText("Money in · client")).toBeTruthy();
    fireEvent.click(within(approval).getByRole("button", { name: "Add" }));
    const add = () => within(approval).getAllByRole("button", { name: "Add" })[1] as HTMLButtonElement;
    const field = (label: string) => within(approval).getByLabelText(label) as HTMLInputElement;
    for (const typed of ["0", "-5", "abc"]) {
      fireEvent.change(field("Payments above"), { target: { value: typed } });
      expect(add().disabled).toBe(true);
    }
    fireEvent.change(field("Payments above"), { target: { value: "10000" } });
    fireEvent.change(field("Currency"), { target: { value: "sek" } });
    expect(field("Currency").value).toBe("SEK");
    fireEvent.change(field("Approved by"), { target: { value: "MEMBER" } });
    expect(add().disabled).toBe(true);
    const person = rig.harness.standin.state.world.memberships.find((m) => m.organizationId === demoIds.organization && m.role !== "OWNER");
    if (!person) throw new Error("no member");
    fireEvent.change(field("Who"), { target: { value: person.id } });
    fireEvent.change(field("Approved by"), { target: { value: "DEPARTMENT" } });
    expect(field("Who").value).toBe("");
    expect(add().disabled).toBe(true);
    const finance = books().departments.find((d) => d.name === "Finance");
    fireEvent.change(field("Who"), { target: { value: finance?.id } });
    fireEvent.submit(field("Payments above").closest("form") as HTMLFormElement);
    await until(() => rig.callsOf("setPaymentApprovalRule").length === 1, "the rule");
    expect(rig.callsOf("setPaymentApprovalRule")[0]).toEqual([
      { direction: null, kind: null, thresholdMinor: 1_000_000, currency: "SEK", approverKind: "DEPARTMENT", approverDepartmentId: finance?.id, approverMembershipId: null },
    ]);
    await idle();
    expect(within(approval).getByText(/^Payments above .*10,000\.00 need Finance$/)).toBeTruthy();
    fireEvent.click(within(approval).getByRole("button", { name: "Add" }));
    expect(field("Payments above").value).toBe("");
    expect(field("Currency").value).toBe("SEK");
    expect((field("Approved by") as unknown as HTMLSelectElement).value).toBe("DEPARTMENT");
  });

  test("a refused write shows the server's words and changes nothing", async () => {
    await shown();
    await openRouting();
    rig.harness.standin.controls.addFault({ op: "deletePaymentApprovalRule", kind: "status", status: 403, envelope: { code: "FORBIDDEN", message: "Only an admin can do that" }, times: 1 });
    const before = books().approvalRules.length;
    fireEvent.click(within(panel("Approval")).getAllByRole("button", { name: "Remove" })[0] as HTMLButtonElement);
    await until(() => screen.queryByText("Only an admin can do that") !== null, "the refusal");
    expect(books().approvalRules).toHaveLength(before);
  });
});

describe("document templates", () => {
  test("a new template with its fields is created, the editor starts again, and the template is there after reopening", async () => {
    await shown();
    await openTile("Manage templates", "Document templates");
    const typeField = (key: string, label: string) => {
      fireEvent.change(screen.getByLabelText("Field key"), { target: { value: key } });
      fireEvent.change(screen.getByLabelText("Field label"), { target: { value: label } });
      fireEvent.click(screen.getByRole("button", { name: "Add field" }));
    };
    fireEvent.change(screen.getByPlaceholderText("Name this template"), { target: { value: "Pickup slip" } });
    typeField("client", "Client");
    typeField("client", "Again");
    typeField("depot", "");
    expect([...document.querySelectorAll(".chip-row .chip")].map((chip) => chip.textContent)).toEqual(["Client {{client}}", "depot {{depot}}"]);
    fireEvent.click(screen.getByRole("button", { name: "Create template" }));
    await until(() => rig.callsOf("saveTemplate").length === 1, "the save");
    await idle();
    expect(rig.callsOf("saveTemplate")[0]?.[0]).toMatchObject({ id: null, name: "Pickup slip", kind: "HTML", fields: [{ key: "client", label: "Client" }, { key: "depot", label: "depot" }] });
    expect(screen.getByRole("heading", { name: "New template" })).toBeTruthy();
    expect((screen.getByLabelText("Document HTML") as HTMLTextAreaElement).value).toContain("Reference: {{reference}}");
    await back();
    await openTile("Manage templates", "Document templates");
    const row = screen.getByText("Pickup slip").closest("tr") as HTMLElement;
    expect(within(row).getByText("HTML document · v1 · 2 fields")).toBeTruthy();
  });

  test("a field's chip shows its placeholder as it is written, to be copied into the template", async () => {
    const removeSheet = applySheet(businessFeatures);
    try {
      await shown();
      await openTile("Manage templates", "Document templates");
      fireEvent.change(screen.getByLabelText("Field key"), { target: { value: "client" } });
      fireEvent.change(screen.getByLabelText("Field label"), { target: { value: "Client" } });
      fireEvent.click(screen.getByRole("button", { name: "Add field" }));
      const chip = screen.getByRole("button", { name: "Remove Client" });
      const code = chip.querySelector("code") as HTMLElement;
      expect(code.textContent).toBe("{{client}}");
      expect(getComputedStyle(chip).textTransform).toBe("uppercase");
      expect(getComputedStyle(code).textTransform).toBe("none");
    } finally {
      removeSheet();
    }
  });

  test("an edited overlay keeps its PDF and its designer fields, and gets a new version", async () => {
    await shown();
    await openTile("Manage templates", "Document templates");
    const overlay = books().templates.find((t) => t.kind === "PDF_OVERLAY");
    if (!overlay) throw new Error("no overlay");
    const pdf = overlay.pdfFileId;
    fireEvent.click(within(screen.getByText(overlay.name).closest("tr") as HTMLElement).getByRole("button", { name: "Edit" }));
    expect(screen.getByText(/^A PDF overlay places the fields/)).toBeTruthy();
    fireEvent.change(screen.getByPlaceholderText("Name this template"), { target: { value: "Delivery note (2026)" } });
    fireEvent.click(screen.getByRole("button", { name: "Save new version" }));
    await until(() => rig.callsOf("saveTemplate").length === 1, "the save");
    await idle();
    expect(overlay).toMatchObject({ name: "Delivery note (2026)", pdfFileId: pdf, version: 3, contentHtml: null });
    expect(overlay.fields[0]).toMatchObject({ key: "reference", rect: { page: 1 }, source: "reference" });
  });

  test("archived templates show on request with Restore; members see the list without the editor", async () => {
    await shown();
    await openTile("Manage templates", "Document templates");
    fireEvent.click(screen.getByLabelText("Show archived templates"));
    await until(() => screen.queryByText("Old voucher") !== null, "the archived list");
    const row = screen.getByText("Old voucher").closest("tr") as HTMLElement;
    expect(within(row).getByText(/ · archived$/)).toBeTruthy();
    expect(within(row).getByRole("button", { name: "Restore" })).toBeTruthy();
    actAs("MEMBER");
    expect(screen.queryByRole("button", { name: "Edit" })).toBeNull();
    expect(screen.queryByRole("heading", { name: "New template" })).toBeNull();
  });
});

describe("company contacts", () => {
  test("levels are offered depth first with dashes, a broken branch nowhere; the parent stays chosen after adding", async () => {
    await shown();
    await openTile("Manage contacts", "Company contacts");
    const underneath = screen.getByLabelText("Underneath") as HTMLSelectElement;
    const offered = [...underneath.options].map((option) => option.textContent);
    expect(offered.slice(0, 5)).toEqual(["Top level", "Customers", "— Nordics", "— — Sweden", "— — — West coast"]);
    expect(offered.some((name) => name?.includes("Former agents"))).toBe(false);
    const sweden = books().hierarchy.find((l) => l.name === "Sweden");
    fireEvent.change(underneath, { target: { value: sweden?.id } });
    const name = screen.getByLabelText("New level") as HTMLInputElement;
    fireEvent.change(name, { target: { value: "   " } });
    fireEvent.submit(name.closest("form") as HTMLFormElement);
    fireEvent.change(name, { target: { value: " East coast " } });
    fireEvent.submit(name.closest("form") as HTMLFormElement);
    await until(() => screen.queryByText("East coast", { selector: ".hierarchy-name" }) !== null, "the new level");
    expect(rig.callsOf("addContactLevel")).toEqual([["East coast", sweden?.id]]);
    expect(name.value).toBe("");
    expect((screen.getByLabelText("Underneath") as HTMLSelectElement).value).toBe(sweden?.id);
  });

  test("\"Add level\" pressed again while the level is being added adds it once; a refused one keeps the name and says why", async () => {
    await shown();
    await openTile("Manage contacts", "Company contacts");
    const name = screen.getByLabelText("New level") as HTMLInputElement;
    const add = () => fireEvent.click(screen.getByRole("button", { name: /Add level|Adding/ }));
    fireEvent.change(name, { target: { value: "Baltics" } });
    rig.harness.standin.controls.addFault({ op: "addContactLevel", kind: "delay", ms: 150, times: 1 });
    add();
    add();
    await until(() => screen.queryByText("Baltics", { selector: ".hierarchy-name" }) !== null, "the new level");
    expect(rig.callsOf("addContactLevel")).toEqual([["Baltics", null]]);

    fireEvent.change(name, { target: { value: "Iberia" } });
    rig.harness.standin.controls.addFault({ op: "addContactLevel", kind: "status", status: 409, envelope: { code: "TAKEN", message: "That level exists already" }, times: 1 });
    add();
    await until(() => document.querySelector(".auth-error")?.textContent === "That level exists already", "the refusal");
    expect(name.value).toBe("Iberia");
  });

  test("a proposal shows its confidence; a pending contact kept private leaves the queue", async () => {
    await shown();
    await openTile("Manage contacts", "Company contacts");
    expect(screen.getByText("confidence 87%")).toBeTruthy();
    const rows = () => [...document.querySelectorAll("table.data-table")][0]?.querySelectorAll("tr").length ?? 0;
    const before = rows();
    const first = document.querySelector("table.data-table tr") as HTMLElement;
    fireEvent.click(within(first).getByRole("button", { name: "Keep private" }));
    await until(() => rows() === before - 1, "the reload");
    expect(rig.callsOf("decideContact")[0]?.slice(1)).toEqual([false]);
  });

  test("members see the counts and the levels without their actions", async () => {
    await shown();
    await openTile("Manage contacts", "Company contacts");
    actAs("MEMBER");
    expect(screen.getByText("Waiting for review", { selector: "dt" })).toBeTruthy();
    expect(screen.queryByRole("button", { name: "Remove" })).toBeNull();
    expect(screen.queryByLabelText("New level")).toBeNull();
    expect(screen.queryByRole("heading", { name: "Possible duplicates" })).toBeNull();
  });
});

describe("reference matching", () => {
  test("a threshold stored as text shows its percentage with no card chosen; a card sends the number and the reload shows it", async () => {
    await shown();
    await openTile("Open references", "References");
    expect(within(tile("Auto-link confidence")).getByText("85%")).toBeTruthy();
    expect(document.querySelector(".set-option.is-active")).toBeNull();
    fireEvent.click(screen.getByRole("button", { name: /Recommended/ }));
    await until(() => document.querySelector(".set-option.is-active") !== null, "the reload");
    expect(rig.callsOf("updateAiPolicy")).toEqual([[{ referenceAutoLinkThreshold: 0.9 }]]);
    expect(within(tile("Auto-link confidence")).getByText("90%")).toBeTruthy();
    expect(document.querySelector(".set-option.is-active")?.textContent).toContain("Recommended");
  });

  test("switching AI matching off sends that alone; exact matching stays always on, and the overview follows", async () => {
    await shown();
    await openTile("Open references", "References");
    fireEvent.click(screen.getByLabelText("Propose a reference when no code is present"));
    await until(() => within(tile("AI matching")).queryByText("Off") !== null, "the reload");
    expect(rig.callsOf("updateAiPolicy")).toEqual([[{ referenceDetectionEnabled: false }]]);
    expect(screen.getByText("Always on")).toBeTruthy();
    await back();
    expect(within(panel("References")).getByText("Codes only")).toBeTruthy();
  });
});
