import { act, cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, describe, expect, test, vi } from "vitest";
import type { FaultKind } from "../../../standin/src/faults/faults.js";
import type { AskRequest } from "../../core/contract/index.js";
import { useSessionStore } from "../../core/session/index.js";
import { useNavigationStore, useWorkStore } from "../../core/stores/index.js";
import { demoIds, settle, until } from "../../core/stores/testing/standinStores.js";
import { collectingUnhandled } from "../../core/stores/testing/unhandled.js";
import { typePastLimit } from "../../shell/testing/typePastLimit.js";
import { AskPeluView } from "./AskPeluView.js";
import { answered, screenRig } from "../../core/stores/testing/screenRig.js";

const rig = screenRig();
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

const world = () => rig.harness.standin.state.world;
const fault = (op: string, kind: FaultKind) => rig.harness.standin.controls.addFault({ ...kind, op, times: 1 });
const asked = () => rig.callsOf("ask").map(([request]) => request as AskRequest);
const settled = (what: string) => answered(rig, what);
const button = (name: string | RegExp) => screen.getByRole("button", { name }) as HTMLButtonElement;
const questionBox = () => screen.getByRole("textbox", { name: "Question" }) as HTMLInputElement;
const books = () => rig.harness.standin.state.books(demoIds.organization);
const conversationTitled = (title: string) => books().askConversations.find((c) => c.title === title)?.id;
const turnTexts = () => [...document.querySelectorAll(".ask-turn")].map((turn) => turn.querySelector(".ask-question")?.textContent);

/** Types the question and submits the composer, then waits for every answer under way. */
async function askFor(question: string) {
  fireEvent.change(questionBox(), { target: { value: question } });
  fireEvent.submit(questionBox().closest("form") as HTMLFormElement);
  await settled("the answer");
}

async function openView() {
  render(<AskPeluView />);
  const loaded = () => useWorkStore.getState().references.length > 0 && rig.callsOf("askConversations").length === 1;
  await until(() => loaded(), "the view's loads");
  await answered(rig, "the view's loads");
}

describe("asking", () => {
  test("opening loads the references and the earlier conversations", async () => {
    await openView();
    expect(rig.callsOf("references")).toHaveLength(1);
    expect(button("Earlier questions (1)")).toBeTruthy();
    expect(screen.getByText("Ask about your own mail")).toBeTruthy();
    expect(button("Ask").disabled).toBe(true);
  });

  test("the first question starts a conversation, the next continues it, New question starts afresh", async () => {
    await openView();
    fault("ask", { kind: "delay", ms: 200 });
    fireEvent.change(questionBox(), { target: { value: "  Nordvik timber  " } });
    fireEvent.click(button("Ask"));
    expect(screen.getByText("Looking through your mail…")).toBeTruthy();
    expect(button("Asking…").disabled).toBe(true);
    expect([questionBox().value, questionBox().disabled]).toEqual(["", true]);
    await settled("the first answer");

    expect(document.querySelector(".ask-response .ask-response-body")).toBeTruthy();
    expect(screen.queryByText("Looking through your mail…")).toBeNull();
    expect(button("Earlier questions (2)")).toBeTruthy();
    await askFor("Rotterdam arrival");
    const [first, second] = asked();
    expect(first).toEqual({ question: "Nordvik timber", scope: "WORKSPACE", referenceId: null, contactId: null, conversationId: null, approvedCredits: null });
    expect(second?.conversationId).toBe(conversationTitled("Nordvik timber"));
    expect(turnTexts()).toEqual(["Nordvik timber", "Rotterdam arrival"]);

    fireEvent.click(button("New question"));
    expect(turnTexts()).toEqual([]);
    fireEvent.click(button("Why did we change the booking?"));
    await settled("the example's answer");
    expect(asked()[2]).toMatchObject({ question: "Why did we change the booking?", conversationId: null });
  });

  test("a question typed past its limit stops at it, counted, and is asked whole", async () => {
    await openView();
    const typed = await typePastLimit(questionBox(), 2000);
    expect([questionBox().value, document.querySelector(".length-counter")?.textContent]).toEqual([typed.slice(0, 2000), "2000 / 2000"]);
    fireEvent.click(button("Ask"));
    await settled("the answer");
    expect(asked()[0]?.question).toBe(typed.slice(0, 2000));
  });

  test.each<[string, boolean, string, string | null]>([
    ["everything", false, "WORKSPACE", null],
    ["one reference, none picked", false, "REFERENCE", null],
    ["one reference, picked", true, "REFERENCE", "picked"],
  ])("scope: %s", async (_, pick, scope, referenceId) => {
    await openView();
    if (scope === "REFERENCE") fireEvent.click(button("One reference"));
    expect(screen.getByText(scope === "REFERENCE" ? "Narrower, faster and cheaper." : "Searches every mailbox you have access to.")).toBeTruthy();
    const reference = useWorkStore.getState().references[0];
    if (pick && reference) fireEvent.change(screen.getByRole("combobox", { name: "Reference" }), { target: { value: reference.id } });
    await askFor("timber");
    expect(asked()[0]).toMatchObject({ scope, referenceId: referenceId && reference?.id });
  });

  test("after picking a reference, going back to everything asks without it", async () => {
    await openView();
    fireEvent.click(button("One reference"));
    const reference = useWorkStore.getState().references[0];
    fireEvent.change(screen.getByRole("combobox", { name: "Reference" }), { target: { value: reference?.id } });
    fireEvent.click(button("Everything I can see"));
    expect(screen.queryByRole("combobox", { name: "Reference" })).toBeNull();
    await askFor("timber");
    expect(asked()[0]).toMatchObject({ scope: "WORKSPACE", referenceId: null });
  });
});

describe("failures", () => {
  test.each<[string, FaultKind, string]>([
    ["a refusal with the server's message", { kind: "status", status: 422, envelope: { code: "INVALID", message: "That question is too vague" } }, "That question is too vague"],
    ["a refusal without an envelope", { kind: "status", status: 500, envelope: null }, "Could not answer that"],
    ["no answer from the server", { kind: "drop" }, "Zarim cannot reach the server"],
  ])("%s keeps the turn with the failure and the conversation", async (_, kind, message) => {
    await openView();
    await askFor("Nordvik timber");
    const conversationId = conversationTitled("Nordvik timber");
    fault("ask", kind);
    await askFor("And the dates?");
    expect([...document.querySelectorAll(".ask-turn")][1]?.querySelector(".ask-response.is-error")?.textContent).toBe(message);
    await askFor("Once more");
    expect(asked().map((request) => request.conversationId)).toEqual([null, conversationId, conversationId]);
    expect(turnTexts()).toHaveLength(3);
  });

  test.each([
    ["OWNER", "Open AI usage", "zarim", "ai"],
    ["ADMIN", "Request more allowance", "zarim", "ai"],
    ["MEMBER", "Request more allowance", "account", "my-ai"],
  ] as const)("a used-up allowance gives way to its card (%s)", async (role, label, view, page) => {
    const bootstrap = useSessionStore.getState().bootstrap;
    const workspace = bootstrap?.activeWorkspace;
    if (!bootstrap || !workspace) throw new Error("no session");
    useSessionStore.setState({ bootstrap: { ...bootstrap, activeWorkspace: { ...workspace, role } } });
    const membership = world().memberships.find((m) => m.id === workspace.membershipId);
    if (membership) membership.creditsUsed = membership.creditLimit;
    await openView();
    await askFor("Nordvik timber");
    expect(screen.getByText("AI allowance used up for this period")).toBeTruthy();
    expect(document.querySelector(".ask-view")).toBeNull();
    fireEvent.click(button(label));
    expect(useNavigationStore.getState()).toMatchObject({ view, settingsTarget: { page } });
  });
});

describe("earlier conversations", () => {
  test("opening one rebuilds its turns, closes the list and continues it", async () => {
    await openView();
    fireEvent.click(button("Earlier questions (1)"));
    fireEvent.click(button(/When is the Nordvik timber due in Rotterdam\?/));
    expect(button(/When is the Nordvik timber/).disabled).toBe(true);
    await settled("the conversation");
    expect(document.querySelector(".ask-history")).toBeNull();
    expect(turnTexts()).toEqual(["When is the Nordvik timber due in Rotterdam?"]);
    expect(document.querySelector(".ask-scope")?.textContent).toBe("Searched no mailboxes, 0 candidates considered. · 2 credits");
    await askFor("And in Gothenburg?");
    expect(asked()[0]?.conversationId).toBe(conversationTitled("When is the Nordvik timber due in Rotterdam?"));
  });

  test.each([
    ["none", [], "Earlier questions", "Nothing asked yet."],
    ["an untitled one", [""], "Earlier questions (1)", "Untitled question"],
  ])("the list with %s", async (_, titles, label, shown) => {
    const ownerMembershipId = useSessionStore.getState().bootstrap?.activeWorkspace?.membershipId ?? "";
    books().askConversations = titles.map((title) => ({ id: crypto.randomUUID(), ownerMembershipId, title, updatedAt: new Date().toISOString(), turns: [] }));
    await openView();
    fireEvent.click(button(label));
    expect(screen.getByText(shown)).toBeTruthy();
  });

  test("a failed load is left to the window's notices and keeps the thread", async () => {
    await openView();
    await askFor("Nordvik timber");
    fireEvent.click(button("Earlier questions (2)"));
    fault("askHistory", { kind: "status", status: 404, envelope: { code: "NOT_FOUND", message: "That conversation is gone" } });
    await collectingUnhandled(async (unhandled) => {
      fireEvent.click(within(document.querySelector(".ask-history") as HTMLElement).getAllByRole("button")[1] as HTMLElement);
      await act(() => until(() => unhandled.length === 1, "the unhandled failure"));
      expect(unhandled[0]).toMatchObject({ name: "ApiError", message: "That conversation is gone" });
    });
    expect(turnTexts()).toEqual(["Nordvik timber"]);
    expect(document.querySelector(".ask-history")).toBeTruthy();
  });

  test("an answer that arrives after New question is dropped", async () => {
    await openView();
    fault("ask", { kind: "delay", ms: 200 });
    fireEvent.change(questionBox(), { target: { value: "Nordvik timber" } });
    fireEvent.click(button("Ask"));
    fireEvent.click(button("New question"));
    await settled("the late answer");
    await settle(20);
    expect(turnTexts()).toEqual([]);
    await askFor("Rotterdam");
    expect(asked().map((request) => request.conversationId)).toEqual([null, null]);
    expect(turnTexts()).toEqual(["Rotterdam"]);
  });
});
