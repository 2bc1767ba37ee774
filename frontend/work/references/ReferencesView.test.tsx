import { act, cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, test, vi } from "vitest";
import { useMailStore, useWorkStore } from "../../core/stores/index.js";
import { settle, until } from "../../core/stores/testing/standinStores.js";
import { termLabel } from "../../core/terminology/index.js";
import { ReferencesView } from "./ReferencesView.js";
import { answered, screenRig } from "../../core/stores/testing/screenRig.js";

// The window's stores read the stored view settings when they are made.
beforeEach(() => localStorage.clear());
// Without layout a card takes a line of its own: a tall window keeps the whole demo list within reach of the view.
beforeEach(() => {
  vi.spyOn(window, "innerHeight", "get").mockReturnValue(4_000);
});
const rig = screenRig();
beforeEach(async () => {
  await act(() => useMailStore.getState().loadMailboxes());
  rig.calls.length = 0;
});
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

const world = () => rig.harness.standin.state.world;
const cards = () => [...document.querySelectorAll<HTMLElement>(".reference-card:not(.is-new), .reference-row")];
const titles = () => cards().map((card) => card.querySelector("strong")?.textContent ?? "");
const button = (name: string | RegExp, scope: HTMLElement = document.body) => within(scope).getByRole("button", { name }) as HTMLButtonElement;
/** The store's loads, without the tiles' reads of the default and archived lists. */
const referenceQueries = () =>
  rig
    .callsOf("references")
    .map(([query]) => query)
    .filter((query) => query !== undefined && JSON.stringify(query) !== '{"state":"ARCHIVED"}');

async function shown() {
  const view = render(<ReferencesView />);
  await until(() => cards().length > 0, "the references");
  return view;
}

describe("list", () => {
  test("the stored layout decides cards or rows, and every change is written back", async () => {
    localStorage.setItem("pelu.references.view", "list");
    await shown();
    expect(document.querySelector(".reference-rows")).toBeTruthy();
    expect(document.querySelector(".reference-grid")).toBeNull();
    fireEvent.click(button("Cards"));
    expect(document.querySelector(".reference-grid .reference-card.is-new")?.textContent).toMatch(/^New \S/);
    expect(localStorage.getItem("pelu.references.view")).toBe("grid");
  });

  test("the tab, the waiting switch and every keystroke of the filter load; sorting does not", async () => {
    await shown();
    expect(referenceQueries()).toContainEqual({});
    rig.calls.length = 0;

    fireEvent.click(screen.getByRole("tab", { name: "Closed" }));
    await until(() => titles().length === 1, "the closed reference");
    fireEvent.click(screen.getByRole("checkbox", { name: "Waiting only" }));
    const box = screen.getByPlaceholderText("Filter by name, code, booking…");
    fireEvent.change(box, { target: { value: "n" } });
    fireEvent.change(box, { target: { value: "no" } });
    fireEvent.change(screen.getByRole("combobox"), { target: { value: "title" } });
    await settle();
    expect(referenceQueries()).toEqual([
      { state: "CLOSED", waiting: "false", search: "" },
      { state: "CLOSED", waiting: "true", search: "" },
      { state: "CLOSED", waiting: "true", search: "n" },
      { state: "CLOSED", waiting: "true", search: "no" },
    ]);
    fireEvent.click(button("Clear filter"));
    expect((box as HTMLInputElement).value).toBe("");
  });

  test("rows show the code before the title and two code chips; cards three and a count of the rest", async () => {
    const [first] = world().references;
    if (!first) throw new Error("no reference");
    first.externalIds = ["A1", "B2", "C3", "D4", "E5"].map((value) => ({ id: crypto.randomUUID(), label: "po", value }));
    await shown();
    const card = cards().find((c) => c.textContent?.includes(first.title)) as HTMLElement;
    expect([...card.querySelectorAll(".chip-code")].map((chip) => chip.textContent)).toEqual(["po: A1", "po: B2", "po: C3"]);
    expect(card.querySelector(".reference-ids .chip-muted")?.textContent).toBe("+2");
    fireEvent.click(button("Rows"));
    const row = cards().find((c) => c.textContent?.includes(first.title)) as HTMLElement;
    expect(row.querySelectorAll(".chip-code")).toHaveLength(2);
    expect(row.querySelector(".ref-code")?.textContent).toBe(first.code);
  });

  test("tiles count the default and archived lists, light up by choice, and picking one sets both", async () => {
    await shown();
    await until(() => document.querySelector(".ref-stats") !== null, "the tiles");
    const value = (label: string) => button(new RegExp(label)).querySelector(".ref-stat-value")?.textContent;
    // Twelve references, one of them merged away.
    // The workspace's own term names the total.
    expect(value(`Total ${termLabel("reference", { plural: true }).toLowerCase()}`)).toBe("11");
    expect(value("Proposed")).toBe("1");
    fireEvent.click(screen.getByRole("tab", { name: "Proposed" }));
    fireEvent.click(screen.getByRole("checkbox", { name: "Waiting only" }));
    const lit = () => [...document.querySelectorAll(".ref-stat.is-active .ref-stat-label")].map((l) => l.textContent);
    expect(lit()).toEqual(["Proposed", "Waiting"]);
    fireEvent.click(button(/^Waiting/));
    expect(screen.getByRole("tab", { name: "All" }).className).toContain("is-active");
    expect(lit()).toEqual(["Waiting"]);
  });

  test("the first tab lists every reference not archived, and each tile counts what picking it lists", async () => {
    const references = world().references;
    references.slice(0, 3).forEach((reference, index) => (reference.state = (["CLOSED", "PROPOSED", "ARCHIVED"] as const)[index] ?? "ACTIVE"));
    await shown();
    await until(() => document.querySelector(".ref-stats") !== null, "the tiles");
    expect(screen.getByRole("tab", { name: "All" }).getAttribute("aria-selected")).toBe("true");
    await until(() => titles().length === 10, "the ten not archived");
    await answered(rig, "the ten not archived");
    for (const tile of ["Working", "Proposed", "Waiting", "Closed", "Archived"]) {
      const picked = button(new RegExp(`^${tile}`));
      const count = Number(picked.querySelector(".ref-stat-value")?.textContent);
      fireEvent.click(picked);
      await until(() => titles().length === count, `the ${count} references of ${tile}`);
      await answered(rig, `the ${count} references of ${tile}`);
    }
  });

  test("a move from the menu writes the state and reloads with the screen's query", async () => {
    await shown();
    fireEvent.click(screen.getByRole("tab", { name: "Proposed" }));
    await until(() => titles().length === 1, "the proposed reference");
    const card = cards()[0] as HTMLElement;
    fireEvent.contextMenu(card, { clientX: 40, clientY: 50 });
    const menu = screen.getByRole("menu");
    expect(within(menu).getAllByRole("menuitem").map((item) => item.textContent)).toEqual(["Open", "This is real work", "Archive"]);
    rig.calls.length = 0;
    fireEvent.click(within(menu).getByRole("menuitem", { name: "This is real work" }));
    await until(() => titles().length === 0, "the list without it");
    expect(rig.callsOf("updateReference")[0]?.[1]).toEqual({ state: "ACTIVE" });
    expect(referenceQueries()).toContainEqual({ state: "PROPOSED", waiting: "false", search: "" });
    expect(screen.getByText("No references yet")).toBeTruthy();
  });

  test("a failed first load shows the error card, and Try again loads the plain list", async () => {
    rig.harness.standin.controls.addFault({ op: "references", kind: "status", status: 500, envelope: { code: "INTERNAL", message: "Down for a moment" }, times: 3 });
    render(<ReferencesView />);
    await until(() => screen.queryByText("Could not load references") !== null, "the error card");
    expect(screen.getByText("Down for a moment")).toBeTruthy();
    fireEvent.click(button("Try again"));
    await until(() => cards().length === 11, "the list");
  });
});

describe("opening", () => {
  test("opening A then B shows B, and the back link returns to the list as it was", async () => {
    await shown();
    fireEvent.click(screen.getByRole("tab", { name: "Active" }));
    await until(() => referenceQueries().length === 2, "the active load");
    await settle();
    const active = titles();
    const [a, b] = world().references;
    if (!a || !b) throw new Error("no references");
    rig.calls.length = 0;
    await act(async () => {
      void useWorkStore.getState().openReference(a.id);
      await useWorkStore.getState().openReference(b.id);
      await settle();
    });
    expect(screen.getByRole("heading", { level: 1 }).textContent).toContain(b.title);
    // Only B's page reads; its memory refresh may have it read again.
    expect([...new Set(rig.callsOf("referenceActivity").map(([id]) => id))]).toEqual([b.id]);

    // The back link names the list in the workspace's term: the seeded freight workspace calls them shipments.
    fireEvent.click(button("All shipments"));
    expect(screen.getByRole("tab", { name: "Active" }).className).toContain("is-active");
    expect(titles()).toEqual(active);
    expect(referenceQueries()).toEqual([]);
  });

  test("a card opens its reference", async () => {
    await shown();
    const title = titles()[0] ?? "";
    fireEvent.click(button(`Open ${title}`));
    await until(() => document.querySelector(".refs-detail") !== null, "the detail");
    expect(useWorkStore.getState().activeReference?.title).toBe(title);
  });
});

describe("new reference", () => {
  test("a blank title keeps Create off; a created reference opens with its number as a code", async () => {
    await shown();
    fireEvent.click(button(/^New /, document.querySelector(".work-head") as HTMLElement));
    const dialog = screen.getByRole("dialog");
    const create = button("Create", dialog);
    fireEvent.change(within(dialog).getByPlaceholderText("What this piece of work is"), { target: { value: "   " } });
    expect(create.disabled).toBe(true);
    fireEvent.change(within(dialog).getByPlaceholderText("What this piece of work is"), { target: { value: "  Kiel reefer  " } });
    fireEvent.change(within(dialog).getByPlaceholderText("Your own reference number"), { target: { value: " KR-77 " } });
    fireEvent.click(create);
    await until(() => document.querySelector(".refs-detail") !== null, "the new detail");
    const [request] = rig.callsOf("createReference")[0] ?? [];
    expect(request).toEqual({
      title: "Kiel reefer",
      primaryMailboxId: useMailStore.getState().mailboxes[0]?.id,
      externalIds: [{ label: "ref", value: "KR-77" }],
      emailIds: [],
    });
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(document.querySelector(".chip-code")?.textContent).toBe("ref: KR-77");
  });

  test("a number of spaces sends no code; a refusal keeps the dialog open with the message", async () => {
    await shown();
    fireEvent.click(button(/^New /, document.querySelector(".work-head") as HTMLElement));
    const dialog = screen.getByRole("dialog");
    rig.harness.standin.controls.addFault({ op: "createReference", kind: "status", status: 409, envelope: { code: "TAKEN", message: "Already there" }, times: 1 });
    fireEvent.change(within(dialog).getByPlaceholderText("What this piece of work is"), { target: { value: "Kiel" } });
    fireEvent.change(within(dialog).getByPlaceholderText("Your own reference number"), { target: { value: "   " } });
    fireEvent.click(button("Create", dialog));
    await until(() => dialog.querySelector(".banner-warn") !== null, "the banner");
    expect(dialog.querySelector(".banner-warn")?.textContent).toBe("Already there");
    expect(rig.callsOf("createReference")[0]?.[0]).toMatchObject({ externalIds: [] });
    fireEvent.mouseDown(document.querySelector(".modal-backdrop") as HTMLElement);
    expect(screen.queryByRole("dialog")).toBeNull();
  });
});
