import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, test, vi } from "vitest";
import { buildAskResponse } from "../../core/contract/fixtures/index.js";
import type { Citation, SuggestedAction } from "../../core/contract/index.js";
import { useMailStore, useManagementStore, useNavigationStore, useWorkStore } from "../../core/stores/index.js";
import { demoIds, until } from "../../core/stores/testing/standinStores.js";
import { formatDate } from "../../shell/dates.js";
import { AskAnswerCard } from "./AskAnswerCard.js";
import { answered, screenRig } from "../../core/stores/testing/screenRig.js";

const rig = screenRig();
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

const world = () => rig.harness.standin.state.world;
const ids = () => ({
  email: world().messages.find((m) => m.mailboxId === demoIds.mailboxes.ops)?.id ?? "",
  reference: world().references.find((r) => r.organizationId === demoIds.organization)?.id ?? "",
  record: rig.harness.standin.state.books(demoIds.organization).records[0]?.id ?? "",
});
const settled = (what: string) => answered(rig, what);
/** What a citation or an action may change in the window's stores. */
const whereTo = () => {
  const { view } = useNavigationStore.getState();
  const { selectedEmailId, composeOpen, composePrefill } = useMailStore.getState();
  const { workspace, view: businessView, recordId } = useManagementStore.getState();
  return { view, selectedEmailId, composeOpen, composePrefill, workspace, businessView, recordId, reference: useWorkStore.getState().activeReference?.id ?? null };
};

describe("what an answer shows", () => {
  test("citations in order with their dates, set apart from the label, and excerpts", () => {
    const date = "2025-02-03T10:00:00Z";
    const citations: Citation[] = [
      { kind: "email", id: crypto.randomUUID(), label: "Timber shipment", date, excerpt: "leaves on Thursday" },
      { kind: "file", id: crypto.randomUUID(), label: "Packing list.pdf", date: null, excerpt: null },
    ];
    render(<AskAnswerCard answer={buildAskResponse({ citations })} />);
    const items = [...document.querySelectorAll(".citation-list.numbered li")];
    expect(items.map((item) => item.textContent)).toEqual([`Timber shipment · ${formatDate(date)}leaves on Thursday`, "Packing list.pdf"]);
    expect(items[0]?.querySelector("blockquote")?.textContent).toBe("leaves on Thursday");
  });

  test.each([
    ["answered", { answered: true, degraded: false }, false, false],
    ["not answered", { answered: false, degraded: false }, true, false],
    ["degraded", { answered: true, degraded: true }, false, true],
  ])("%s", (_, change, negative, degradedLine) => {
    render(<AskAnswerCard answer={buildAskResponse(change)} />);
    expect(document.querySelector(".ask-response")?.classList.contains("is-negative")).toBe(negative);
    expect(screen.queryByText(/The assistant was unavailable/) !== null).toBe(degradedLine);
  });

  test.each([
    ["unanalysed mail with an estimate", 4, true, true],
    ["unanalysed mail without an estimate", 4, false, false],
    ["an estimate without unanalysed mail", 0, true, false],
  ])("the recovery offer: %s", (_, unanalyzedCandidates, estimate, shown) => {
    const recoveryEstimate = estimate ? { credits: 40, percentOfRemaining: 3, remainingCredits: 1200 } : null;
    render(<AskAnswerCard answer={buildAskResponse({ unanalyzedCandidates, recoveryEstimate })} />);
    const offer = document.querySelector(".recovery-offer");
    expect(offer !== null).toBe(shown);
    if (!offer) return;
    expect(offer.querySelector("strong")?.textContent).toBe("4 older messages look related but were never analyzed");
    expect(offer.querySelector("p")?.textContent).toBe("Recovering them would use about 3% of your remaining allowance.");
    expect((screen.getByRole("button", { name: "Recover context" }) as HTMLButtonElement).disabled).toBe(true);
  });
});

describe("where citations and actions lead", () => {
  test.each<[Citation["kind"], (id: ReturnType<typeof ids>) => string, (id: ReturnType<typeof ids>) => Partial<ReturnType<typeof whereTo>>]>([
    ["email", (id) => id.email, (id) => ({ view: "mail", selectedEmailId: id.email })],
    ["reference", (id) => id.reference, (id) => ({ view: "references", reference: id.reference })],
    ["record", (id) => id.record, (id) => ({ workspace: "management", businessView: "record", recordId: id.record })],
    ["file", (id) => id.email, () => ({})],
    ["contact", (id) => id.email, () => ({})],
  ])("a citation of kind %s", async (kind, idOf, expected) => {
    const citation = { kind, id: idOf(ids()), label: "Source", date: null, excerpt: null };
    render(<AskAnswerCard answer={buildAskResponse({ citations: [citation] })} />);
    const before = whereTo();
    fireEvent.click(screen.getByRole("button", { name: "Source" }));
    await settled("what the citation opened");
    expect(whereTo()).toEqual({ ...before, ...expected(ids()) });
  });

  test.each<[string, Omit<SuggestedAction, "label">, (id: ReturnType<typeof ids>) => Partial<ReturnType<typeof whereTo>>]>([
    ["open_record", { kind: "open_record", targetId: "record" }, (id) => ({ workspace: "management", businessView: "record", recordId: id.record })],
    ["open_reference", { kind: "open_reference", targetId: "reference" }, (id) => ({ view: "references", reference: id.reference })],
    ["attach_file", { kind: "attach_file", targetId: null }, () => ({ composeOpen: true, composePrefill: null })],
    ["open_reference without a target", { kind: "open_reference", targetId: null }, () => ({})],
    ["ask_colleague", { kind: "ask_colleague", targetId: "reference" }, () => ({})],
    ["link_to_reference", { kind: "link_to_reference", targetId: "reference" }, () => ({})],
  ])("the action %s", async (_, action, expected) => {
    const target = action.targetId && ids()[action.targetId as keyof ReturnType<typeof ids>];
    render(<AskAnswerCard answer={buildAskResponse({ suggestedActions: [{ ...action, targetId: target, label: "Do it" }] })} />);
    const before = whereTo();
    fireEvent.click(screen.getByRole("button", { name: "Do it" }));
    await settled("what the action started");
    expect(whereTo()).toEqual({ ...before, ...expected(ids()) });
  });

  test("a to-do made from an answer carries its first 120 characters and the source message", async () => {
    const answer = "a".repeat(300);
    const emailId = ids().email;
    render(<AskAnswerCard answer={buildAskResponse({ answer, suggestedActions: [{ kind: "create_todo", label: "Make a to-do", targetId: emailId }] })} />);
    fireEvent.click(screen.getByRole("button", { name: "Make a to-do" }));
    await until(() => rig.callsOf("myWork").length === 1, "the to-do and the reload");
    await answered(rig, "the to-do and the reload");
    expect(rig.callsOf("createTodo")[0]?.[0]).toMatchObject({ title: "a".repeat(120), sourceEmailId: emailId });
  });

  test("the rating thanks at once, even when it is refused", async () => {
    const answer = buildAskResponse();
    render(<AskAnswerCard answer={answer} />);
    rig.harness.standin.controls.addFault({ op: "rateAnswer", times: 1, kind: "status", status: 500, envelope: { code: "INTERNAL", message: "Not recorded" } });
    fireEvent.click(screen.getByRole("button", { name: "This answer was not useful" }));
    expect(screen.getByText("Thanks — that is recorded.")).toBeTruthy();
    await settled("the refusal");
    expect(rig.callsOf("rateAnswer")).toEqual([[answer.messageId, false]]);
    expect(screen.queryByRole("button", { name: "This answer was not useful" })).toBeNull();
  });
});
