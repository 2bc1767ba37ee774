import { act, cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, test, vi } from "vitest";
import type { FaultKind } from "../../../standin/src/faults/faults.js";
import { useMailStore } from "../../core/stores/index.js";
import { demoIds, fakeClock, settle, until, type StoreRig } from "../../core/stores/testing/standinStores.js";
import { collectingUnhandled } from "../../core/stores/testing/unhandled.js";
import { quietMailShell } from "../../core/stores/testing/windowStores.js";
import type { PanelMessage } from "../../core/windows/index.js";
import { SuggestionsScreen } from "./SuggestionsScreen.js";
import { answered, screenRig } from "../../core/stores/testing/screenRig.js";

type SuggestionRecord = StoreRig["harness"]["standin"]["state"]["world"]["suggestions"][number];

const posted: PanelMessage[] = [];
const rig = screenRig({ shell: quietMailShell, post: (message) => posted.push(message) });
afterEach(() => {
  cleanup();
  vi.useRealTimers();
  vi.restoreAllMocks();
});

const world = () => rig.harness.standin.state.world;
const fault = (op: string, kind: FaultKind) => rig.harness.standin.controls.addFault({ ...kind, op, times: 1 });

let made = 0;
/** A proposal record of the stand-in; newer ones come first in the queue. */
function proposal(change: Partial<SuggestionRecord> = {}): SuggestionRecord {
  made += 1;
  return {
    id: crypto.randomUUID(), organizationId: demoIds.organization, kind: "TODO", state: "PROPOSED", payload: { title: `Proposal ${made}` },
    confidence: 0.9, evidence: [], sourceEmailId: null, mailboxId: demoIds.mailboxes.ops, referenceId: null, todoId: null,
    snoozeUntil: null, createdAt: new Date(Date.UTC(2030, 0, 1) - made * 60_000).toISOString(), ...change,
  };
}

/** The stand-in's queue replaced by these proposals, and the screen drawn once it has loaded. */
async function showQueue(proposals: SuggestionRecord[]) {
  world().suggestions = proposals;
  render(<SuggestionsScreen />);
  await until(() => rig.callsOf("suggestions").length === 1, "the queue");
  await answered(rig, "the queue");
}

const groupHeads = () => [...document.querySelectorAll<HTMLElement>(".suggestions-group-head")];
const groupLabels = () => groupHeads().map((head) => head.querySelector("strong")?.textContent);
const acceptAllOf = (label: string) => {
  const head = groupHeads().find((h) => h.querySelector("strong")?.textContent === label);
  if (!head) throw new Error(`no group ${label}`);
  return head.querySelector(".accept-all") as HTMLElement;
};
const foldOf = (head: HTMLElement) => head.querySelector(".suggestions-group-toggle") as HTMLElement;
const chips = () => [...document.querySelectorAll(".suggestions-filter .filter-chip")].map((chip) => [chip.textContent, chip.classList.contains("is-on")]);
const cardCount = () => document.querySelectorAll(".suggestion-card").length;

beforeEach(async () => {
  posted.length = 0;
  await act(() => useMailStore.getState().loadMailboxes());
  rig.calls.length = 0;
});

describe("what the head and the body show", () => {
  test.each([
    [0, "Everything reviewed."],
    [1, "1 proposal — each shows the mail it came from before you decide."],
    [3, "3 proposals — each shows the mail it came from before you decide."],
  ])("a queue of %i", async (count, line) => {
    await showQueue(Array.from({ length: count }, () => proposal()));
    expect(document.querySelector(".suggestions-head p")?.textContent).toBe(line);
    expect(screen.queryByText("Nothing waiting") !== null).toBe(count === 0);
    expect(cardCount()).toBe(count);
  });

  test("nothing shows below the head while the first load of an empty queue runs", async () => {
    world().suggestions = [proposal()];
    fault("suggestions", { kind: "delay", ms: 300 });
    render(<SuggestionsScreen />);
    await settle(50);
    expect(document.querySelector(".suggestions-head")).toBeTruthy();
    expect(document.querySelector(".state-card, .suggestions-group")).toBeNull();
    await act(() => until(() => cardCount() === 1, "the queue"));
  });
});

describe("groups and the filter", () => {
  test("one group has no filter row", async () => {
    await showQueue([proposal(), proposal()]);
    expect(document.querySelector(".suggestions-filter")).toBeNull();
    expect(groupLabels()).toEqual(["ops"]);
    expect(document.querySelectorAll(".suggestions-group .suggestions-columns > .suggestion-card")).toHaveLength(2);
  });

  test("chips show the larger group first and select or clear a group", async () => {
    await showQueue([proposal({ mailboxId: demoIds.mailboxes.accounts }), proposal(), proposal(), proposal({ mailboxId: null })]);
    expect(chips()).toEqual([["All 4", true], ["ops 2", false], ["accounts 1", false], ["Workspace 1", false]]);
    expect(groupLabels()).toEqual(["ops", "accounts", "Workspace"]);

    fireEvent.click(screen.getByText("accounts", { selector: ".filter-chip" }));
    expect(groupLabels()).toEqual(["accounts"]);
    expect(chips()[2]).toEqual(["accounts 1", true]);
    fireEvent.click(screen.getByText("accounts", { selector: ".filter-chip" }));
    expect(groupLabels()).toEqual(["ops", "accounts", "Workspace"]);

    fireEvent.click(screen.getByText("Workspace", { selector: ".filter-chip" }));
    fireEvent.click(screen.getByText("All", { selector: ".filter-chip" }));
    expect(groupLabels()).toHaveLength(3);
  });

  test("the head collapses and expands its group; the accept-all control does not", async () => {
    await showQueue([proposal(), proposal({ mailboxId: null })]);
    const fold = foldOf(groupHeads()[0] as HTMLElement);
    fireEvent.click(fold);
    expect(fold.getAttribute("aria-expanded")).toBe("false");
    expect(cardCount()).toBe(1);
    fireEvent.click(acceptAllOf("ops"));
    expect(fold.getAttribute("aria-expanded")).toBe("false");
    fireEvent.click(fold);
    expect(cardCount()).toBe(2);
  });

  test("a head is two buttons side by side, the fold named by its group and neither inside the other", async () => {
    await showQueue([proposal(), proposal()]);
    const head = groupHeads()[0] as HTMLElement;
    expect(head.tagName).toBe("DIV");
    expect(within(head).getAllByRole("button").map((button) => button.textContent)).toEqual(["ops2", "Accept all 2"]);
    expect(within(head).getByRole("button", { expanded: true }).textContent).toBe("ops2");
    expect(document.querySelector("button button, button [role=button], [role=button] button")).toBeNull();
  });

  test("a card's own decision takes it out of its group at once", async () => {
    await showQueue([proposal(), proposal({ mailboxId: null })]);
    const [card] = [...document.querySelectorAll<HTMLElement>(".suggestions-group .suggestion-card")];
    fireEvent.click(within(card as HTMLElement).getByRole("button", { name: "Later" }));
    expect(groupLabels()).toEqual(["Workspace"]);
    await until(() => rig.callsOf("decideSuggestion").length === 1, "the decision");
    await answered(rig, "the decision");
  });
});

describe("accept all", () => {
  test("the first press arms, the arming lapses after 4 seconds and moves to the group pressed next", async () => {
    await showQueue([proposal(), proposal(), proposal({ mailboxId: null })]);
    vi.useFakeTimers(fakeClock);
    fireEvent.click(acceptAllOf("ops"));
    expect(acceptAllOf("ops").textContent).toBe("Sure? Accept 2");
    expect(acceptAllOf("ops").classList.contains("is-armed")).toBe(true);
    act(() => vi.advanceTimersByTime(3999));
    expect(acceptAllOf("ops").textContent).toBe("Sure? Accept 2");
    act(() => vi.advanceTimersByTime(1));
    expect(acceptAllOf("ops").textContent).toBe("Accept all 2");

    fireEvent.click(acceptAllOf("ops"));
    fireEvent.click(acceptAllOf("Workspace"));
    expect(acceptAllOf("ops").textContent).toBe("Accept all 2");
    expect(acceptAllOf("Workspace").textContent).toBe("Sure? Accept 1");
    act(() => vi.advanceTimersByTime(4000));
    expect(acceptAllOf("Workspace").textContent).toBe("Accept all 1");
    expect(rig.callsOf("decideSuggestionsBatch")).toEqual([]);
  });

  test("a confirmed press accepts the group's 100 heaviest at once, tells the other windows and leaves the rest", async () => {
    const todos = Array.from({ length: 100 }, () => proposal());
    const references = Array.from({ length: 50 }, () => proposal({ kind: "REFERENCE", payload: { title: "Job", emailIds: [] } }));
    await showQueue([...todos, ...references, proposal({ mailboxId: null })]);
    expect(acceptAllOf("ops").textContent).toBe("Accept all 150");
    fault("decideSuggestionsBatch", { kind: "delay", ms: 200 });

    fireEvent.click(acceptAllOf("ops"));
    fireEvent.click(acceptAllOf("ops"));

    expect(acceptAllOf("ops").textContent).toBe("Applying…");
    expect(acceptAllOf("Workspace").textContent).toBe("Applying…");
    expect(groupHeads()[0]?.textContent).toContain("ops50");
    expect(posted).toEqual([{ kind: "work-changed" }]);
    const accepted = [...references, ...todos.slice(0, 50)].map((s) => s.id);
    expect(rig.callsOf("decideSuggestionsBatch")).toEqual([[accepted, "ACCEPT"]]);

    fireEvent.click(acceptAllOf("Workspace"));
    fireEvent.click(acceptAllOf("Workspace"));
    expect(acceptAllOf("Workspace").textContent).toBe("Applying…");

    await act(() => until(() => acceptAllOf("ops").textContent === "Accept all 50", "the batch to end"));
    expect(rig.callsOf("decideSuggestionsBatch")).toHaveLength(1);
    expect(world().suggestions.filter((s) => s.state === "ACCEPTED").map((s) => s.id).sort()).toEqual(accepted.toSorted());
    await until(() => rig.callsOf("suggestions").length === 2, "the reload");
    await answered(rig, "the reload");
    expect(cardCount()).toBe(51);
  });

  test("accepting the selected group away shows all groups again", async () => {
    await showQueue([proposal(), proposal(), proposal({ mailboxId: null })]);
    fireEvent.click(screen.getByText("Workspace", { selector: ".filter-chip" }));
    fireEvent.click(acceptAllOf("Workspace"));
    fireEvent.click(acceptAllOf("Workspace"));
    expect(groupLabels()).toEqual(["ops"]);
    await until(() => rig.callsOf("suggestions").length === 2, "the reload");
    await answered(rig, "the reload");
  });

  test("a refused batch is left to the window's notices and the accepted proposals stay out of the queue", async () => {
    await showQueue([proposal(), proposal(), proposal({ mailboxId: null })]);
    fault("decideSuggestionsBatch", { kind: "status", status: 500, envelope: { code: "INTERNAL", message: "Not now" } });
    await collectingUnhandled(async (unhandled) => {
      fireEvent.click(acceptAllOf("ops"));
      fireEvent.click(acceptAllOf("ops"));
      await act(() => until(() => unhandled.length === 1, "the refusal"));
      expect(unhandled[0]).toMatchObject({ name: "ApiError", message: "Not now" });
    });
    expect(groupLabels()).toEqual(["Workspace"]);
    expect(acceptAllOf("Workspace").textContent).toBe("Accept all 1");
    await settle();
    expect(rig.callsOf("suggestions")).toHaveLength(1);
  });
});
