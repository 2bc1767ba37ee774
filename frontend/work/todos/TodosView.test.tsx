import { act, cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, describe, expect, test } from "vitest";
import { useNoticeStore } from "../../core/notices/noticeStore.js";
import { useMailStore, useNavigationStore, useWorkStore } from "../../core/stores/index.js";
import { until } from "../../core/stores/testing/standinStores.js";
import { collectingUnhandled } from "../../core/stores/testing/unhandled.js";
import { workWorld } from "./testing/workWorld.js";
import { TodosView } from "./TodosView.js";
import { answered, screenRig } from "../../core/stores/testing/screenRig.js";

const day = 86_400_000;
const fromNow = (ms: number) => new Date(Date.now() + ms).toISOString();

const rig = screenRig();
const world = workWorld(rig);
afterEach(async () => {
  await answered(rig, "the last answers");
  cleanup();
});

const settled = () =>
  until(
    () => ["myWork", "suggestions", "todos"].every((name) => rig.callsOf(name).length > 0) && rig.unanswered() === 0,
    "the to-do loads",
  );

async function mount() {
  render(<TodosView />);
  await act(settled);
}

/** Each lane's label and count, in order. */
const laneCounts = () =>
  [...document.querySelectorAll(".lane")].map((lane) => {
    const count = lane.querySelector(".lane-count")?.textContent ?? "";
    return [lane.textContent?.slice(0, -count.length), Number(count)];
  });

const sections = () =>
  [...document.querySelectorAll(".todo-section")].map((section) => [
    section.querySelector(".section-head")?.textContent,
    [...section.querySelectorAll(".todo-title")].map((title) => title.textContent),
  ]);

const rowOf = (title: string) => screen.getByText(title).closest(".todo-rows > li") as HTMLElement;
const chooseLane = (label: string) => fireEvent.click(screen.getByRole("button", { name: new RegExp(`^${label} \\d`) }));

function seedDay() {
  return world.setTodos([
    { title: "Send cut-off times", dueAt: fromNow(-2 * day) },
    { title: "Confirm free time", dueAt: fromNow(60_000) },
    { title: "Invoice from the client", status: "WAITING", waitingOn: "CLIENT", dueAt: fromNow(day) },
    { title: "Fuel card statement", dueAt: fromNow(3 * day) },
    { title: "Renew the policy", dueAt: fromNow(20 * day) },
    { title: "Carrier review agenda" },
    { title: "Close out the claim", status: "DONE", completedAt: fromNow(-day) },
  ]);
}

describe("lanes", () => {
  test("count the buckets and the completed list; a lane shows its own sections", async () => {
    seedDay();
    await mount();
    expect(rig.callsOf("todos")).toEqual([[{ status: "DONE", includeDone: true }]]);
    expect(laneCounts()).toEqual([
      ["All", 6],
      ["Overdue", 1],
      ["Due today", 1],
      ["This week", 1],
      ["Waiting", 1],
      ["Later", 2],
      ["Zarim", 0],
      ["Completed", 1],
    ]);
    expect(sections()).toEqual([
      ["Overdue 1", ["Send cut-off times"]],
      ["Due today 1", ["Confirm free time"]],
      ["This week 1", ["Fuel card statement"]],
      ["Waiting on someone else 1", ["Invoice from the client"]],
      ["Later 1", ["Renew the policy"]],
      ["No due date 1", ["Carrier review agenda"]],
    ]);
    expect(within(rowOf("Invoice from the client")).getByText("waiting on client")).toBeTruthy();

    chooseLane("Completed");
    expect(sections()).toEqual([["Completed 1", ["Close out the claim"]]]);
    chooseLane("Zarim");
    expect(screen.getByText("Nothing here. That is a good thing.")).toBeTruthy();
  });

  test("with nothing open or done each lane says so", async () => {
    world.setTodos([]);
    await mount();
    expect(laneCounts().every(([, count]) => count === 0)).toBe(true);
    expect(screen.getByText("You are all caught up. New tasks, references and requests appear here as they come in.")).toBeTruthy();
    chooseLane("Completed");
    expect(screen.getByText("Nothing completed yet")).toBeTruthy();
  });
});

describe("completing, reopening and deleting", () => {
  test("the check marks the to-do done on the server and the reload takes it away", async () => {
    const [, today] = seedDay();
    await mount();
    rig.harness.standin.controls.addFault({ op: "updateTodo", kind: "delay", ms: 100 });
    const check = within(rowOf("Confirm free time")).getByRole("button", { name: "Mark done" }) as HTMLButtonElement;
    fireEvent.click(check);
    expect(check.disabled).toBe(true);
    await act(() => until(() => screen.queryByText("Confirm free time") === null, "the row to leave"));
    expect(world.todo(today?.id ?? "")?.status).toBe("DONE");
    expect(rig.callsOf("updateTodo")).toEqual([[today?.id, { status: "DONE" }]]);
    expect(laneCounts()[2]).toEqual(["Due today", 0]);
  });

  test("a refused check goes to the window's notices and the row can be ticked again", async () => {
    seedDay();
    await mount();
    useNoticeStore.setState({ notices: [] });
    rig.harness.standin.controls.addFault({ op: "updateTodo", kind: "status", status: 409, envelope: { code: "CONFLICT", message: "Already closed" } });
    fireEvent.click(within(rowOf("Confirm free time")).getByRole("button", { name: "Mark done" }));
    await act(() => until(() => useNoticeStore.getState().notices.length === 1, "the notice"));
    expect(useNoticeStore.getState().notices[0]?.message).toBe("Already closed");
    await act(settled);
    expect((within(rowOf("Confirm free time")).getByRole("button", { name: "Mark done" }) as HTMLButtonElement).disabled).toBe(false);
  });

  const menuOf = (title: string) => {
    fireEvent.contextMenu(rowOf(title));
    const menu = screen.getByRole("menu");
    return { header: menu.querySelector(".context-menu-header")?.textContent, items: within(menu).getAllByRole("menuitem").map((item) => item.textContent) };
  };

  test("the menu offers what the to-do allows", async () => {
    const reference = rig.harness.standin.state.world.references[0];
    world.setTodos([
      { title: "Linked", referenceId: reference?.id ?? null, dueAt: fromNow(2 * day) },
      { title: "Finished", status: "DONE" },
    ]);
    await mount();
    expect(menuOf("Linked")).toEqual({ header: "Linked", items: ["Mark done", "Open reference", "Delete task"] });
    fireEvent.click(screen.getByRole("menuitem", { name: "Open reference" }));
    await act(() => until(() => useWorkStore.getState().activeReference?.id === reference?.id, "the reference to open"));
    expect(useNavigationStore.getState().view).toBe("home");
    chooseLane("Completed");
    expect(menuOf("Finished").items).toEqual(["Reopen", "Delete task"]);
  });

  test("reopening and deleting in the Completed lane change the server, but the list stays as it was loaded", async () => {
    const [finished, other] = world.setTodos([
      { title: "Finished", status: "DONE" },
      { title: "Also finished", status: "DONE" },
    ]);
    await mount();
    chooseLane("Completed");
    menuOf("Finished");
    fireEvent.click(screen.getByRole("menuitem", { name: "Reopen" }));
    await act(() => until(() => world.todo(finished?.id ?? "")?.status === "TODO", "the reopening"));
    menuOf("Also finished");
    fireEvent.click(screen.getByRole("menuitem", { name: "Delete task" }));
    await act(() => until(() => world.todo(other?.id ?? "") === undefined, "the deletion"));
    await act(settled);
    expect(sections()).toEqual([["Completed 2", ["Finished", "Also finished"]]]);
    expect(laneCounts()[0]).toEqual(["All", 1]);
  });

  test("a refused deletion is left to the failure notice and the row stays", async () => {
    seedDay();
    await mount();
    rig.harness.standin.controls.addFault({ op: "deleteTodo", kind: "status", status: 403, envelope: { code: "FORBIDDEN", message: "Not yours" } });
    await collectingUnhandled(async (failures) => {
      menuOf("Fuel card statement");
      fireEvent.click(screen.getByRole("menuitem", { name: "Delete task" }));
      await act(() => until(() => failures.length === 1, "the unhandled failure"));
      expect(failures[0]).toMatchObject({ name: "ApiError", message: "Not yours" });
    });
    expect(screen.getByText("Fuel card statement")).toBeTruthy();
  });
});

describe("the completion strip", () => {
  test.each([
    { kind: "email" as const, opens: true },
    { kind: "file" as const, opens: false },
  ])("evidence of kind $kind opens its message: $opens", async ({ kind, opens }) => {
    const [, today] = seedDay();
    const evidenceId = crypto.randomUUID();
    world.setSuggestions([{ kind: "TODO_COMPLETION", todoId: today?.id ?? null, evidence: [{ kind, id: evidenceId, label: "Signed CMR", excerpt: null }] }]);
    await mount();
    fireEvent.click(within(rowOf("Confirm free time")).getByRole("button", { name: "Signed CMR" }));
    expect(useNavigationStore.getState().view).toBe(opens ? "mail" : "home");
    expect(useMailStore.getState().selectedEmailId).toBe(opens ? evidenceId : null);
  });

  test("accepting decides with the time since the strip was drawn, and the proposal leaves at once", async () => {
    const [, today] = seedDay();
    const [proposal] = world.setSuggestions([
      { kind: "TODO_COMPLETION", todoId: today?.id ?? null, evidence: [{ kind: "email", id: crypto.randomUUID(), label: "Re: free time", excerpt: "All cleared" }] },
    ]);
    await mount();
    expect(laneCounts()[6]).toEqual(["Zarim", 1]);
    chooseLane("Zarim");
    expect(sections()).toEqual([["Zarim thinks these are done 1", ["Confirm free time"]]]);
    await act(() => new Promise((resolve) => setTimeout(resolve, 60)));
    fireEvent.click(screen.getByRole("button", { name: "Yes, done" }));
    expect(document.querySelector(".todo-nudge")).toBeNull();
    await until(() => rig.callsOf("decideSuggestion").length === 1, "the decision");
    await answered(rig, "the decision");
    const [id, decision, body] = rig.callsOf("decideSuggestion")[0] as [string, string, { latencyMs: number; reason: null }];
    expect([id, decision, body.reason]).toEqual([proposal?.id, "ACCEPT", null]);
    expect(body.latencyMs).toBeGreaterThanOrEqual(50);
    expect(rig.callsOf("myWork").length).toBeGreaterThanOrEqual(2);
  });

  test("not yet rejects as not relevant", async () => {
    const [, today] = seedDay();
    world.setSuggestions([{ kind: "TODO_COMPLETION", todoId: today?.id ?? null }]);
    await mount();
    fireEvent.click(screen.getByRole("button", { name: "Not yet" }));
    await act(() => until(() => rig.callsOf("decideSuggestion").length === 1, "the decision"));
    expect(rig.callsOf("decideSuggestion")[0]?.[1]).toBe("REJECT");
    expect(rig.callsOf("decideSuggestion")[0]?.[2]).toMatchObject({ reason: "not_relevant" });
  });
});
