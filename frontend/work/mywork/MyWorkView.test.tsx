import { act, cleanup, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, test, vi } from "vitest";
import { buildAskResponse } from "../../core/contract/fixtures/index.js";
import { useNavigationStore, useWorkStore } from "../../core/stores/index.js";
import { settle, startStoreRig, type StoreRig } from "../../core/stores/testing/standinStores.js";
import { collectingUnhandled } from "../../core/stores/testing/unhandled.js";
import { installStandinWindow } from "../../core/stores/testing/windowStores.js";
import { usePaneStore } from "../../shell/panes/index.js";
import { workWorld } from "../todos/testing/workWorld.js";
import { MyWorkView } from "./MyWorkView.js";

vi.mock("../../core/api/index.js", async (original) =>
  (await import("../../core/stores/testing/windowApi.js")).windowApiModule(original),
);

let rig: StoreRig;
let world: ReturnType<typeof workWorld>;
beforeAll(async () => {
  rig = await startStoreRig();
  world = workWorld(rig);
  // The module the view loads on first use, ready before the first test draws it.
  await import("../todos/index.js");
});
afterAll(() => rig.close());
beforeEach(async () => {
  await installStandinWindow(rig);
});
afterEach(async () => {
  await eventually(() => rig.unanswered() === 0);
  cleanup();
  vi.restoreAllMocks();
});

/** Waits for what the view shows after local state changes, letting React draw meanwhile. */
const eventually = (check: () => boolean) => waitFor(() => expect(check()).toBe(true), { timeout: 4_000 });

async function mount() {
  render(<MyWorkView />);
  // The to-do list loads on first use.
  await eventually(() => document.querySelector(".lane-row") !== null);
  // The view and its to-do list each load the work and the queue once; the completed list is the list's own.
  const loads = { myWork: 2, suggestions: 2, references: 1, todos: 1 };
  await eventually(() => Object.entries(loads).every(([name, count]) => rig.callsOf(name).length === count) && rig.unanswered() === 0);
}

const input = () => screen.getByPlaceholderText("Add a task and press Enter…") as HTMLInputElement;
const question = () => screen.getByPlaceholderText("Ask about a job, a supplier or a date…") as HTMLTextAreaElement;
const faults = () => rig.harness.standin.controls;

describe("quick add", () => {
  test("a one-character text offers no Add and Enter does nothing; a longer one adds the trimmed title and empties the field", async () => {
    world.setTodos([]);
    await mount();
    fireEvent.change(input(), { target: { value: " a " } });
    expect(screen.queryByRole("button", { name: "Add" })).toBeNull();
    fireEvent.submit(input());
    expect(rig.callsOf("createTodo")).toEqual([]);

    fireEvent.change(input(), { target: { value: "  Book the crane  " } });
    fireEvent.submit(input());
    expect((screen.getByRole("button", { name: "…" }) as HTMLButtonElement).disabled).toBe(true);
    await eventually(() => input().value === "");
    expect(rig.callsOf("createTodo")).toEqual([
      [{ title: "Book the crane", detail: null, referenceId: null, mailboxId: null, sourceEmailId: null, assigneeMembershipId: null, dueAt: null }],
    ]);
    await eventually(() => screen.queryByText("Book the crane") !== null);
  });

  test("a refused add keeps the text and is left to the failure notice", async () => {
    await mount();
    faults().addFault({ op: "createTodo", kind: "status", status: 422, envelope: { code: "INVALID", message: "Title too long" } });
    await collectingUnhandled(async (failures) => {
      fireEvent.change(input(), { target: { value: "Book the crane" } });
      fireEvent.submit(input());
      await eventually(() => failures.length === 1);
      expect(failures[0]).toMatchObject({ name: "ApiError", message: "Title too long" });
    });
    expect(input().value).toBe("Book the crane");
    expect((screen.getByRole("button", { name: "Add" }) as HTMLButtonElement).disabled).toBe(false);
  });
});

test("a failed load shows the notice bar; Try again loads the work and references again and clears it", async () => {
  // A successful load of either list clears the error, so both fail while the view opens.
  const resting = { kind: "status", status: 503, envelope: { code: "UNAVAILABLE", message: "Work is resting" } } as const;
  faults().addFault({ op: "myWork", ...resting, times: 2 });
  faults().addFault({ op: "references", ...resting, times: 1 });
  await mount();
  const bar = document.querySelector(".notice-bar") as HTMLElement;
  expect(bar.textContent).toContain("Work is resting");
  rig.calls.length = 0;
  fireEvent.click(within(bar).getByRole("button", { name: "Try again" }));
  await eventually(() => document.querySelector(".notice-bar") === null);
  expect(rig.calls.map((call) => call.name).sort()).toEqual(["myWork", "references"]);
});

test("an active-work card opens its reference in the references view", async () => {
  await mount();
  const cards = [...document.querySelectorAll(".ref-strip-card")];
  const active = useWorkStore.getState().references.filter((r) => r.state === "ACTIVE");
  expect(cards.length).toBe(Math.min(8, active.length));
  const first = active.sort((a, b) => b.lastActivityAt.localeCompare(a.lastActivityAt))[0];
  fireEvent.click(cards[0] as HTMLElement);
  expect(useNavigationStore.getState().view).toBe("references");
  await eventually(() => useWorkStore.getState().activeReference?.id === first?.id);
});

describe("asking the assistant", () => {
  test("Enter asks the trimmed question as a new conversation; the answer replaces the prompts for good", async () => {
    await mount();
    fireEvent.change(question(), { target: { value: "  What did the carrier say?  " } });
    fireEvent.keyDown(question(), { key: "Enter", shiftKey: true });
    expect(rig.callsOf("ask")).toEqual([]);
    fireEvent.keyDown(question(), { key: "Enter" });
    expect(screen.getByRole("button", { name: "Looking…" })).toBeTruthy();
    await eventually(() => document.querySelector(".rail-answer") !== null);
    expect(rig.callsOf("ask")).toEqual([
      [{ question: "What did the carrier say?", scope: "WORKSPACE", referenceId: null, contactId: null, conversationId: null, approvedCredits: null }],
    ]);
    expect(question().value).toBe("  What did the carrier say?  ");
    expect(document.querySelector(".rail-prompts")).toBeNull();

    faults().addFault({ op: "ask", kind: "status", status: 500, envelope: { code: "INTERNAL", message: "Model asleep" } });
    fireEvent.click(screen.getByRole("button", { name: "Ask" }));
    await eventually(() => document.querySelector(".auth-error") !== null);
    expect(document.querySelector(".rail-answer")).toBeNull();
    expect(document.querySelector(".rail-prompts")).toBeNull();
  });

  test("a prompt replaces the text in the box and asks it", async () => {
    await mount();
    fireEvent.change(question(), { target: { value: "Something else" } });
    fireEvent.click(screen.getByRole("button", { name: "What is due today?" }));
    expect(question().value).toBe("What is due today?");
    await eventually(() => rig.callsOf("ask").length === 1 && rig.unanswered() === 0);
    expect(rig.callsOf("ask")[0]?.[0]).toMatchObject({ question: "What is due today?" });
  });

  test("a used-up allowance shows the server's message in the rail", async () => {
    await mount();
    faults().addFault({ op: "ask", kind: "status", status: 402, envelope: { code: "AI_ALLOWANCE_EXHAUSTED", message: "Your AI allowance for this period is used up" } });
    fireEvent.change(question(), { target: { value: "Anything?" } });
    fireEvent.click(screen.getByRole("button", { name: "Ask" }));
    await eventually(() => document.querySelector(".auth-error") !== null);
    expect(document.querySelector(".auth-error")?.textContent).toBe("Your AI allowance for this period is used up");
    expect((screen.getByRole("button", { name: "Ask" }) as HTMLButtonElement).disabled).toBe(false);
  });

  const citations = Array.from({ length: 6 }, (_, i) => ({ kind: i === 1 ? ("file" as const) : ("email" as const), id: crypto.randomUUID(), label: `Source ${i}`, date: null, excerpt: null }));
  test.each([
    { answered: true, cited: ["Source 0", "Source 1", "Source 2", "Source 3"], muted: false },
    { answered: false, cited: [], muted: true },
  ])("an answer with answered $answered", async ({ answered, cited, muted }) => {
    vi.spyOn(rig.context.api, "ask").mockResolvedValueOnce(buildAskResponse({ answered, answer: "Here it is", citations }));
    await mount();
    fireEvent.change(question(), { target: { value: "Where?" } });
    fireEvent.click(screen.getByRole("button", { name: "Ask" }));
    await eventually(() => document.querySelector(".rail-answer") !== null);
    expect([...document.querySelectorAll(".rail-cites li")].map((li) => li.textContent)).toEqual(cited);
    expect(screen.getByText("Here it is").classList.contains("muted")).toBe(muted);
  });
});

describe("the waiting suggestions", () => {
  test("the first six show with the whole count; deciding one sends the time since the rail drew it and it leaves at once", async () => {
    const made = world.setSuggestions(Array.from({ length: 7 }, (_, i) => ({ kind: "TODO", payload: { title: `Proposal ${i}` } })));
    await mount();
    const items = () => [...document.querySelectorAll(".rail-item .rail-text")].map((item) => item.textContent);
    const queue = useWorkStore.getState().suggestions;
    expect(items()).toEqual(queue.slice(0, 6).map((s) => s.payload.title));
    expect(screen.getByRole("button", { name: "Review all 7" })).toBeTruthy();
    await act(() => settle(60));

    const [first, second] = queue;
    fireEvent.click(within(screen.getByText(String(first?.payload.title)).closest(".rail-item") as HTMLElement).getByRole("button", { name: "Accept" }));
    expect(items()).not.toContain(first?.payload.title);
    fireEvent.click(within(screen.getByText(String(second?.payload.title)).closest(".rail-item") as HTMLElement).getByRole("button", { name: "Not this" }));
    await eventually(() => rig.callsOf("decideSuggestion").length === 2 && rig.unanswered() === 0);
    const decisions = rig.callsOf("decideSuggestion") as [string, string, { latencyMs: number; reason: string | null }][];
    expect(decisions.map(([id, decision, body]) => [id, decision, body.reason])).toEqual([
      [first?.id, "ACCEPT", null],
      [second?.id, "REJECT", "not_relevant"],
    ]);
    expect(Math.min(...decisions.map(([, , body]) => body.latencyMs))).toBeGreaterThanOrEqual(50);
    expect(made.filter((s) => s.state !== "PROPOSED").length).toBe(2);

    fireEvent.click(screen.getByRole("button", { name: /^Review all/ }));
    expect(useNavigationStore.getState().view).toBe("suggestions");
  });

  test("with none waiting the rail says it stays quiet", async () => {
    world.setSuggestions([]);
    await mount();
    expect(screen.getByText("Zarim stays quiet when it is not confident. Proposals appear here when it finds work in your mail.")).toBeTruthy();
  });
});

test("the rail's width comes from the pane store and follows the resizer", async () => {
  await mount();
  const root = document.querySelector(".mywork") as HTMLElement;
  const width = usePaneStore.getState().widths.workRail;
  expect(root.style.getPropertyValue("--pane-work-rail")).toBe(`${width}px`);
  act(() => {
    fireEvent.keyDown(screen.getByRole("separator", { name: "Assistant panel width" }), { key: "ArrowLeft" });
  });
  expect(usePaneStore.getState().widths.workRail).toBe(width + 12);
  expect(root.style.getPropertyValue("--pane-work-rail")).toBe(`${width + 12}px`);
  act(() => usePaneStore.getState().reset("workRail"));
});
