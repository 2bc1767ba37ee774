import { act, cleanup, fireEvent, render, renderHook, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, test, vi } from "vitest";
import {
  buildActiveWorkspace,
  buildMailbox,
  buildObjectType,
  buildReference,
  buildSessionBootstrap,
} from "../../core/contract/fixtures/index.js";
import type { ActiveWorkspace } from "../../core/contract/index.js";
import { useSessionStore } from "../../core/session/sessionStore.js";
import { useMailStore, useManagementStore, useNavigationStore, useWorkStore } from "../../core/stores/index.js";
import { always, goToReferences, keyed, type Command } from "../commands/index.js";
import { bindShortcuts, shortcutActions } from "../shortcuts/index.js";
import { bindEscape } from "../useEscape.js";
import { CommandPalette } from "./CommandPalette.js";
import { filterPaletteRows, paletteRows, type PaletteSources } from "./paletteRows.js";

const mailboxes = (count: number) =>
  Array.from({ length: count }, (_, i) => buildMailbox({ displayName: `Box ${i}`, address: `box${i}@acme.example` }));

const sources = (over: Partial<PaletteSources> = {}): PaletteSources => ({
  shown: "mail",
  objectTypes: [],
  mailboxes: [],
  references: [],
  ...over,
});

/** The active workspace, which the commands read for what they allow. */
const activeWorkspace = (workspace: Partial<ActiveWorkspace>) =>
  useSessionStore.setState({ bootstrap: buildSessionBootstrap({ activeWorkspace: buildActiveWorkspace(workspace) }) });

const ids = (rows: { id: string }[]) => rows.map((row) => row.id);

describe("palette rows", () => {
  beforeEach(() => activeWorkspace({ modules: [], role: "OWNER" }));

  test("with 20 mailboxes and no query the fixed commands come first, then the first mailboxes", () => {
    const boxes = mailboxes(20);
    const shown = filterPaletteRows(paletteRows(sources({ mailboxes: boxes })), "  ");
    expect(ids(shown)).toEqual([
      "compose", "inbox", "calendar", "work", "references", "ask", "contacts", "settings", "sync", "connect", "invite",
      ...boxes.slice(0, 3).map((box) => `mailbox:${box.id}`),
    ]);
  });

  test.each<[string, Partial<ActiveWorkspace>, string, string[]]>([
    ["a member sees no admin commands", { role: "MEMBER", modules: [] }, "mail", ["compose", "inbox", "calendar", "work", "references", "ask", "contacts", "settings", "sync"]],
    [
      "the Business module adds its commands",
      { role: "MEMBER", modules: ["management"] },
      "management",
      ["compose", "switch-workspace", "management-home", "management-object-customer", "management-object-trip", "inbox"],
    ],
  ])("%s", (_case, workspace, shown, expected) => {
    const objectTypes = [buildObjectType({ key: "customer", namePlural: "Customers" }), buildObjectType({ key: "trip", namePlural: "Trips" })];
    activeWorkspace(workspace);
    const rows = paletteRows(sources({ shown: shown as "mail", objectTypes }));
    expect(ids(rows).slice(0, expected.length)).toEqual(expected);
  });

  test.each([
    ["mail", "Switch to Management"],
    ["management", "Switch to Mail"],
  ] as const)("the switch row reads by the workspace shown (%s)", (shown, label) => {
    activeWorkspace({ modules: ["management"] });
    const rows = paletteRows(sources({ shown }));
    expect(rows.find((row) => row.id === "switch-workspace")?.label).toBe(label);
  });

  test.each([
    [[], "Go to References"],
    [[{ entityKey: "reference" as const, singular: "Shipment", plural: "Shipments" }], "Go to Shipments"],
  ])("the references row, its command and its row of the key table use the workspace's term (%j)", (terminology, label) => {
    activeWorkspace({ terminology });
    expect(paletteRows(sources()).find((row) => row.id === "references")?.label).toBe(label);
    expect([goToReferences.label, shortcutActions.find((action) => action.id === "go-references")?.label]).toEqual([label, label]);
  });

  test("a record type named as the workspace names its references gets a row of its own words, so no label shows twice", () => {
    activeWorkspace({ modules: ["management"], terminology: [{ entityKey: "reference", singular: "Shipment", plural: "Shipments" }] });
    const objectTypes = [buildObjectType({ key: "shipment", namePlural: "Shipments" }), buildObjectType({ key: "trip", namePlural: "Trips" })];
    const rows = paletteRows(sources({ objectTypes, references: [buildReference({ title: "Go to Shipments" })] }));
    const commands = rows.filter((row) => row.group === "Navigate" || row.group === "Actions").map((row) => row.label);
    expect(new Set(commands).size).toBe(commands.length);
    expect(rows.filter((row) => row.label.startsWith("Go to Shipments") && row.group === "Navigate").map((row) => [row.id, row.label])).toEqual([
      ["management-object-shipment", "Go to Shipments in Business"],
      ["references", "Go to Shipments"],
    ]);
    expect(rows.find((row) => row.id === "management-object-trip")?.label).toBe("Go to Trips");
  });

  test("an object type's row asks Business for the records tab and opens the type there", () => {
    activeWorkspace({ modules: ["management"] });
    const management = useManagementStore.getState();
    const openObject = vi.fn(async () => {});
    useManagementStore.setState({ workspace: "mail", everOpened: true, pageRequest: null, openObject });
    paletteRows(sources({ objectTypes: [buildObjectType({ key: "trip", namePlural: "Trips" })] }))
      .find((row) => row.id === "management-object-trip")
      ?.run();
    expect([useManagementStore.getState().workspace, useManagementStore.getState().pageRequest, openObject.mock.calls]).toEqual([
      "management",
      { moduleKey: "operations", tab: "records" },
      [["trip"]],
    ]);
    useManagementStore.setState(management, true);
  });

  test("mailbox and reference rows", () => {
    const shared = buildMailbox({ displayName: "Front desk", address: "desk@acme.example", kind: "SHARED" });
    const personal = buildMailbox({ displayName: "", address: "anna@acme.example", kind: "PERSONAL" });
    const references = Array.from({ length: 13 }, (_, i) =>
      buildReference({ title: `Trip ${i}`, externalIds: [{ id: `e${i}a`, label: "Booking", value: `BK-${i}` }, { id: `e${i}b`, label: "PO", value: `PO-${i}` }] }),
    );
    const rows = paletteRows(sources({ mailboxes: [shared, personal], references }));
    const pick = (id: string) => rows.find((row) => row.id === id);
    expect(pick(`mailbox:${shared.id}`)).toMatchObject({ label: "Front desk", hint: "desk@acme.example", icon: "users", group: "Mailboxes" });
    expect(pick(`mailbox:${personal.id}`)).toMatchObject({ label: "anna@acme.example", icon: "mail" });
    expect(pick(`reference:${references[3]?.id}`)).toMatchObject({ label: "Trip 3", hint: "BK-3 · PO-3", group: "References" });
    expect(pick(`reference:${references[12]?.id}`)).toBeUndefined();
  });

  test.each([
    ["a mailbox's address", "DESK@", ["mailbox"]],
    ["a reference's external id", "po-11", ["reference"]],
    ["an external id beyond the first 12 references", "po-12", []],
    ["a label in any letter case", "go to inbox", ["inbox"]],
    ["nothing", "zzz", []],
  ])("the query finds %s", (_case, query, expected) => {
    const references = Array.from({ length: 13 }, (_, i) => buildReference({ externalIds: [{ id: `e${i}`, label: "PO", value: `PO-${i}` }] }));
    const rows = paletteRows(sources({ mailboxes: [buildMailbox({ displayName: "Front desk", address: "desk@acme.example" })], references }));
    expect(ids(filterPaletteRows(rows, query)).map((id) => id.split(":")[0])).toEqual(expected);
  });
});

describe("CommandPalette", () => {
  const navigation = useNavigationStore.getState();
  const mail = useMailStore.getState();
  const calls: string[] = [];

  beforeEach(() => {
    calls.length = 0;
    useSessionStore.setState({ bootstrap: buildSessionBootstrap({ activeWorkspace: buildActiveWorkspace({ role: "OWNER", modules: [] }) }) });
    useManagementStore.setState({ workspace: "mail" });
    useWorkStore.setState({ references: [] });
    useNavigationStore.setState({
      paletteOpen: true,
      openPalette: (open) => calls.push(`palette ${open}`),
      setView: (view) => calls.push(`view ${view}`),
    });
    useMailStore.setState({
      mailboxes: [],
      openCompose: () => calls.push("compose"),
      selectAllInboxes: async () => void calls.push("inbox"),
    });
  });

  afterEach(() => {
    cleanup();
    useNavigationStore.setState(navigation, true);
    useMailStore.setState(mail, true);
    localStorage.clear();
  });

  const field = () => screen.getByPlaceholderText("Type a command, mailbox or reference…");
  const activeLabel = () => document.querySelector(".palette-row.is-active .palette-label")?.textContent;
  const key = (name: string) => {
    const event = new KeyboardEvent("keydown", { key: name, bubbles: true, cancelable: true });
    act(() => void field().dispatchEvent(event));
    return event;
  };

  test("opens focused on an empty query; arrows move within the rows and Enter closes, then runs", () => {
    render(<CommandPalette />);
    expect([document.activeElement, activeLabel()]).toEqual([field(), "New message"]);
    expect(key("ArrowUp").defaultPrevented).toBe(true);
    expect(activeLabel()).toBe("New message");
    key("ArrowDown");
    expect(activeLabel()).toBe("Go to Inbox");
    expect(key("Enter").defaultPrevented).toBe(true);
    expect(calls).toEqual(["palette false", "inbox"]);
  });

  test("typing filters, puts the active row back to the first, and stops the arrows at the last row", () => {
    render(<CommandPalette />);
    key("ArrowDown");
    fireEvent.change(field(), { target: { value: "go to" } });
    expect(activeLabel()).toBe("Go to Inbox");
    for (let i = 0; i < 10; i++) key("ArrowDown");
    expect(activeLabel()).toBe("Go to Contacts");
  });

  test("a query that matches nothing says so, and Enter does nothing", () => {
    render(<CommandPalette />);
    fireEvent.change(field(), { target: { value: "zzz" } });
    key("ArrowDown");
    key("Enter");
    expect([document.querySelector(".palette-empty")?.textContent, calls]).toEqual(["Nothing matches that.", []]);
  });

  test("pointing makes a row active and a click runs it", () => {
    render(<CommandPalette />);
    const row = screen.getByText("Go to Calendar").closest("button") as HTMLElement;
    fireEvent.mouseEnter(row);
    expect(activeLabel()).toBe("Go to Calendar");
    fireEvent.click(row);
    expect(calls).toEqual(["palette false", "view calendar"]);
  });

  test("Escape and a mouse-down on the backdrop close it; a mouse-down inside does not", () => {
    render(<CommandPalette />);
    fireEvent.mouseDown(screen.getByRole("dialog"));
    expect(calls).toEqual([]);
    fireEvent.mouseDown(document.querySelector(".modal-backdrop") as HTMLElement);
    key("Escape");
    expect(calls).toEqual(["palette false", "palette false"]);
  });

  test.each([
    ["outlook", ["Ctrl + R Reply", "Backspace Archive", "Arrowdown Next message", "Ctrl + Shift + K New TODO from this message"]],
    ["pelu", ["R Reply", "E Archive", "J Next message", "T New TODO from this message"]],
  ])("the footer shows the keys of the %s preset", (preset, texts) => {
    vi.spyOn(navigator, "platform", "get").mockReturnValue("Win32");
    localStorage.setItem("pelu.shortcut_preset", preset);
    render(<CommandPalette />);
    expect([...document.querySelectorAll(".palette-foot > *")].map((node) => node.textContent)).toEqual(texts);
    vi.restoreAllMocks();
  });
});

describe("bindEscape", () => {
  afterEach(cleanup);

  test("Escape runs every active binding and reaches neither the focused field nor the shortcut binding", () => {
    const order: string[] = [];
    const first = () => order.push("first");
    const second = () => order.push("second");
    const fieldKeys = vi.fn();
    render(<input aria-label="Subject" onKeyDown={fieldKeys} />);
    const compose: Command = { ...keyed("compose"), enabled: always, run: () => order.push("compose") };
    renderHook(() => bindShortcuts([compose]));
    renderHook(() => bindEscape(first));
    renderHook(() => bindEscape(second));
    const input = screen.getByRole("textbox");
    input.focus();
    const windowKeys = vi.fn();
    window.addEventListener("keydown", windowKeys);
    input.dispatchEvent(new KeyboardEvent("keydown", { key: "Escape", bubbles: true, cancelable: true }));
    window.removeEventListener("keydown", windowKeys);
    expect([order, fieldKeys.mock.calls.length, windowKeys.mock.calls.length]).toEqual([["first", "second"], 0, 0]);
  });

  test("a disabled binding lets Escape through", () => {
    const handler = vi.fn();
    renderHook(() => bindEscape(handler, false));
    const windowKeys = vi.fn();
    window.addEventListener("keydown", windowKeys);
    document.body.dispatchEvent(new KeyboardEvent("keydown", { key: "Escape", bubbles: true }));
    window.removeEventListener("keydown", windowKeys);
    expect([handler.mock.calls.length, windowKeys.mock.calls.length]).toEqual([0, 1]);
  });
});
