import { act, cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, test, vi } from "vitest";
import { apiClient } from "../../core/api/index.js";
import { useSessionStore } from "../../core/session/sessionStore.js";
import { answered, screenRig } from "../../core/stores/testing/screenRig.js";
import { fakeClock, until } from "../../core/stores/testing/standinStores.js";
import { buildDirectoryCompany } from "../../core/contract/fixtures/index.js";
import { CompaniesView } from "./CompaniesView.js";

const rig = screenRig();
afterEach(() => {
  cleanup();
  vi.useRealTimers();
  vi.restoreAllMocks();
});

const searches = () => rig.callsOf("directoryCompanies");
const filterField = () => screen.getByRole("searchbox");
const type = (text: string) => fireEvent.change(filterField(), { target: { value: text } });
const later = (ms: number) => act(() => vi.advanceTimersByTimeAsync(ms));
const rowNames = () => [...document.querySelectorAll(".companies-view tbody tr td:first-child")].map((cell) => cell.textContent);

async function shown(role?: "SUPPLIER") {
  render(<CompaniesView role={role} />);
  await until(() => document.querySelector(".companies-view .data-table, .state-card") !== null, "the list");
}

describe("the company list's filter", () => {
  beforeEach(() => vi.useFakeTimers(fakeClock));

  test("three quick keys send one search 250 ms after the last; clearing the field reloads at once without a search", async () => {
    await shown();
    expect(searches()).toEqual([[{}]]);
    type("n");
    await later(100);
    type("no");
    await later(100);
    type("nor");
    await later(249);
    expect(searches()).toHaveLength(1);
    await later(1);
    expect(searches()).toEqual([[{}], [{ search: "nor" }]]);
    await answered(rig);
    expect(rowNames()).toEqual(["Nordvik Timber AB"]);
    type("");
    await later(0);
    expect(searches()).toEqual([[{}], [{ search: "nor" }], [{}]]);
  });

  test("the text is sent as typed, untrimmed", async () => {
    await shown();
    type(" nor ");
    await later(250);
    expect(searches().at(-1)).toEqual([{ search: " nor " }]);
  });

  test("leaving the view while a search waits sends nothing", async () => {
    await shown();
    type("nor");
    await later(200);
    cleanup();
    await later(1_000);
    expect(searches()).toHaveLength(1);
  });

  test("an older answer arriving after a newer one changes nothing", async () => {
    await shown();
    rig.harness.standin.controls.addFault({ op: "directoryCompanies", kind: "delay", ms: 300, times: 1 });
    type("nor");
    await later(250);
    type("port");
    await later(250);
    await until(() => rowNames().join() === "Portside Terminals", "the newer answer");
    await later(300);
    await answered(rig);
    expect(searches()).toHaveLength(3);
    expect(rowNames()).toEqual(["Portside Terminals"]);
  });
});

describe("the suppliers tab", () => {
  test("every request carries the role, and a company made there without the role does not join the list", async () => {
    await shown("SUPPLIER");
    expect(screen.getByPlaceholderText("Filter suppliers…")).toBeTruthy();
    type("a");
    await until(() => searches().length === 2, "the search");
    expect(searches()).toEqual([[{ role: "SUPPLIER" }], [{ search: "a", role: "SUPPLIER" }]]);
    type("");
    await until(() => searches().length === 3, "the reload");
    await answered(rig);
    const before = rowNames();
    fireEvent.click(screen.getByRole("button", { name: "New company" }));
    fireEvent.change(screen.getByRole("textbox", { name: "Name" }), { target: { value: "Harbour Cafe" } });
    fireEvent.click(screen.getByRole("button", { name: "Create company" }));
    await until(() => document.querySelector(".company-workspace h1")?.textContent === "Harbour Cafe", "the new company's page");
    fireEvent.click(screen.getByRole("button", { name: "Directory" }));
    await answered(rig);
    expect(rowNames()).toEqual(before);
  });

  test("a workspace that calls suppliers Vendors says so in the placeholder and the empty title", async () => {
    const bootstrap = useSessionStore.getState().bootstrap;
    if (!bootstrap?.activeWorkspace) throw new Error("no workspace");
    useSessionStore.setState({
      bootstrap: { ...bootstrap, activeWorkspace: { ...bootstrap.activeWorkspace, terminology: [{ entityKey: "supplier", singular: "Vendor", plural: "Vendors" }] } },
    });
    for (const company of rig.harness.standin.state.books(rig.core.apiOrganization() ?? "").companies) company.roles = [];
    await shown("SUPPLIER");
    expect(screen.getByPlaceholderText("Filter vendors…")).toBeTruthy();
    expect(screen.getByRole("heading", { name: "No vendors yet" })).toBeTruthy();
    expect(screen.getByText("Customers, vendors and partners all live here — one row per firm, roles say which.")).toBeTruthy();
  });
});

test("Enter on a company's row opens its page at its heading, the focus with it", async () => {
  await shown();
  const row = document.querySelector<HTMLElement>(".companies-view tbody tr");
  const name = row?.querySelector("td")?.textContent ?? "";
  row?.focus();
  fireEvent.keyDown(row as HTMLElement, { key: "Enter" });
  await until(() => document.querySelector(".company-workspace h1") !== null, "the company's page");
  expect(document.activeElement).toBe(screen.getByRole("heading", { name }));
});

describe("a new company", () => {
  test("is sent trimmed with blanks as null and its roles in the order ticked, and its page opens", async () => {
    await shown();
    fireEvent.click(screen.getByRole("button", { name: "New company" }));
    const create = screen.getByRole("button", { name: "Create company" }) as HTMLButtonElement;
    fireEvent.change(screen.getByRole("textbox", { name: "Name" }), { target: { value: "   " } });
    expect(create.disabled).toBe(true);
    fireEvent.change(screen.getByRole("textbox", { name: "Name" }), { target: { value: "  Harbour Cafe " } });
    fireEvent.change(screen.getByRole("textbox", { name: "Country" }), { target: { value: " ES " } });
    fireEvent.click(screen.getByRole("checkbox", { name: "Lead" }));
    fireEvent.click(screen.getByRole("checkbox", { name: "Customer" }));
    fireEvent.click(create);
    await until(() => document.querySelector(".company-workspace h1") !== null, "the new company's page");
    expect(rig.callsOf("createDirectoryCompany")).toEqual([[{ name: "Harbour Cafe", category: null, phone: null, website: null, country: "ES", roles: ["LEAD", "CUSTOMER"] }]]);
    // The row or form that opened it is gone: the page starts at its heading.
    expect(document.activeElement).toBe(screen.getByRole("heading", { name: "Harbour Cafe" }));
    fireEvent.click(screen.getByRole("button", { name: "Directory" }));
    await answered(rig);
    expect(rowNames()).toContain("Harbour Cafe");
  });

  test("a refusal shows under the form and keeps what was typed", async () => {
    await shown();
    fireEvent.click(screen.getByRole("button", { name: "New company" }));
    fireEvent.change(screen.getByRole("textbox", { name: "Name" }), { target: { value: "Nordvik Timber AB" } });
    fireEvent.click(screen.getByRole("button", { name: "Create company" }));
    const form = screen.getByRole("form", { name: "New company" });
    expect((await within(form).findByRole("alert")).textContent).toBe("A company of that name exists already");
    expect((screen.getByRole("textbox", { name: "Name" }) as HTMLInputElement).value).toBe("Nordvik Timber AB");
  });
});

describe("the list", () => {
  test("a company without category or roles shows dashes and missing counts show 0", async () => {
    vi.spyOn(apiClient, "directoryCompanies").mockResolvedValue([{ id: crypto.randomUUID(), name: "Bare", category: null, roles: [], counts: {} }]);
    await shown();
    expect([...document.querySelectorAll(".companies-view tbody td")].map((cell) => cell.textContent)).toEqual(["Bare", "—", "—", "0", "0", "0"]);
  });

  test("a failed load shows only the error card until a retry succeeds", async () => {
    rig.harness.standin.controls.addFault({ op: "directoryCompanies", kind: "status", status: 503, envelope: { code: "DOWN", message: "Not now" }, times: 1 });
    await shown();
    expect(screen.getByText("Not now")).toBeTruthy();
    expect(screen.queryByRole("searchbox")).toBeNull();
    fireEvent.click(screen.getByRole("button", { name: "Try again" }));
    await until(() => rowNames().length > 0, "the list");
  });
});

test("2,000 companies draw only the rows within reach; the keyboard moves between them and opens one", async () => {
  const many = Array.from({ length: 2000 }, (_, i) => buildDirectoryCompany({ id: `00000000-0000-4000-8000-${String(i).padStart(12, "0")}`, name: `Firm ${i}` }));
  vi.spyOn(apiClient, "directoryCompanies").mockResolvedValue(many);
  vi.spyOn(apiClient, "companyWorkspace").mockReturnValue(new Promise(() => {}));
  await shown();
  const drawn = rowNames();
  expect(drawn.slice(0, 2)).toEqual(["Firm 0", "Firm 1"]);
  expect(drawn.length).toBeLessThan(100);
  expect(document.querySelector(".companies-view table")?.getAttribute("aria-rowcount")).toBe("2001");
  const first = document.querySelector<HTMLElement>(".companies-view tbody tr[tabindex='0']") as HTMLElement;
  act(() => first.focus());
  fireEvent.keyDown(first, { key: "ArrowDown" });
  expect(document.activeElement?.firstElementChild?.textContent).toBe("Firm 1");
  fireEvent.keyDown(document.activeElement as HTMLElement, { key: "Enter" });
  expect(apiClient.companyWorkspace).toHaveBeenCalledWith("00000000-0000-4000-8000-000000000001");
});
