import { cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, describe, expect, test, vi } from "vitest";
import { apiClient } from "../../core/api/index.js";
import type { CompanyWorkspace } from "../../core/contract/index.js";
import { buildCompanyWorkspace } from "../../core/contract/fixtures/index.js";
import { useManagementStore, useNavigationStore, useWorkStore } from "../../core/stores/index.js";
import { answered, screenRig } from "../../core/stores/testing/screenRig.js";
import { demoIds, until } from "../../core/stores/testing/standinStores.js";
import { CompanyWorkspaceView } from "./CompanyWorkspaceView.js";

const rig = screenRig();
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

// A company with nothing recorded around it.
const workspaceOf = (overrides: Partial<CompanyWorkspace> = {}) => buildCompanyWorkspace({ category: null, country: null, ...overrides });
const books = () => rig.harness.standin.state.books(demoIds.organization);
const companyNamed = (name: string) => {
  const company = books().companies.find((c) => c.name === name);
  if (!company) throw new Error(`no ${name}`);
  return company;
};
const facts = () => [...document.querySelectorAll(".company-fact")].map((fact) => fact.textContent);
const tabs = () => [...document.querySelectorAll(".business-tab")].map((tab) => tab.textContent);

async function shown(companyId: string) {
  const onBack = vi.fn();
  render(<CompanyWorkspaceView companyId={companyId} onBack={onBack} />);
  await until(() => document.querySelector(".company-workspace-title, .state-card") !== null, "the company");
  return { onBack };
}

describe("the head and its facts", () => {
  test("one fact per money row with an open amount, overdue only above 0; the reply time with its tooltip", async () => {
    const company = workspaceOf({
      preference: "AVOID",
      country: "SE",
      paymentTerms: "30 days net",
      money: [
        { direction: "OUT", currency: "EUR", count: 2, openMinor: 120_000, overdueMinor: 0, settledMinor: 0 },
        { direction: "IN", currency: "SEK", count: 1, openMinor: 5_000, overdueMinor: 5_000, settledMinor: 0 },
        { direction: "IN", currency: "EUR", count: 1, openMinor: 0, overdueMinor: 0, settledMinor: 9_900 },
      ],
      references: [
        { id: crypto.randomUUID(), code: "BR-1", title: "Reefers", state: "ACTIVE" },
        { id: crypto.randomUUID(), code: null, title: "Old run", state: "CLOSED" },
      ],
      communication: { lastHeardAt: null, medianReplySeconds: 5400, asked: 3, replied: 3 },
    });
    vi.spyOn(apiClient, "companyWorkspace").mockResolvedValue(company);
    await shown(company.id);
    expect([...document.querySelectorAll(".status-chip")].map((chip) => chip.textContent)).toEqual(["Supplier", "Avoid"]);
    expect(document.querySelector(".company-workspace-head p")?.textContent).toBe("SE · 30 days net");
    expect(facts()).toHaveLength(4);
    expect(facts()[0]).toBe("1 active job");
    expect(facts()[1]).toMatch(/we owe them$/);
    expect(facts()[2]).toMatch(/they owe us.*overdue$/);
    expect(facts()[3]).toBe("Replies in about 2 hours");
    expect(document.querySelectorAll(".company-fact-bad")).toHaveLength(1);
    expect(tabs()).toEqual(["Overview", "Contacts (0)", "Work (2)", "Money"]);
    fireEvent.click(screen.getByText("1 active job"));
    expect(screen.getByRole("heading", { name: "Work" })).toBeTruthy();
    expect(screen.getByText("BR-1 · Reefers")).toBeTruthy();
  });

  test("a website opens through the system browser only when it is a web address", async () => {
    const open = vi.spyOn(window, "open").mockReturnValue({ opener: null } as Window);
    const company = workspaceOf({ website: "https://baltic.example" });
    vi.spyOn(apiClient, "companyWorkspace").mockResolvedValueOnce(company).mockResolvedValueOnce({ ...company, website: "javascript:alert(1)" });
    await shown(company.id);
    fireEvent.click(screen.getByRole("button", { name: "https://baltic.example" }));
    expect(open).toHaveBeenCalledWith("https://baltic.example", "_blank");
    cleanup();
    await shown(company.id);
    expect(screen.queryByRole("button", { name: "javascript:alert(1)" })).toBeNull();
    expect(screen.getByText("javascript:alert(1)")).toBeTruthy();
  });

  test("a company with nothing around it says so and offers the linking hint", async () => {
    vi.spyOn(apiClient, "companyWorkspace").mockResolvedValue(workspaceOf());
    await shown(workspaceOf().id);
    expect(screen.getByText("No details recorded yet")).toBeTruthy();
    expect(document.querySelector(".company-facts")).toBeNull();
    fireEvent.click(screen.getByRole("button", { name: "Contacts (0)" }));
    expect(screen.getByText(/^Nobody linked yet\./)).toBeTruthy();
  });
});

describe("against the stand-in", () => {
  test("Open on a reference shows it in the mail workspace's references", async () => {
    const castellano = companyNamed("Castellano Foods S.L.");
    useManagementStore.getState().setWorkspace("management");
    await shown(castellano.id);
    fireEvent.click(screen.getByRole("button", { name: /^Work \(/ }));
    const first = document.querySelector(".panel-list li") as HTMLElement;
    fireEvent.click(within(first).getByRole("button", { name: "Open" }));
    expect(useNavigationStore.getState().view).toBe("references");
    expect(useManagementStore.getState().workspace).toBe("mail");
    await until(() => useWorkStore.getState().activeReference !== null, "the reference");
    expect(first.textContent).toContain(useWorkStore.getState().activeReference?.title);
  });

  test("commercial details save trimmed, the currency in capitals, blanks as null; the page reads itself again and keeps the typed values", async () => {
    const baltic = companyNamed("Baltic Reefer Line");
    await shown(baltic.id);
    fireEvent.change(screen.getByRole("textbox", { name: "Preferred currency" }), { target: { value: "eur" } });
    fireEvent.change(screen.getByRole("textbox", { name: "Legal name" }), { target: { value: "  " } });
    fireEvent.change(screen.getByRole("textbox", { name: "Internal notes" }), { target: { value: " Cold chain " } });
    fireEvent.change(screen.getByRole("combobox", { name: "Standing" }), { target: { value: "AVOID" } });
    fireEvent.click(screen.getByRole("button", { name: "Save" }));
    await until(() => rig.callsOf("companyWorkspace").length === 2, "the save");
    await answered(rig, "the save");
    expect(rig.callsOf("updateDirectoryCompany")[0]?.[1]).toMatchObject({ currency: "EUR", legalName: null, notes: "Cold chain", preference: "AVOID" });
    expect(companyNamed("Baltic Reefer Line")).toMatchObject({ currency: "EUR", legalName: null, preference: "AVOID" });
    expect(rig.callsOf("companyWorkspace")).toHaveLength(2);
    expect((screen.getByRole("textbox", { name: "Internal notes" }) as HTMLTextAreaElement).value).toBe(" Cold chain ");
    await until(() => document.querySelector(".status-chip.is-overdue") !== null, "the reloaded head");
  });

  test("a refused save is said in the panel at the input it names, which has the focus; the save that lands clears it", async () => {
    const details = { issues: [{ path: "billingEmail", code: "custom", message: "use an e-mail address such as name@example.com" }] };
    const envelope = { code: "VALIDATION_FAILED", message: "Billing email: use an e-mail address such as name@example.com", details };
    rig.harness.standin.controls.addFault({ op: "updateDirectoryCompany", kind: "status", status: 422, envelope, times: 1 });
    await shown(companyNamed("Baltic Reefer Line").id);
    const panel = screen.getByRole("form", { name: "Commercial details" });
    const billing = within(panel).getByRole("textbox", { name: "Billing email" });
    fireEvent.click(within(panel).getByRole("button", { name: "Save" }));
    const alert = await within(panel).findByRole("alert");
    expect(alert.textContent).toBe(envelope.message);
    expect([billing.getAttribute("aria-invalid"), billing.getAttribute("aria-describedby")]).toEqual(["true", alert.id]);
    expect(within(panel).getByRole("textbox", { name: "Legal name" }).getAttribute("aria-invalid")).toBeNull();
    expect(document.activeElement).toBe(billing);
    fireEvent.click(within(panel).getByRole("button", { name: "Save" }));
    await until(() => rig.callsOf("updateDirectoryCompany").length === 2 && rig.unanswered() === 0, "the save that lands");
    expect(within(panel).queryByRole("alert")).toBeNull();
    expect(billing.getAttribute("aria-invalid")).toBeNull();
  });

  test("a contact changed elsewhere reaches the open company's page", async () => {
    const detail = [...books().contactDetails].find(([, details]) => details.companyId !== null);
    const contact = rig.harness.standin.state.world.contacts.find((c) => c.id === detail?.[0]);
    const company = books().companies.find((c) => c.id === detail?.[1].companyId);
    if (!contact || !company) throw new Error("no contact at a company in the seed");
    await shown(company.id);
    fireEvent.click(screen.getByRole("button", { name: /^Contacts \(/ }));
    await apiClient.updateContact(contact.id, {
      displayName: "Renamed Person",
      company: company.name,
      roleTitle: null,
      phone: null,
      notes: null,
      emails: contact.emails,
      hierarchyNodeId: null,
      shareWithCompany: true,
    });
    await until(() => screen.queryByText("Renamed Person") !== null, "the page read again");
  });

  test("a refused save keeps the typed values and shows the server's message above the button", async () => {
    const baltic = companyNamed("Baltic Reefer Line");
    await shown(baltic.id);
    fireEvent.change(screen.getByRole("textbox", { name: "Preferred currency" }), { target: { value: "EU" } });
    fireEvent.click(screen.getByRole("button", { name: "Save" }));
    const alert = await within(screen.getByRole("form", { name: "Commercial details" })).findByRole("alert");
    expect(alert.textContent).toMatch(/^Currency: /);
    expect((screen.getByRole("textbox", { name: "Preferred currency" }) as HTMLInputElement).value).toBe("EU");
    expect(screen.getByRole("textbox", { name: "Preferred currency" }).getAttribute("aria-invalid")).toBe("true");
    expect(screen.getByRole("button", { name: "Save" })).toHaveProperty("disabled", false);
  });

  test("a failed load shows the error card; a successful retry shows the page", async () => {
    rig.harness.standin.controls.addFault({ op: "companyWorkspace", kind: "status", status: 503, envelope: { code: "DOWN", message: "Not now" }, times: 1 });
    const baltic = companyNamed("Baltic Reefer Line");
    await shown(baltic.id);
    expect(screen.getByText("Not now")).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: "Try again" }));
    await until(() => document.querySelector(".company-workspace-title") !== null, "the page");
    expect(screen.queryByText("Not now")).toBeNull();
  });
});
