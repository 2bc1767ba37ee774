import { act, cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, describe, expect, test, vi } from "vitest";
import type { FaultKind } from "../../../standin/src/faults/faults.js";
import { apiClient } from "../../core/api/index.js";
import { useSessionStore } from "../../core/session/index.js";
import { useMailStore, useManagementStore, useNavigationStore, useWorkStore } from "../../core/stores/index.js";
import { DETACH_ERROR, useDetachedPanelStore } from "../../shell/panels/index.js";
import { typePastLimit } from "../../shell/testing/typePastLimit.js";
import { demoIds, mailWorld, settle, until } from "../../core/stores/testing/standinStores.js";
import { SuggestionCards } from "../../work/index.js";
import { ContextRail } from "./ContextRail.js";
import { RailAskBox } from "./RailAskBox.js";
import { railWorldPerFile, type RailWorld } from "./testing/railWorld.js";

const world = railWorldPerFile();
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

type SuggestionRecord = ReturnType<RailWorld["world"]>["suggestions"][number];

const mail = () => mailWorld(world.rig);
/** A fault on the next request of the operation. */
const fault = (op: string, kind: FaultKind) =>
  world.rig.harness.standin.controls.addFault({ ...kind, op, times: 1 });
const refusal = (status = 500, message = "The server refused") => ({ kind: "status" as const, status, envelope: { code: "INTERNAL", message } });
const open = (emailId: string) => act(() => useMailStore.getState().selectMessage(emailId));
const callsOf = (name: string) => world.rig.callsOf(name);
const cards = () => [...document.querySelectorAll(".suggestion-card")];
const button = (name: string | RegExp, scope: HTMLElement = document.body) => within(scope).getByRole("button", { name }) as HTMLButtonElement;
const membershipId = () => useSessionStore.getState().bootstrap?.activeWorkspace?.membershipId ?? "";

/** A message of the ops inbox made for the test, outside any reference. */
const freshMessage = (change: Parameters<ReturnType<typeof mailWorld>["add"]>[0] = { sentAt: new Date().toISOString() }) => mail().add(change);

let made = 0;

/** A suggestion added to the queue, and the queue reloaded; titled uniquely unless told. */
async function queued(change: Partial<SuggestionRecord>): Promise<SuggestionRecord> {
  made += 1;
  const suggestion: SuggestionRecord = {
    id: crypto.randomUUID(), organizationId: demoIds.organization, kind: "TODO", state: "PROPOSED", payload: { title: `Proposal ${made}` },
    confidence: 0.9, evidence: [], sourceEmailId: null, mailboxId: demoIds.mailboxes.ops, referenceId: null, todoId: null,
    snoozeUntil: null, createdAt: new Date().toISOString(), ...change,
  };
  world.world().suggestions.push(suggestion);
  world.rig.cache.invalidate("suggestions");
  await act(() => useWorkStore.getState().loadSuggestions());
  return suggestion;
}

/** The card of a suggestion, found by its title. */
function cardOf(suggestion: SuggestionRecord): HTMLElement {
  const card = cards().find((c) => c.querySelector(".suggestion-payload")?.textContent === suggestion.payload.title);
  if (!card) throw new Error(`no card for ${String(suggestion.payload.title)}`);
  return card as HTMLElement;
}

/** The store's decisions, each with its failure caught here, so that a refused decision is observed instead of left unhandled. */
function watchDecisions(): Promise<void>[] {
  const made: Promise<void>[] = [];
  const decide = useWorkStore.getState().decideSuggestion;
  useWorkStore.setState({
    decideSuggestion: (...args) => {
      const decision = decide(...args);
      made.push(decision);
      decision.catch(() => {});
      return decision;
    },
  });
  return made;
}

describe("the context rail", () => {
  test("with no message open every suggestion shows; a message narrows them to its own and those of no message", async () => {
    const message = freshMessage();
    const own = await queued({ sourceEmailId: message.id, payload: { title: "From this message" } });
    const general = await queued({ payload: { title: "From no message" } });
    const queue = useWorkStore.getState().suggestions;
    render(<ContextRail />);
    expect(cards()).toHaveLength(queue.length);
    await open(message.id);
    expect(cards().map((card) => card.querySelector(".suggestion-payload")?.textContent)).toEqual(
      queue.filter((s) => s.id === own.id || s.id === general.id).map((s) => (s.payload as { title: string }).title),
    );
  });

  test("a message with nothing to review says so and links to the whole queue", async () => {
    const message = freshMessage();
    render(<ContextRail />);
    await open(message.id);
    expect(screen.getByText("Nothing to review")).toBeTruthy();
    const waiting = useWorkStore.getState().suggestions.length;
    fireEvent.click(button(`${waiting} waiting across your mail — review all`));
    expect(useNavigationStore.getState().view).toBe("suggestions");
  });

  test("a message of a reference shows its card, which opens it; one without a reference shows none", async () => {
    const reference = useWorkStore.getState().references[0];
    if (!reference) throw new Error("no reference");
    const message = freshMessage({ sentAt: new Date().toISOString(), referenceId: reference.id });
    render(<ContextRail />);
    await open(message.id);
    const card = document.querySelector(".reference-context") as HTMLElement;
    expect(card.querySelector("strong")?.textContent).toBe(reference.title);
    expect(card.querySelector(".muted")?.textContent).toMatch(new RegExp(`^${reference.externalIds.map((e) => e.value).join(" · ")} — \\d+ messages?`));
    expect(screen.getByText("this reference")).toBeTruthy();
    fireEvent.click(button("Open the reference", card));
    expect(useNavigationStore.getState().view).toBe("references");
    await until(() => useWorkStore.getState().activeReference?.id === reference.id, "the reference opened");

    await open(freshMessage().id);
    expect(document.querySelector(".reference-context")).toBeNull();
    expect(screen.getByText("whole workspace — name a code to focus")).toBeTruthy();
  });

  test("a reference that is not loaded still shows that the message belongs to one", async () => {
    const reference = useWorkStore.getState().references[0];
    const message = freshMessage({ sentAt: new Date().toISOString(), referenceId: reference?.id ?? null });
    useWorkStore.setState({ references: [] });
    render(<ContextRail />);
    await open(message.id);
    expect(document.querySelector(".reference-context")?.textContent).toBe("Part of a referenceOpen the reference");
  });

  test("docked it offers its own window and says why none opened outside the desktop app; detached it offers none", async () => {
    const { container, rerender } = render(<ContextRail />);
    fireEvent.click(button("Open the assistant in its own window"));
    await screen.findByText(DETACH_ERROR);
    expect(useDetachedPanelStore.getState().detached).toEqual([]);
    rerender(<ContextRail variant="detached" />);
    expect(container.firstElementChild?.className).toBe("pane pane-context is-detached");
    expect(screen.queryByRole("button", { name: "Open the assistant in its own window" })).toBeNull();
  });

  test("the tab list holds the two tabs only; the window button sits beside it", () => {
    render(<ContextRail />);
    const list = screen.getByRole("tablist");
    expect([...list.children].map((child) => [child.getAttribute("role"), child.textContent])).toEqual([
      ["tab", "AI Assistant"],
      ["tab", "Details"],
    ]);
    expect(list.contains(button("Open the assistant in its own window"))).toBe(false);
  });
});

describe("the details tab", () => {
  const showDetails = () => fireEvent.click(screen.getByRole("tab", { name: "Details" }));

  test("with no message open it says details appear here", () => {
    render(<ContextRail />);
    showDetails();
    expect(screen.getByText("No message selected")).toBeTruthy();
    expect(screen.getByRole("tab", { name: "Details" }).getAttribute("aria-selected")).toBe("true");
  });

  test("the to-dos are the message's own; a task added there empties the field at once and appears after the reload", async () => {
    const message = freshMessage({ sentAt: new Date().toISOString(), subject: "Pallet count" });
    render(<ContextRail />);
    await open(message.id);
    showDetails();
    expect(screen.getByText("Nothing outstanding on this message.")).toBeTruthy();
    const field = screen.getByPlaceholderText("Add a task…") as HTMLInputElement;
    fireEvent.change(field, { target: { value: "  Count the pallets  " } });
    fault("createTodo", refusal(500, "Not now"));
    fireEvent.click(button("Add task"));
    await screen.findByText("Not now");
    expect(field.value).toBe("  Count the pallets  ");
    fireEvent.click(button("Add task"));
    // The field empties once the save is done, which is after the reload has drawn the task.
    await until(() => screen.queryByText("Count the pallets") !== null && field.value === "", "the saved task");
    expect(screen.queryByText("Not now")).toBeNull();
    expect(callsOf("createTodo")[1]?.[0]).toMatchObject({ title: "Count the pallets", mailboxId: message.mailboxId, sourceEmailId: message.id, referenceId: null, dueAt: null });
    expect(document.querySelectorAll(".todo-mini li")).toHaveLength(1);

    fireEvent.click(screen.getByRole("checkbox"));
    await screen.findByText("Nothing outstanding on this message.");
    expect(callsOf("updateTodo")[0]?.[1]).toEqual({ status: "DONE" });
  });

  test("a task typed past its limit stops at it, counted, and is added whole", async () => {
    const message = freshMessage({ sentAt: new Date().toISOString(), subject: "Pallet count" });
    render(<ContextRail />);
    await open(message.id);
    showDetails();
    const field = screen.getByPlaceholderText("Add a task…") as HTMLInputElement;
    const typed = await typePastLimit(field, 500);
    expect([field.value, document.querySelector(".length-counter")?.textContent]).toEqual([typed.slice(0, 500), "500 / 500"]);
    fireEvent.click(button("Add task"));
    await until(() => callsOf("createTodo").length === 1 && field.value === "", "the task");
    expect(callsOf("createTodo")[0]?.[0]).toMatchObject({ title: typed.slice(0, 500) });
  });

  test("mail info names the mailbox, the analysis, the conversation and the attachments", async () => {
    const message = freshMessage({ sentAt: new Date().toISOString(), analysisState: "SKIPPED" });
    render(<ContextRail />);
    await open(message.id);
    showDetails();
    await until(() => useMailStore.getState().selectedThread !== null, "the conversation");
    const rows = [...document.querySelectorAll(".detail-list dt")].map((term) => `${term.textContent}: ${term.nextElementSibling?.textContent}`);
    expect(rows).toEqual([`Mailbox: ${useMailStore.getState().selectedMessage?.mailboxAddress}`, "Analysis: Skipped — not work mail", "Conversation: 1 message"]);
  });

  test("the holder reads nobody until the members load; letting it go shows at once, and a refused change is put back", async () => {
    const message = freshMessage();
    const thread = world.world().threads.find((t) => t.id === message.threadId);
    if (!thread) throw new Error("no thread");
    thread.assignedMembershipId = membershipId();
    fault("members", { kind: "delay", ms: 300 });
    render(<ContextRail />);
    await open(message.id);
    showDetails();
    await until(() => document.querySelector(".assign-holder") !== null, "the assignment card");
    expect(document.querySelector(".assign-holder")?.textContent).toBe("Nobody has taken this conversation.");
    await screen.findByText("You are dealing with this conversation.");

    fault("assignThread", refusal());
    fireEvent.click(button("Let it go"));
    expect(document.querySelector(".assign-holder")?.textContent).toBe("Nobody has taken this conversation.");
    await screen.findByText("You are dealing with this conversation.");
    expect(thread.assignedMembershipId).toBe(membershipId());

    const select = screen.getByLabelText("Assign this conversation") as HTMLSelectElement;
    const other = [...select.options].find((option) => option.value && option.value !== membershipId());
    if (!other) throw new Error("no other member");
    fireEvent.change(select, { target: { value: other.value } });
    await screen.findByText(`${other.textContent} is dealing with this.`);
    await until(() => thread.assignedMembershipId === other.value, "the assignment saved");
  });
});

describe("the Business card", () => {
  const withManagement = (on: boolean) => {
    const state = useSessionStore.getState();
    const active = state.bootstrap?.activeWorkspace;
    if (!state.bootstrap || !active) throw new Error("no workspace");
    const modules = active.modules.filter((m) => m !== "management");
    useSessionStore.setState({ bootstrap: { ...state.bootstrap, activeWorkspace: { ...active, modules: on ? [...modules, "management"] : modules } } });
  };

  async function showFor(change: Parameters<typeof freshMessage>[0]) {
    const message = freshMessage(change);
    render(<ContextRail />);
    await open(message.id);
    fireEvent.click(screen.getByRole("tab", { name: "Details" }));
    return message;
  }

  test("without the module there is no card and no links are asked for", async () => {
    withManagement(false);
    await showFor({ sentAt: new Date().toISOString() });
    await settle();
    expect(screen.queryByText("Management")).toBeNull();
    expect(callsOf("managementLinksFor")).toEqual([]);
  });

  test("a record made from a message without a subject is titled Untitled, linked, and opened in the Business workspace", async () => {
    withManagement(true);
    const message = await showFor({ sentAt: new Date().toISOString(), subject: "" });
    await screen.findByText("This message does not belong to a record yet.");
    fireEvent.click(button("Create record"));
    const [type] = await screen.findAllByRole("button", { name: /^New / });
    fireEvent.click(type as HTMLElement);
    await until(() => screen.queryAllByTitle("Unlink this message").length === 1, "the new link");
    expect(callsOf("managementCreateRecord")[0]?.[0]).toMatchObject({ title: "Untitled", links: [{ kind: "EMAIL", id: message.id }] });
    expect(useManagementStore.getState().workspace).toBe("management");
    const made = world.rig.harness.standin.state.books(demoIds.organization).records.find((record) => record.title === "Untitled");
    await until(() => made !== undefined && useManagementStore.getState().recordId === made.id, "the record opened");
    expect(button("Create record")).toBeTruthy();

    fireEvent.click(button("Unlink this message"));
    await screen.findByText("This message does not belong to a record yet.");
    expect(callsOf("managementUnlink")).toHaveLength(1);
  });

  test("one character searches nothing; two search once, 300 ms after the last keystroke, and Enter links the first hit", async () => {
    withManagement(true);
    await showFor({ sentAt: new Date().toISOString() });
    fireEvent.click(button("Link to existing"));
    const field = screen.getByPlaceholderText("Find a record");
    fireEvent.change(field, { target: { value: "a" } });
    await settle(400);
    expect(callsOf("managementSearch")).toEqual([]);
    fireEvent.change(field, { target: { value: "xq" } });
    fireEvent.change(field, { target: { value: " zzz " } });
    expect(callsOf("managementSearch")).toEqual([]);
    await screen.findByText("Nothing matches. It may be one to create instead.");
    await until(() => callsOf("managementSearch").length === 1, "the search");
    expect(callsOf("managementSearch")).toEqual([["zzz"]]);

    const records = await world.rig.context.api.managementRecords({});
    const target = records[0];
    if (!target) throw new Error("no record");
    expect(useManagementStore.getState().workspace).toBe("mail");
    fireEvent.change(field, { target: { value: target.title } });
    await screen.findByRole("button", { name: target.title });
    fault("managementLink", refusal(403, "Not in your department"));
    fireEvent.keyDown(field, { key: "Enter" });
    await screen.findByText("Not in your department");
    expect(screen.getByPlaceholderText("Find a record")).toBeTruthy();
    fireEvent.keyDown(field, { key: "Enter" });
    await until(() => screen.queryAllByTitle("Unlink this message").length === 1, "the link");
    expect(screen.queryByPlaceholderText("Find a record")).toBeNull();
  });
});

describe("suggestion cards", () => {
  test("an empty list says there is nothing to review", () => {
    render(<SuggestionCards suggestions={[]} />);
    expect(document.querySelector(".state-card")?.textContent).toBe(
      "Nothing to reviewZarim stays quiet when it is not confident. Suggestions appear here when it finds work in your mail.",
    );
  });

  test("a card shows its kind, confidence, mailbox, summary, gathered mail, checklist and evidence", async () => {
    const suggestion = await queued({
      kind: "REFERENCE", confidence: 0.6, sourceEmailId: null, payload: { title: "Fjord Seafood", emailIds: ["a", "b", "c"] },
      evidence: [{ kind: "file", id: crypto.randomUUID(), label: "Packing list", excerpt: null }],
    });
    const shown = useWorkStore.getState().suggestions.find((s) => s.id === suggestion.id);
    if (!shown) throw new Error("not queued");
    render(<SuggestionCards suggestions={[shown]} />);
    const card = cards()[0] as HTMLElement;
    expect(card.className).toBe("context-card suggestion-card kind-reference");
    expect([...card.children].map((child) => `${child.className}: ${child.textContent}`).slice(0, 5)).toEqual([
      "suggestion-top: New reference60%",
      "suggestion-meta: Operations",
      "suggestion-payload: Fjord Seafood",
      "suggestion-gathered: 3 emails gathered",
      "evidence-inline is-label: Packing list",
    ]);
    expect(card.querySelector(".confidence")?.className).toBe("confidence medium");
  });

  test("accepting takes the card off and tells the other windows before the server answers, with the time it was shown", async () => {
    const suggestion = await queued({ sourceEmailId: null });
    render(<SuggestionCards suggestions={useWorkStore.getState().suggestions} />);
    const card = cardOf(suggestion);
    const now = Date.now.bind(Date);
    vi.spyOn(Date, "now").mockImplementation(() => now() + 10_000);
    fault("decideSuggestion", { kind: "delay", ms: 300 });
    fireEvent.click(button("Accept", card));
    expect(useWorkStore.getState().suggestions.some((s) => s.id === suggestion.id)).toBe(false);
    expect(world.posted).toEqual([{ kind: "work-changed" }]);
    expect(suggestion.state).toBe("PROPOSED");
    await until(() => suggestion.state === "ACCEPTED", "the decision saved");
    const [, decision, options] = callsOf("decideSuggestion")[0] ?? [];
    expect(decision).toBe("ACCEPT");
    expect((options as { latencyMs: number }).latencyMs).toBeGreaterThanOrEqual(10_000);
    expect((options as { latencyMs: number }).latencyMs).toBeLessThan(11_000);
  });

  test("a refused rejection is not put back and reaches the caller", async () => {
    const suggestion = await queued({ sourceEmailId: null });
    const decisions = watchDecisions();
    fault("decideSuggestion", refusal());
    render(<ContextRail />);
    fireEvent.click(button("Not this", cardOf(suggestion)));
    await expect(decisions[0]).rejects.toThrow("The server refused");
    expect(() => cardOf(suggestion)).toThrow();
    expect(useWorkStore.getState().suggestions.some((s) => s.id === suggestion.id)).toBe(false);
    expect(callsOf("decideSuggestion")[0]?.slice(1)).toEqual(["REJECT", { latencyMs: expect.any(Number), reason: "not_relevant", edits: null }]);
  });

  test("blocking fills the text from the evidence, needs three characters, saves the keyword and rejects the card", async () => {
    const suggestion = await queued({ sourceEmailId: null, evidence: [{ kind: "email", id: crypto.randomUUID(), label: "Re: FW: Invoice 12/03/2025 for order 77", excerpt: null }] });
    render(<ContextRail />);
    const card = () => cardOf(suggestion);
    fireEvent.click(button("Block similar", card()));
    const field = within(card()).getByLabelText("Text to block") as HTMLInputElement;
    expect(field.value).toBe("Invoice for order 77");
    fireEvent.change(field, { target: { value: " ab " } });
    expect(button("Block & dismiss", card()).disabled).toBe(true);
    fireEvent.change(field, { target: { value: " order 77 " } });

    fault("updateAiPolicy", refusal(403, "Only owners"));
    fireEvent.click(button("Block & dismiss", card()));
    await within(card()).findByText("Only an Owner or Admin can block keywords.");
    expect(suggestion.state).toBe("PROPOSED");

    fireEvent.keyDown(field, { key: "Enter" });
    await until(() => suggestion.state === "REJECTED", "the rejection");
    expect(world.rig.harness.standin.state.books(demoIds.organization).aiPolicy.blockedKeywords).toContain("order 77");
    expect(callsOf("decideSuggestion")[0]?.[2]).toMatchObject({ reason: "blocked_keyword" });
  });

  test("two quick blocks keep both words and any word added since the policy was last read", async () => {
    const policy = () => world.rig.harness.standin.state.books(demoIds.organization).aiPolicy;
    await apiClient.aiPolicy();
    policy().blockedKeywords = [...(policy().blockedKeywords ?? []), "added elsewhere"];
    const evidence = (label: string) => [{ kind: "email" as const, id: crypto.randomUUID(), label, excerpt: null }];
    const first = await queued({ sourceEmailId: null, evidence: evidence("Pallet count") });
    const second = await queued({ sourceEmailId: null, evidence: evidence("Crate count") });
    render(<ContextRail />);
    for (const suggestion of [first, second]) {
      fireEvent.click(button("Block similar", cardOf(suggestion)));
      fireEvent.click(button("Block & dismiss", cardOf(suggestion)));
    }
    await until(() => first.state === "REJECTED" && second.state === "REJECTED", "both rejections");
    expect(policy().blockedKeywords).toEqual(expect.arrayContaining(["added elsewhere", "Pallet count", "Crate count"]));
  });
});

describe("the explanation dialog", () => {
  /** Three messages of one conversation from one sender, filed by a reference proposal. */
  async function proposal(payload: Record<string, unknown> = {}) {
    const sender = { fromAddress: "karin@nordvik.example", fromName: "Karin" };
    const first = freshMessage({ sentAt: new Date(Date.now() - 3 * 3_600_000).toISOString(), subject: "Booking AB-1234 pallets", ...sender });
    const thread = (at: number, subject: string) =>
      mail().add({ sentAt: new Date(Date.now() - at * 3_600_000).toISOString(), threadId: first.threadId, subject, ...sender });
    const second = thread(2, "Re: Booking AB-1234 pallets");
    const third = thread(1, "RE: booking AB-1234  pallets");
    const emailIds = [first.id, second.id, third.id];
    const suggestion = await queued({
      kind: "REFERENCE", sourceEmailId: first.id, confidence: 0.91,
      payload: { title: "Nordvik pallets", emailIds, externalIds: [{ label: "booking", value: "AB-1234" }], ...payload },
      evidence: [{ kind: "email", id: first.id, label: first.subject, excerpt: "six pallets on Friday" }],
    });
    render(<ContextRail />);
    fireEvent.click(button(/Why Zarim thinks so/, cardOf(suggestion)));
    const dialog = screen.getByRole("dialog");
    return { suggestion, dialog, emailIds, first, second, third };
  }

  const reasons = (dialog: HTMLElement) => [...dialog.querySelectorAll(".why-reason")].map((r) => r.textContent);
  const rows = (dialog: HTMLElement) => [...dialog.querySelectorAll(".why-mail")];

  test("the reasons and the mail of the proposal, with the source marked and kept", async () => {
    const { dialog } = await proposal();
    await until(() => rows(dialog).length === 3 && !dialog.querySelector(".is-skeleton"), "the context");
    expect(reasons(dialog)).toEqual([
      "booking AB-1234carried in the subject of 3 messages3",
      'One conversation"Booking AB-1234 pallets" — 3 messages back and forth3',
      "karin@nordvik.examplewrote 3 of these messages3",
      "Read in the mailsix pallets on Friday1",
      "Started fromBooking AB-1234 pallets1",
    ]);
    expect(rows(dialog).map((row) => row.querySelector("strong")?.textContent)).toEqual(["Booking AB-1234 pallets", "Re: Booking AB-1234 pallets", "RE: booking AB-1234  pallets"]);
    const source = rows(dialog)[0] as HTMLElement;
    expect(within(source).getByText("started here")).toBeTruthy();
    const keep = source.querySelector(".why-mail-toggle") as HTMLButtonElement;
    expect([keep.disabled, keep.title]).toEqual([true, "The message this started from always stays"]);
    expect(dialog.querySelector(".why-outcome")?.textContent).toBe('A reference called "Nordvik pallets" is created and 3 messages are filed under it.');
    expect(screen.getByText("Accepting applies it. Nothing happens until you do.")).toBeTruthy();

    fireEvent.mouseEnter(dialog.querySelectorAll(".why-reason")[3] as HTMLElement);
    expect(rows(dialog).map((row) => row.className)).toEqual(["why-mail is-lit", "why-mail is-dim", "why-mail is-dim"]);
  });

  test("taking mail out changes what accepting files, and accepting sends the rest as edits", async () => {
    const { dialog, suggestion, first, third } = await proposal();
    await until(() => rows(dialog).length === 3, "the context");
    const toggle = rows(dialog)[1]?.querySelector(".why-mail-toggle") as HTMLButtonElement;
    expect(toggle.title).toBe("Take this out of the context");
    fireEvent.click(toggle);
    expect([rows(dialog)[1]?.className, toggle.title]).toEqual(["why-mail is-off", "Put this back in the context"]);
    expect(dialog.querySelector(".why-outcome")?.textContent).toBe('A reference called "Nordvik pallets" is created and 2 messages are filed under it.');
    expect(screen.getByText("1 taken out — accepting links 2.")).toBeTruthy();
    expect(screen.getByText("2 stay linked")).toBeTruthy();
    fireEvent.click(button("Accept", dialog));
    expect(screen.queryByRole("dialog")).toBeNull();
    await until(() => suggestion.state === "ACCEPTED", "the acceptance");
    expect(callsOf("decideSuggestion")[0]?.slice(1)).toEqual(["ACCEPT", { latencyMs: expect.any(Number), reason: null, edits: { emailIds: [first.id, third.id] } }]);
  });

  test.each([
    ["Not this", "REJECT", "not_relevant"],
    ["Later", "DISMISS", null],
  ])("%s decides %s with reason %s and no edits", async (name, decision, reason) => {
    const { dialog, suggestion } = await proposal();
    fireEvent.click(button(name, dialog));
    await until(() => suggestion.state !== "PROPOSED", "the decision saved");
    expect(callsOf("decideSuggestion")[0]?.slice(1)).toEqual([decision, { latencyMs: expect.any(Number), reason, edits: null }]);
  });

  test("Escape closes it without a decision", async () => {
    const { suggestion } = await proposal();
    fireEvent.keyDown(document, { key: "Escape" });
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(useWorkStore.getState().suggestions.some((s) => s.id === suggestion.id)).toBe(true);
  });

  test("mail that cannot be loaded is said so, and the reasons of the payload and evidence still show", async () => {
    fault("suggestionContext", refusal());
    const { dialog } = await proposal();
    await within(dialog).findByText("That mail could not be loaded.");
    expect(reasons(dialog)).toEqual(["booking AB-1234the code this work is filed under", "Read in the mailsix pallets on Friday1"]);
  });

  test("a previewed message shows its text and opens in mail", async () => {
    const { dialog, second } = await proposal();
    await until(() => rows(dialog).length === 3, "the context");
    fireEvent.click(rows(dialog)[1]?.querySelector(".why-mail-main") as HTMLElement);
    await until(() => dialog.querySelector(".why-preview-body") !== null, "the preview");
    expect(dialog.querySelector(".why-preview h3")?.textContent).toBe("Re: Booking AB-1234 pallets");
    expect(dialog.querySelector(".why-preview-body")?.textContent).toBe("Hello");
    fireEvent.click(button("Back to the mail", dialog));
    expect(rows(dialog)).toHaveLength(3);
    fireEvent.click(rows(dialog)[1]?.querySelector(".why-mail-main") as HTMLElement);
    fireEvent.click(button("Open in mail", dialog));
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(useNavigationStore.getState().view).toBe("mail");
    await until(() => useMailStore.getState().selectedMessage?.id === second.id, "the message opened");
  });
});

describe("the ask box", () => {
  const ask = (question: string) => {
    fireEvent.change(screen.getByPlaceholderText("What did we agree here?"), { target: { value: question } });
    fireEvent.click(button("Ask"));
  };
  const askBodies = () => callsOf("ask").map(([body]) => body as { question: string; scope: string; referenceId: string | null });

  test("with a reference open it asks within it and shows the answer with its sources", async () => {
    const reference = useWorkStore.getState().references[0];
    if (!reference) throw new Error("no reference");
    const message = freshMessage({ sentAt: new Date().toISOString(), referenceId: reference.id, subject: "Pallet count for Friday" });
    await open(message.id);
    render(<RailAskBox />);
    ask("  pallet count?  ");
    expect(button("…").disabled).toBe(true);
    const answer = await screen.findByText(/^I found \d+ messages? about this/);
    expect(askBodies()).toEqual([{ question: "pallet count?", scope: "REFERENCE", referenceId: reference.id, contactId: null, conversationId: null, approvedCredits: null }]);
    const box = answer.parentElement as HTMLElement;
    expect(box.querySelector(".ask-scope")?.textContent).toMatch(/^Searched \d+ mailboxes, \d+ candidates\.$/);
    await open(freshMessage().id);
    fireEvent.click(button("Pallet count for Friday", box));
    await until(() => useMailStore.getState().selectedMessage?.id === message.id, "the cited message");
    fireEvent.click(button("This answer was not useful", box));
    await until(() => callsOf("rateAnswer").length === 1, "the rating");
    expect(callsOf("rateAnswer")[0]).toEqual([expect.any(String), false]);
  });

  test("with nothing open it first asks where and how far back, then sends that with the question", async () => {
    render(<RailAskBox />);
    ask("Who confirmed the pallets");
    expect(screen.getByText("To answer well, Zarim needs to know where to look:")).toBeTruthy();
    expect(callsOf("ask")).toEqual([]);
    const [where, period] = screen.getAllByRole("combobox") as HTMLSelectElement[];
    const ops = [...(where?.options ?? [])].find((option) => option.value.includes("ops@"));
    if (!where || !period || !ops) throw new Error("no choices");
    fireEvent.change(where, { target: { value: ops.value } });
    fireEvent.change(period, { target: { value: "year" } });
    fireEvent.click(button("Go"));
    await until(() => document.querySelector(".ask-answer") !== null, "the answer");
    expect(askBodies()[0]).toMatchObject({ question: `Who confirmed the pallets\n(Answer using ${ops.value}, limited to the last year.)`, scope: "WORKSPACE", referenceId: null });
    expect(ops.value).toMatch(/^the ops@.+ mailbox$/);
    expect(screen.queryByText("To answer well, Zarim needs to know where to look:")).toBeNull();
  });

  test("a code of a loaded reference scopes the question to it; an unknown one leaves a hint with a mail search", async () => {
    const [named, other] = useWorkStore.getState().references;
    if (!named || !other) throw new Error("no references");
    world.world().references.find((r) => r.id === named.id)?.externalIds.push({ id: crypto.randomUUID(), label: "ref", value: "ab50176" });
    world.rig.cache.invalidate("references");
    await act(() => useWorkStore.getState().loadReferences());
    await open(freshMessage({ sentAt: new Date().toISOString(), referenceId: other.id }).id);
    render(<RailAskBox />);
    ask("What is the status of AB-50176?");
    await until(() => callsOf("ask").length === 1, "the question");
    expect(askBodies()[0]).toMatchObject({ scope: "REFERENCE", referenceId: named.id });
    expect(document.querySelector(".ask-hint")).toBeNull();

    await screen.findByText(/about this|could not find/);
    ask("Anything on 501762?");
    await until(() => callsOf("ask").length === 2, "the second question");
    expect(askBodies()[1]).toMatchObject({ question: "Anything on 501762?", scope: "REFERENCE", referenceId: other.id });
    const hint = document.querySelector(".ask-hint") as HTMLElement;
    expect(hint.querySelector("strong")?.textContent).toBe("501762");
    fireEvent.click(button("Search 501762 in mail", hint));
    await until(() => callsOf("messages").length > 0, "the search");
    expect(useMailStore.getState().searchQuery).toBe("501762");
    expect(useNavigationStore.getState().view).toBe("search");
  });

  test("asking to make a reference for a code proposes one instead of asking", async () => {
    render(<RailAskBox />);
    ask("Create a reference for 4501");
    await screen.findByText("No indexed mail carries 4501.");
    expect(callsOf("ask")).toEqual([]);

    freshMessage({ sentAt: new Date().toISOString(), subject: "Quote 45012 for six pallets" });
    ask("crear referencia 45012");
    const proposed = await screen.findByText("Quote 45012 for six pallets");
    expect(proposed.parentElement?.textContent).toBe("Quote 45012 for six pallets — 1 email gathered · 90%");
    await until(() => useWorkStore.getState().suggestions.some((s) => s.kind === "REFERENCE"), "the queue reloaded");
    fireEvent.click(button("Review & accept"));
    expect(useNavigationStore.getState().view).toBe("suggestions");

    ask("make a new reference for 45012");
    await screen.findByText("Already a reference:");
    fireEvent.click(button("Open it"));
    expect(useNavigationStore.getState().view).toBe("references");
    await until(() => useWorkStore.getState().activeReference?.title === "Quote 45012 for six pallets", "the reference opened");
  });

  test("a refused question shows the server's words and keeps the earlier answer", async () => {
    await open(freshMessage().id);
    render(<RailAskBox />);
    ask("pallets");
    await until(() => document.querySelector(".ask-answer") !== null, "the answer");
    const membership = world.world().memberships.find((m) => m.id === membershipId());
    if (!membership) throw new Error("no membership");
    membership.creditsUsed = membership.creditLimit;
    ask("pallets again");
    await screen.findByText("Your AI allowance for this period is used up");
    expect(document.querySelector(".ask-answer")).toBeTruthy();

    fault("proposeReferenceFromCode", refusal(503, "Proposals are paused"));
    ask("create a reference for 77777");
    await screen.findByText("Proposals are paused");
    expect(document.querySelector(".ask-answer")).toBeTruthy();
  });
});
