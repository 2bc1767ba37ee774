import { act, cleanup, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { afterEach, describe, expect, test } from "vitest";
import { useSessionStore } from "../../core/session/index.js";
import { useMailStore, useNavigationStore, useWorkStore } from "../../core/stores/index.js";
import { suggestionSummary } from "../suggestions/suggestionText.js";
import { termLabel } from "../../core/terminology/index.js";
import { workWorld } from "../todos/testing/workWorld.js";
import { HomeView } from "./HomeView.js";
import { answered, screenRig } from "../../core/stores/testing/screenRig.js";

const day = 86_400_000;
const fromNow = (ms: number) => new Date(Date.now() + ms).toISOString();

const rig = screenRig();
const world = workWorld(rig);
afterEach(async () => {
  await answered(rig);
  cleanup();
});

const eventually = (check: () => boolean) => waitFor(() => expect(check()).toBe(true));

async function mount() {
  render(<HomeView />);
  await eventually(() => ["myWork", "references", "suggestions"].every((name) => rig.callsOf(name).length === 1));
  await answered(rig);
}

const card = (title: string) => screen.getByRole("heading", { name: title }).closest(".home-card") as HTMLElement;
const links = () => within(screen.getByRole("navigation", { name: "Elsewhere in Zarim" }));
const stat = (label: string) => screen.getByText(label, { selector: ".stat-label" }).closest(".stat-card") as HTMLElement;
const view = () => useNavigationStore.getState().view;
/** The demo workspace names its references itself. */
const references = () => termLabel("reference", { plural: true });

describe("what the day holds", () => {
  test("the head, the badges, the tiles and the waiting list follow the work store", async () => {
    world.setTodos([
      { title: "Send cut-off times", dueAt: fromNow(-2 * day) },
      { title: "Chase the VGM", dueAt: fromNow(-day) },
      { title: "Confirm free time", dueAt: fromNow(60_000) },
      { title: "Invoice from the supplier", status: "WAITING", waitingOn: "SUPPLIER", followUpAt: fromNow(2 * day + 3_600_000) },
      { title: "Parked", status: "WAITING" },
    ]);
    await mount();
    const suggestions = useWorkStore.getState().suggestions.length;
    expect(screen.getByRole("heading", { level: 1 }).textContent).toMatch(/^Good (morning|afternoon|evening), Mira$/);
    expect(screen.getByText("2 things needed attention before today.")).toBeTruthy();
    expect(links().getByRole("button", { name: "My work 3" })).toBeTruthy();
    expect(links().getByRole("button", { name: `Review ${suggestions}` })).toBeTruthy();
    expect([stat("Due today"), stat("Overdue"), stat(references())].map((tile) => tile.querySelector(".stat-value")?.textContent)).toEqual([
      "1",
      "2",
      String(useWorkStore.getState().references.length),
    ]);
    expect([...card("Waiting on someone else").querySelectorAll("li")].map((li) => li.textContent)).toEqual([
      "Invoice from the supplierwaiting on supplier · chase in 2 days",
      "Parkedwaiting on ",
    ]);
    const firstDecision = card("Waiting for your decision").querySelectorAll("li");
    expect(firstDecision.length).toBe(Math.min(5, suggestions));
    // Each says what it proposes in Review's words, the reference a message belongs to too.
    const shown = useWorkStore.getState().suggestions.slice(0, 5);
    expect([...firstDecision].map((li) => li.querySelector(".muted")?.textContent ?? "")).toEqual(shown.map((s) => suggestionSummary(s)));
  });

  test("with nothing to show each card says why, and My work carries no badge", async () => {
    world.setTodos([]);
    world.setSuggestions([]);
    rig.harness.standin.state.world.references = [];
    rig.cache.invalidate("references");
    await mount();
    expect(screen.getByText("Nothing is overdue. That is worth noticing.")).toBeTruthy();
    expect(links().getByRole("button", { name: "My work" }).querySelector(".home-link-badge")).toBeNull();
    expect(within(card("Waiting on someone else")).getByText(/^Nothing is parked/)).toBeTruthy();
    expect(within(card("Waiting for your decision")).getByText(/^Zarim has nothing to propose/)).toBeTruthy();
    expect(within(card("Recent work")).getByText(/^Connect a mailbox and Zarim proposes/)).toBeTruthy();
  });
});

describe("the ways elsewhere", () => {
  test.each([
    ["My work", "work"],
    ["Calendar", "calendar"],
    [references, "references"],
    ["Documents", "documents"],
    ["Money", "payments"],
    ["Team", "team"],
  ])("the link %s opens view %s", async (label, target) => {
    await mount();
    const name = typeof label === "string" ? label : label();
    fireEvent.click(links().getByRole("button", { name: new RegExp(`^${name}`) }));
    expect(view()).toBe(target);
  });

  test("a recent reference opens in the references view and a decision opens the queue", async () => {
    await mount();
    const [first] = useWorkStore.getState().references;
    fireEvent.click(within(card("Recent work")).getByRole("button", { name: first?.title }));
    expect(view()).toBe("references");
    await eventually(() => useWorkStore.getState().activeReference?.id === first?.id);
    fireEvent.click(within(card("Waiting for your decision")).getAllByRole("button")[1] as HTMLElement);
    expect(view()).toBe("suggestions");
  });

  test("a workspace that renames references uses its plural term", async () => {
    const bootstrap = useSessionStore.getState().bootstrap;
    const workspace = bootstrap?.activeWorkspace;
    if (!bootstrap || !workspace) throw new Error("no workspace");
    useSessionStore.setState({
      bootstrap: { ...bootstrap, activeWorkspace: { ...workspace, terminology: [{ entityKey: "reference", singular: "Booking", plural: "Bookings" }] } },
    });
    await mount();
    expect(links().getByRole("button", { name: "Bookings" })).toBeTruthy();
    expect(stat("Bookings")).toBeTruthy();
  });
});

test("until the work has answered, the tiles wait and the cards show skeletons, not their empty texts", async () => {
  for (const op of ["myWork", "references", "suggestions"]) rig.harness.standin.controls.addFault({ op, kind: "delay", ms: 300 });
  world.setTodos([]);
  world.setSuggestions([]);
  rig.harness.standin.state.world.references = [];
  rig.cache.invalidate("references");
  render(<HomeView />);
  const values = () => [stat("Due today"), stat("Overdue"), stat(references())].map((tile) => tile.querySelector(".stat-value")?.textContent);
  expect(values()).toEqual(["…", "…", "…"]);
  expect(document.querySelectorAll(".home-card .skeleton-row").length).toBeGreaterThan(0);
  expect(screen.queryByText(/^Nothing is parked|^Zarim has nothing to propose|^Connect a mailbox and Zarim proposes/)).toBeNull();
  await eventually(() => document.querySelector(".home-card .skeleton-row") === null);
  await answered(rig);
  expect(values()).toEqual(["0", "0", "0"]);
  expect(within(card("Recent work")).getByText(/^Connect a mailbox and Zarim proposes/)).toBeTruthy();
});

test("the first-mailbox banner waits for the mailbox list and shows only for an empty one", async () => {
  await mount();
  const banner = () => document.querySelector(".home-banner");
  expect([useMailStore.getState().mailboxesLoaded, banner(), stat("Mailboxes").querySelector(".stat-value")?.textContent]).toEqual([false, null, "…"]);

  act(() => useMailStore.setState({ mailboxesLoaded: true, mailboxes: [] }));
  fireEvent.click(within(banner() as HTMLElement).getByRole("button", { name: "Connect mailbox" }));
  expect(useMailStore.getState().connectDialogOpen).toBe(true);

  await act(() => useMailStore.getState().loadMailboxes());
  expect(banner()).toBeNull();
  const count = useMailStore.getState().mailboxes.length;
  expect(stat("Mailboxes").querySelector(".stat-value")?.textContent).toBe(String(count));
  fireEvent.click(stat("Mailboxes"));
  expect(view()).toBe("mail");
});
