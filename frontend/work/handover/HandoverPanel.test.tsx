import { cleanup, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { afterEach, describe, expect, test, vi } from "vitest";
import { screenRig } from "../../core/stores/testing/screenRig.js";
import { dueDayText } from "../requests/requestRows.js";
import { membershipIds, teamBooks } from "../requests/testing/teamWorld.js";
import { HandoverPanel } from "./HandoverPanel.js";

const rig = screenRig();
afterEach(cleanup);

const button = (name: RegExp | string) => screen.getByRole("button", { name }) as HTMLButtonElement;
const handOverButton = () => button(/^(Hand over|Handing over)/);
const lines = () => [...document.querySelectorAll(".field.checkbox")].map((line) => line.textContent);
const tick = (title: string) => fireEvent.click(screen.getByRole("checkbox", { name: new RegExp(`^${title}`) }));
const delegateSelect = () => screen.getByRole("combobox", { name: "Covered by" }) as HTMLSelectElement;
const dateInput = (name: string) => screen.getByLabelText(name) as HTMLInputElement;
const world = () => rig.harness.standin.state.world;

/**
 * Two of the references become Mira's and her open to-dos are cut to two, one without a due date;
 * nothing is left cached or recorded.
 */
async function carrying() {
  const ids = await membershipIds(rig);
  const mira = ids["Mira Lindqvist"] ?? "";
  const [active, proposed] = world().references;
  if (!active || !proposed) throw new Error("too few seeded references");
  Object.assign(active, { ownerMembershipId: mira, state: "ACTIVE", title: "Castellano reefers" });
  Object.assign(proposed, { ownerMembershipId: mira, state: "PROPOSED", title: "Hollis pallet claim" });
  const mine = world().todos.filter((t) => t.assigneeMembershipId === mira && t.status !== "DONE" && t.status !== "CANCELLED");
  const [dated, undated] = mine;
  if (!dated || !undated) throw new Error("too few seeded to-dos");
  Object.assign(dated, { title: "Chase the VGM", dueAt: "2026-03-05T15:00:00.000Z" });
  Object.assign(undated, { title: "Plan the review", dueAt: null });
  for (const todo of mine.slice(2)) todo.status = "DONE";
  rig.cache.invalidate();
  rig.calls.length = 0;
  return { ids, references: [active.id, proposed.id], todos: [dated.id, undated.id] };
}

async function mount(onDone = () => {}) {
  render(<HandoverPanel onDone={onDone} />);
  await waitFor(() => expect(rig.unanswered()).toBe(0));
  await waitFor(() => expect(delegateSelect().options.length).toBeGreaterThan(1));
}

function fill(delegate: string, from: string, until: string) {
  fireEvent.change(delegateSelect(), { target: { value: delegate } });
  fireEvent.change(dateInput("Away from"), { target: { value: from } });
  fireEvent.change(dateInput("Until"), { target: { value: until } });
}

describe("the form", () => {
  test("references first, then to-dos, in the preview's order; everyone but me can be chosen to cover", async () => {
    await carrying();
    await mount();
    expect(lines()).toEqual([
      "Castellano reefers · reference · active",
      "Hollis pallet claim · reference · proposed",
      `Chase the VGM · todo · due ${dueDayText("2026-03-05T15:00:00.000Z")}`,
      "Plan the review · todo",
    ]);
    expect([...delegateSelect().options].map((o) => o.textContent)).toEqual(["Choose someone", "Tomas Hale", "Priya Nair", "Jonas Berg", "Elena Rossi"]);
  });

  test("the button counts what is ticked and waits for a colleague, both dates and an item", async () => {
    const { ids } = await carrying();
    await mount();
    expect(handOverButton().textContent).toBe("Hand over 0 items");
    tick("Plan the review");
    expect(handOverButton().textContent).toBe("Hand over 1 item");
    fill("", "2026-03-02", "2026-03-06");
    expect(handOverButton().disabled).toBe(true);
    fill(ids["Priya Nair"] ?? "", "2026-03-02", "");
    expect(handOverButton().disabled).toBe(true);
    fill(ids["Priya Nair"] ?? "", "2026-03-02", "2026-03-06");
    expect(handOverButton().disabled).toBe(false);
    tick("Castellano reefers");
    expect(handOverButton().textContent).toBe("Hand over 2 items");
    tick("Plan the review");
    tick("Castellano reefers");
    expect(handOverButton().disabled).toBe(true);
  });

  test("while the preview loads, nothing is open", async () => {
    await carrying();
    rig.harness.standin.controls.addFault({ op: "handoverPreview", kind: "delay", ms: 150 });
    render(<HandoverPanel onDone={() => {}} />);
    expect(screen.getByText("Nothing open. Enjoy the holiday.")).toBeTruthy();
    await waitFor(() => expect(lines()).toHaveLength(4));
  });

  test("a failed preview counts as nothing open and a failed colleague load offers nobody, without a message", async () => {
    await carrying();
    rig.harness.standin.controls.addFault({ op: "handoverPreview", kind: "status", status: 500, envelope: null });
    rig.harness.standin.controls.addFault({ op: "members", kind: "drop" });
    render(<HandoverPanel onDone={() => {}} />);
    await waitFor(() => expect(rig.callsOf("members")).toHaveLength(1));
    await waitFor(() => expect(rig.unanswered()).toBe(0));
    expect(screen.getByText("Nothing open. Enjoy the holiday.")).toBeTruthy();
    expect([...delegateSelect().options].map((o) => o.textContent)).toEqual(["Choose someone"]);
    expect(screen.queryByRole("alert")).toBeNull();
  });
});

describe("handing over", () => {
  test("the dates go as picked, even reversed, and the server's refusal keeps the form; then the ticked items become requests", async () => {
    const { ids, references, todos } = await carrying();
    const onDone = vi.fn();
    await mount(onDone);
    const priya = ids["Priya Nair"] ?? "";
    tick("Plan the review");
    tick("Hollis pallet claim");
    tick("Chase the VGM");
    fill(priya, "2026-03-06", "2026-03-02");
    fireEvent.click(handOverButton());
    expect(handOverButton().textContent).toBe("Handing over…");
    expect(handOverButton().disabled).toBe(true);
    await waitFor(() => expect(screen.getByRole("alert").textContent).toBe("The absence must end on or after its start"));
    expect(rig.callsOf("createHandover")).toEqual([
      [{ delegateMembershipId: priya, absentFrom: "2026-03-06", absentTo: "2026-03-02", todoIds: todos, referenceIds: [references[1]] }],
    ]);
    expect(delegateSelect().value).toBe(priya);
    expect(screen.getAllByRole("checkbox").filter((box) => (box as HTMLInputElement).checked)).toHaveLength(3);

    fill(priya, "2026-03-02", "2026-03-06");
    fireEvent.click(handOverButton());
    await waitFor(() => expect(document.querySelector(".test-result")).toBeTruthy());
    expect(document.querySelector(".test-result .is-ok")?.textContent).toBe(" Handed over 3 items. Each one is now a request waiting for your delegate.");
    const covers = teamBooks(rig).requests.filter((r) => r.recipientMembershipId === priya && r.title.startsWith("Cover: ")).map((r) => r.title);
    expect(covers).toEqual(expect.arrayContaining(["Cover: Plan the review", "Cover: Chase the VGM", "Cover: Hollis pallet claim"]));
    expect(screen.queryByRole("alert")).toBeNull();

    fireEvent.click(button("See the requests"));
    expect(onDone).toHaveBeenCalledTimes(1);
  });

  test("one item handed over reads in the singular", async () => {
    const { ids } = await carrying();
    await mount();
    tick("Castellano reefers");
    fill(ids["Tomas Hale"] ?? "", "2026-03-02", "2026-03-06");
    fireEvent.click(handOverButton());
    await waitFor(() => expect(within(document.querySelector(".work-body") as HTMLElement).getByText(/Handed over/).textContent).toBe(" Handed over 1 item. Each one is now a request waiting for your delegate."));
  });
});
