import { act, cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { randomUUID } from "node:crypto";
import { afterEach, describe, expect, test, vi } from "vitest";
import { useSessionStore } from "../../core/session/sessionStore.js";
import { answered, screenRig } from "../../core/stores/testing/screenRig.js";
import { demoIds, fakeClock, until } from "../../core/stores/testing/standinStores.js";
import { apiClient } from "../../core/api/index.js";
import { buildContact } from "../../core/contract/fixtures/index.js";
import { ContactsView } from "./ContactsView.js";

const rig = screenRig();
afterEach(() => {
  cleanup();
  vi.useRealTimers();
  vi.restoreAllMocks();
});

const world = () => rig.harness.standin.state.world;
const books = () => rig.harness.standin.state.books(demoIds.organization);
const later = (ms: number) => act(() => vi.advanceTimersByTimeAsync(ms));
const field = (name: string) => screen.getByRole("textbox", { name }) as HTMLInputElement;
const type = (name: string, text: string) => fireEvent.change(field(name), { target: { value: text } });
const suggested = () => [...document.querySelectorAll(".suggest-row .suggest-main > :first-child")].map((row) => row.textContent);
const rowOf = (name: string) => screen.getByText(name, { selector: "td > strong" }).closest("tr") as HTMLElement;

async function shown() {
  render(<ContactsView />);
  await until(() => rig.callsOf("contactDuplicates").length === 1, "the lists");
  await answered(rig, "the lists");
  await act(() => Promise.resolve());
}

/** A sender of the seeded mail, by name and address. */
function seenSender() {
  const message = world().messages.find((m) => !m.isOutbound && m.fromName && m.fromAddress);
  if (!message?.fromName || !message.fromAddress) throw new Error("no sender in the seeded mail");
  return { name: message.fromName, address: message.fromAddress };
}

function addContact(displayName: string, emails: string[]) {
  const contact = { id: randomUUID(), organizationId: demoIds.organization, displayName, company: null, emails, visibility: "COMPANY" as const, approval: "APPROVED" as const };
  world().contacts.push(contact);
  books().contactDetails.set(contact.id, { roleTitle: null, phone: null, notes: null, hierarchyNodeId: null, companyId: null, ownerMembershipId: null });
  return contact;
}

describe("people from mail while typing", () => {
  test("one letter looks nothing up; two ask 220 ms after the last change; a pick on mouse-down fills the form", async () => {
    await shown();
    vi.useFakeTimers(fakeClock);
    const sender = seenSender();
    fireEvent.click(screen.getByRole("button", { name: "New contact" }));
    expect(document.activeElement).toBe(field("Name"));
    type("Name", sender.name.slice(0, 1));
    await later(1_000);
    expect(rig.callsOf("suggestPeople")).toEqual([]);
    type("Name", sender.name.slice(0, 3));
    await later(219);
    expect(rig.callsOf("suggestPeople")).toEqual([]);
    await later(1);
    expect(rig.callsOf("suggestPeople")).toEqual([[sender.name.slice(0, 3)]]);
    await answered(rig);
    await later(0);
    expect(suggested()).toContain(sender.name);
    const option = screen.getAllByRole("option").find((row) => row.textContent?.includes(sender.address)) as HTMLElement;
    fireEvent.mouseDown(option);
    expect(field("Name").value).toBe(sender.name);
    expect(field("Email addresses").value).toBe(sender.address);
    expect(screen.queryByRole("listbox")).toBeNull();
  });

  test("the address field looks up only the piece after its last break, and the list closes 120 ms after the field loses focus", async () => {
    await shown();
    vi.useFakeTimers(fakeClock);
    const sender = seenSender();
    fireEvent.click(screen.getByRole("button", { name: "New contact" }));
    type("Email addresses", "ops@a.example, ");
    await later(500);
    expect(rig.callsOf("suggestPeople")).toEqual([]);
    type("Email addresses", `ops@a.example, ${sender.address.slice(0, 4)}`);
    await later(220);
    expect(rig.callsOf("suggestPeople")).toEqual([[sender.address.slice(0, 4)]]);
    await answered(rig);
    await later(0);
    expect(screen.getByRole("listbox")).toBeTruthy();
    fireEvent.blur(field("Email addresses"));
    await later(119);
    expect(screen.getByRole("listbox")).toBeTruthy();
    await later(1);
    expect(screen.queryByRole("listbox")).toBeNull();
  });

  test("editing a contact never suggests", async () => {
    addContact("Anna Berg", ["anna@nordvik.example"]);
    await shown();
    vi.useFakeTimers(fakeClock);
    fireEvent.click(within(rowOf("Anna Berg")).getByRole("button", { name: "Edit" }));
    expect(screen.getByRole("heading", { name: "Edit contact" })).toBeTruthy();
    type("Name", "Anna Bergström");
    type("Email addresses", "anna@nordvik.example, ann");
    await later(1_000);
    expect(rig.callsOf("suggestPeople")).toEqual([]);
  });
});

describe("duplicates", () => {
  test("keeping the first of a pair merges the second into it: one contact is left with both contacts' addresses and payments", async () => {
    const kept = addContact("Anna Berg", ["anna@nordvik.example"]);
    const goes = addContact("A. Berg", ["anna@nordvik.example", "a.berg@sawmill.example"]);
    const [first, second] = books().payments;
    if (!first || !second) throw new Error("no seeded payments");
    first.counterpartyContactId = kept.id;
    second.counterpartyContactId = goes.id;
    await shown();
    const pair = screen.getByText("Anna Berg and A. Berg — same address").closest("li") as HTMLElement;
    fireEvent.click(within(pair).getByRole("button", { name: "Keep Anna Berg" }));
    await until(() => rig.callsOf("contacts").length === 2, "the reload");
    await answered(rig, "the reload");
    expect(rig.callsOf("mergeContacts")).toEqual([[goes.id, kept.id]]);
    expect(world().contacts.find((c) => c.id === kept.id)?.emails).toEqual(["anna@nordvik.example", "a.berg@sawmill.example"]);
    expect(books().payments.filter((p) => p.counterpartyContactId === kept.id).map((p) => p.id)).toEqual(expect.arrayContaining([first.id, second.id]));
    expect(books().payments.some((p) => p.counterpartyContactId === goes.id)).toBe(false);
    await act(() => Promise.resolve());
    expect(screen.queryByText("A. Berg", { selector: "td > strong" })).toBeNull();
    expect(screen.queryByText("Anna Berg and A. Berg — same address")).toBeNull();
  });

  test("the people show while the duplicate check is still out", async () => {
    vi.spyOn(rig.context.api, "contactDuplicates").mockReturnValue(new Promise(() => {}));
    const named = addContact("Anna Berg", ["anna@nordvik.example"]);
    render(<ContactsView />);
    await until(() => document.querySelector("td > strong") !== null, "the people");
    expect(rowOf(named.displayName)).toBeTruthy();
    expect(document.querySelector(".duplicate-list")).toBeNull();
  });

  test("seven pairs: the banner counts seven and lists the first five", async () => {
    const before = (await rig.context.api.contactDuplicates()).length;
    rig.calls.length = 0;
    expect(before).toBeLessThan(7);
    for (let i = before; i < 7; i++) {
      addContact(`Twin ${i}`, [`twin${i}@a.example`]);
      addContact(`Twin ${i}`, [`twin${i}@b.example`]);
    }
    await shown();
    expect(screen.getByText("7 possible duplicates")).toBeTruthy();
    expect(document.querySelectorAll(".duplicate-list > li")).toHaveLength(5);
  });
});

describe("who sees what", () => {
  const asRole = (role: "MEMBER" | "OWNER") => {
    const bootstrap = useSessionStore.getState().bootstrap;
    if (!bootstrap?.activeWorkspace) throw new Error("no workspace");
    useSessionStore.setState({ bootstrap: { ...bootstrap, activeWorkspace: { ...bootstrap.activeWorkspace, role } } });
  };
  const chips = () => [...document.querySelectorAll(".contact-toolbar .chip")].map((chip) => chip.textContent);

  test.each([
    ["MEMBER", ["All", "Company", "Private to me"], "Add to the company directory — an Owner or Admin will review it first"],
    ["OWNER", ["All", "Company", "Private to me", "Waiting review"], "Add to the company directory"],
  ] as const)("a %s sees its chips and the sharing note", async (role, expected, note) => {
    asRole(role);
    await shown();
    expect(chips()).toEqual(expected);
    fireEvent.click(screen.getByRole("button", { name: "New contact" }));
    expect(screen.getByRole("checkbox").closest("label")?.textContent).toBe(note);
  });

  test("a chip reloads at once with its visibility; the search applies from the next load", async () => {
    await shown();
    fireEvent.change(screen.getByRole("searchbox", { name: "Search name, company or address" }), { target: { value: "  nordvik " } });
    fireEvent.click(screen.getByRole("button", { name: "Private to me" }));
    await until(() => rig.callsOf("contacts").length === 2, "the reload");
    expect(rig.callsOf("contacts")).toEqual([[{}], [{ search: "nordvik", visibility: "PRIVATE" }]]);
  });
});

describe("saving", () => {
  test("a new contact is created, the form closes, and the list and the duplicate check are read again", async () => {
    await shown();
    fireEvent.click(screen.getByRole("button", { name: "New contact" }));
    type("Name", " Carla Mendes ");
    type("Email addresses", "carla@hotel.example; reservations@hotel.example");
    fireEvent.click(screen.getByRole("button", { name: "Create contact" }));
    await until(() => rig.callsOf("contacts").length === 2, "the reload");
    await answered(rig, "the reload");
    expect(rig.callsOf("contactDuplicates")).toHaveLength(2);
    await act(() => Promise.resolve());
    expect(rig.callsOf("createContact")[0]?.[0]).toMatchObject({ displayName: "Carla Mendes", emails: ["carla@hotel.example", "reservations@hotel.example"], shareWithCompany: true });
    expect(screen.queryByRole("form", { name: "New contact" })).toBeNull();
    expect(rowOf("Carla Mendes").textContent).toContain("carla@hotel.example, reservations@hotel.example");
  });

  test("a refused save shows the message and keeps the form as it was", async () => {
    rig.harness.standin.controls.addFault({ op: "createContact", kind: "status", status: 500, envelope: { code: "INTERNAL", message: "Not now" }, times: 1 });
    await shown();
    fireEvent.click(screen.getByRole("button", { name: "New contact" }));
    type("Name", "Carla Mendes");
    fireEvent.click(screen.getByRole("button", { name: "Create contact" }));
    await until(() => document.querySelector(".auth-error") !== null, "the refusal");
    expect(document.querySelector(".auth-error")?.textContent).toBe("Not now");
    expect(field("Name").value).toBe("Carla Mendes");
  });
});

describe("a refusal on its field", () => {
  const namedBy = [
    { by: "the form's own check", input: "Email addresses", typed: "carla@hotel.example, carla-at-hotel", text: "Email addresses: \u201ccarla-at-hotel\u201d is not an e-mail address", fault: null },
    {
      by: "the server",
      input: "Phone",
      typed: "carla@hotel.example",
      text: "Phone: not a number anyone can call",
      fault: { path: "phone", message: "not a number anyone can call" },
    },
    {
      by: "the server, at one of the addresses",
      input: "Email addresses",
      typed: "carla@hotel.example",
      text: "Email addresses: that domain takes no mail",
      fault: { path: "emails.0", message: "that domain takes no mail" },
    },
  ];

  test.each(namedBy)("a refusal by $by marks the input it names, is described by the refusal and has the focus", async ({ input, typed, text, fault }) => {
    if (fault) {
      const envelope = { code: "VALIDATION_FAILED", message: text, details: { issues: [{ ...fault, code: "custom" }] } };
      rig.harness.standin.controls.addFault({ op: "createContact", kind: "status", status: 422, envelope, times: 1 });
    }
    await shown();
    fireEvent.click(screen.getByRole("button", { name: "New contact" }));
    type("Name", "Carla Mendes");
    type("Email addresses", typed);
    fireEvent.click(screen.getByRole("button", { name: "Create contact" }));
    const form = screen.getByRole("form", { name: "New contact" });
    const alert = await within(form).findByRole("alert");
    expect(alert.textContent).toBe(text);
    expect([field(input).getAttribute("aria-invalid"), field(input).getAttribute("aria-describedby")]).toEqual(["true", alert.id]);
    expect(within(form).getAllByRole("textbox").filter((box) => box.getAttribute("aria-invalid") === "true")).toHaveLength(1);
    expect(document.activeElement).toBe(field(input));
    expect(rig.callsOf("createContact")).toHaveLength(fault ? 1 : 0);
  });
});

test("the people failing to load is said with the server's text; Try again reads them again and draws them", async () => {
  rig.harness.standin.controls.addFault({ op: "contacts", kind: "status", status: 500, envelope: { code: "INTERNAL", message: "The directory is resting" }, times: 1 });
  const [first] = world().contacts;
  await shown();
  expect(screen.getByRole("alert").textContent).toBe("The directory is resting Try again");
  expect(screen.queryByText("No contacts yet", { exact: false })).toBeNull();
  fireEvent.click(screen.getByRole("button", { name: "Try again" }));
  await until(() => rig.callsOf("contacts").length === 2 && rig.unanswered() === 0, "the second read");
  await act(() => Promise.resolve());
  expect(screen.queryByRole("alert")).toBeNull();
  expect(rowOf(first?.displayName ?? "")).toBeTruthy();
});

test("5,000 people draw only the rows within reach, each with its actions", async () => {
  const many = Array.from({ length: 5000 }, (_, i) => buildContact({ id: `00000000-0000-4000-8000-${String(i).padStart(12, "0")}`, displayName: `Person ${i}` }));
  vi.spyOn(apiClient, "contacts").mockResolvedValue(many);
  await shown();
  const rows = [...document.querySelectorAll(".data-table tbody tr:not(.window-spacer)")];
  expect(rows[0]?.querySelector("strong")?.textContent).toBe("Person 0");
  expect(rows.length).toBeLessThan(100);
  expect(within(rows[0] as HTMLElement).getByRole("button", { name: "Edit" })).toBeTruthy();
});
