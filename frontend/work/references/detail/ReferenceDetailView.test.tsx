import { act, cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import type { ReactNode } from "react";
import { afterEach, beforeEach, describe, expect, test, vi } from "vitest";
import { useNoticeStore } from "../../../core/notices/noticeStore.js";
import { useMailStore, useNavigationStore, useWorkStore } from "../../../core/stores/index.js";
import { mailWorld, minutesAgo, settle, until } from "../../../core/stores/testing/standinStores.js";
import { ReferencesView } from "../ReferencesView.js";
import { DepartmentSendDialog, type SendPaymentsDialogProps } from "../money/index.js";
import { answered, screenRig } from "../../../core/stores/testing/screenRig.js";
import { blurOnDisable } from "../../../shell/testing/focusFixup.js";

const rig = screenRig();
blurOnDisable();
beforeEach(async () => {
  await act(() => useMailStore.getState().loadMailboxes());
});
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

const world = () => rig.harness.standin.state.world;
const button = (name: string | RegExp, scope: HTMLElement = document.body) => within(scope).getByRole("button", { name }) as HTMLButtonElement;
const heading = () => screen.queryByRole("heading", { level: 1 });
const card = (title: string) => screen.getByText(title, { selector: ".context-card-head strong" }).closest(".context-card") as HTMLElement;
const fault = (op: string, message = "Refused here") =>
  rig.harness.standin.controls.addFault({ op, kind: "status", status: 422, envelope: { code: "INVALID", message }, times: 1 });

function referenceRecord(index = 0) {
  const reference = world().references[index];
  if (!reference) throw new Error(`no reference ${index}`);
  return reference;
}

/** The screen with the reference's detail open and its first reads answered. */
async function opened(index = 0, wrapper?: (props: { children: ReactNode }) => ReactNode) {
  const reference = referenceRecord(index);
  render(<ReferencesView />, { wrapper });
  await act(() => useWorkStore.getState().openReference(reference.id));
  await until(() => document.querySelector(".refs-detail") !== null, "the detail");
  await answered(rig, "the detail");
  return reference;
}

const awaitCalls = async () => {
  await answered(rig, "the answers");
};

describe("page", () => {
  test("asks once for a memory and shows it; a reload of the same reference does not ask again", async () => {
    const reference = await opened();
    await until(() => document.querySelector(".ref-summary") !== null, "the summary");
    const messages = world().messages.filter((m) => m.referenceId === reference.id).length;
    expect(card("What this is").querySelector(".card-head-tools")?.textContent).toMatch(new RegExp(`^from ${messages} messages · `));
    await awaitCalls();
    const activityReads = rig.callsOf("referenceActivity").length;
    await act(() => useWorkStore.getState().openReference(reference.id));
    await awaitCalls();
    // The same page stays: nothing asked again.
    expect(rig.callsOf("refreshReferenceMemory")).toEqual([[reference.id]]);
    expect(rig.callsOf("referenceActivity")).toHaveLength(activityReads);
  });

  test("a reference with one message asks for no memory", async () => {
    const reference = referenceRecord();
    const linked = world().messages.filter((m) => m.referenceId === reference.id);
    for (const message of linked.slice(1)) message.referenceId = null;
    await opened();
    expect(rig.callsOf("refreshReferenceMemory")).toEqual([]);
    expect(card("What this is").textContent).toContain(
      "No summary yet. One is written automatically once at least two linked messages have been analysed.",
    );
  });

  test("renaming needs two characters, then writes, reloads the reference and the plain list", async () => {
    const reference = await opened();
    fireEvent.click(button("edit"));
    const box = screen.getByRole("textbox", { name: "Title" });
    fireEvent.change(box, { target: { value: " K " } });
    fireEvent.click(button("Save"));
    await act(() => settle(30));
    expect(rig.callsOf("updateReference")).toEqual([]);
    expect(screen.getByRole("textbox", { name: "Title" })).toBeTruthy();
    rig.calls.length = 0;
    fireEvent.change(box, { target: { value: "  Kiel reefer  " } });
    fireEvent.click(button("Save"));
    await until(() => heading()?.textContent?.startsWith("Kiel reefer") === true, "the new title");
    await awaitCalls();
    expect(reference.title).toBe("Kiel reefer");
    expect(rig.callsOf("updateReference")).toEqual([[reference.id, { title: "Kiel reefer" }]]);
    expect(rig.callsOf("references")).toContainEqual([{}]);
  });

  test("codes: too short is not sent, one without digits is suspect, and a code can be removed", async () => {
    const reference = await opened();
    const add = screen.getByRole("textbox", { name: "Add code" });
    fireEvent.change(add, { target: { value: " ab " } });
    fireEvent.submit(add);
    await act(() => settle(30));
    expect(rig.callsOf("addReferenceCode")).toEqual([]);
    fireEvent.change(add, { target: { value: " abc " } });
    fireEvent.submit(add);
    // The field empties once the write is done, which can be after the new code is drawn.
    await until(() => screen.queryByText("ref: abc") !== null && (add as HTMLInputElement).value === "", "the new code");
    expect(rig.callsOf("addReferenceCode")).toEqual([[reference.id, "abc"]]);
    expect(screen.getByText("ref: abc").className).toContain("is-suspect");
    const seeded = reference.externalIds[0];
    expect(screen.getByText(`booking: ${seeded?.value}`).className).not.toContain("is-suspect");
    fireEvent.click(button("Remove abc"));
    await until(() => screen.queryByText("ref: abc") === null, "the code gone");
    expect(reference.externalIds.map((e) => e.value)).toEqual([seeded?.value]);
  });

  test.each([
    ["ACTIVE", "Close", "closed"],
    ["CLOSED", "Reopen", "active"],
    ["PROPOSED", "Confirm this is real work", "active"],
  ] as const)("a %s reference moves with %s", async (state, label, chip) => {
    const reference = referenceRecord();
    reference.state = state;
    reference.waitingOn = null;
    await opened();
    // Slow enough for the button to be drawn disabled, which takes the focus off it.
    rig.harness.standin.controls.addFault({ op: "updateReference", kind: "delay", ms: 50, times: 1 });
    const move = button(label);
    move.focus();
    fireEvent.click(move);
    await until(() => document.querySelector(".ref-head .chip")?.textContent === chip, "the new state");
    expect(reference.state).toBe(chip.toUpperCase());
    // The button stays in its place under its new label, with the focus it had.
    await until(() => !move.disabled, "the write to finish");
    expect(document.activeElement).toBe(move);
  });

  test("a reference opened from its card starts at its heading", async () => {
    const reference = referenceRecord();
    render(<ReferencesView />);
    const hit = await screen.findByRole("button", { name: `Open ${reference.title}` });
    hit.focus();
    fireEvent.click(hit);
    await until(() => document.querySelector(".refs-detail h1") !== null, "the detail");
    expect(document.activeElement).toBe(heading());
  });

  test("an archived reference has no state move", async () => {
    referenceRecord().state = "ARCHIVED";
    await opened();
    for (const label of ["Close", "Reopen", "Confirm this is real work"]) expect(screen.queryByRole("button", { name: label })).toBeNull();
  });

  test("deleting returns to the list, which no longer holds the reference; Keep withdraws the question", async () => {
    const reference = await opened();
    fireEvent.click(button("Delete…"));
    fireEvent.click(button("Keep"));
    fireEvent.click(button("Delete…"));
    fireEvent.click(button("Delete"));
    await until(() => document.querySelector(".refs-view .reference-card") !== null, "the list");
    await awaitCalls();
    expect(screen.queryByText(reference.title)).toBeNull();
    expect(world().references.some((r) => r.id === reference.id)).toBe(false);
  });
});

describe("job sheet", () => {
  const sheet = () => document.querySelector(".job-sheet") as HTMLElement;
  const fact = (label: string) =>
    [...sheet().querySelectorAll(".job-fact")].find((f) => f.querySelector("dt")?.textContent === label)?.querySelector("dd")?.textContent;
  const input = (label: string) => within(sheet()).getByLabelText(label) as HTMLInputElement;

  test("saves dates, area and waiting-on, sends a cleared date as null, and shows the facts", async () => {
    const reference = await opened();
    expect(button("Edit", sheet())).toBeTruthy();
    fireEvent.click(button("Edit", sheet()));
    await until(() => within(sheet()).queryByRole("option", { name: "Operations" }) !== null, "the areas");
    fireEvent.change(input("Starts"), { target: { value: "2026-04-01" } });
    fireEvent.change(input("Ends"), { target: { value: "2026-04-03" } });
    fireEvent.change(input("Area"), { target: { value: within(sheet()).getByRole("option", { name: "Operations" }).getAttribute("value") } });
    fireEvent.change(input("Waiting on"), { target: { value: "SUPPLIER" } });
    fireEvent.click(button("Save", sheet()));
    await until(() => fact("Area") === "Operations", "the saved facts");
    expect(fact("Runs")).toMatch(/ – /);
    expect(fact("Waiting on")).toBe("a supplier");
    expect(reference).toMatchObject({ startsOn: "2026-04-01", endsOn: "2026-04-03", waitingOn: "SUPPLIER" });

    fireEvent.click(button("Edit", sheet()));
    expect(input("Starts").value).toBe("2026-04-01");
    fireEvent.change(input("Starts"), { target: { value: "" } });
    fireEvent.click(button("Save", sheet()));
    await until(() => fact("Runs")?.startsWith("until ") === true, "the end only");
    expect(rig.callsOf("updateReference").at(-1)?.[1]).toMatchObject({ startsOn: null, endsOn: "2026-04-03" });
  });

  test("a refused save shows the message and keeps the typed values", async () => {
    await opened();
    fireEvent.click(button("Edit", sheet()));
    fireEvent.change(input("Deadline"), { target: { value: "2026-06-30" } });
    fault("updateReference", "Deadline is after the job ends");
    fireEvent.click(button("Save", sheet()));
    await until(() => sheet().querySelector(".banner-warn") !== null, "the banner");
    expect(sheet().querySelector(".banner-warn")?.textContent).toBe("Deadline is after the job ends");
    expect(input("Deadline").value).toBe("2026-06-30");
    expect(button("Save", sheet()).disabled).toBe(false);
  });
});

describe("tasks", () => {
  test("adding needs two characters; a new task can be ticked done and opened again", async () => {
    const reference = await opened();
    const tasks = card("Tasks");
    fireEvent.click(button("Add", tasks));
    const box = within(tasks).getByPlaceholderText("What has to happen");
    fireEvent.change(box, { target: { value: " x " } });
    fireEvent.submit(box);
    await act(() => settle(30));
    expect(rig.callsOf("createTodo")).toEqual([]);
    fireEvent.change(box, { target: { value: "Call the port" } });
    fireEvent.submit(box);
    await until(() => within(tasks).queryByText("Call the port") !== null, "the new task");
    await until(() => within(tasks).queryByPlaceholderText("What has to happen") === null, "the form to close");
    expect(rig.callsOf("createTodo")[0]?.[0]).toMatchObject({ title: "Call the port", referenceId: reference.id });

    const item = () => within(tasks).getByText("Call the port").closest("li") as HTMLElement;
    fireEvent.click(button("Mark done", item()));
    await until(() => item().className === "is-done", "the task done");
    expect(rig.callsOf("updateTodo").at(-1)?.[1]).toEqual({ status: "DONE" });
    await until(() => !(button("Reopen", item()) as HTMLButtonElement).disabled, "the write to finish");
    fireEvent.click(button("Reopen", item()));
    await until(() => item().className !== "is-done", "the task open");
    expect(rig.callsOf("updateTodo").at(-1)?.[1]).toEqual({ status: "TODO" });
  });
});

describe("money", () => {
  test.each([
    ["with the send dialog the frame provides, a payment is offered for sending", true],
    ["without one, nothing is", false],
  ])("%s", async (_case, provided) => {
    const reference = referenceRecord();
    await rig.context.api.createPayment({ direction: "OUT", kind: "SUPPLIER", title: "Hotel Mar", counterpartyName: "Hotel Mar", amountMinor: 10_000, currency: "EUR", referenceId: reference.id });
    const sent: SendPaymentsDialogProps[] = [];
    const Dialog = (props: SendPaymentsDialogProps) => {
      sent.push(props);
      return null;
    };
    await opened(0, provided ? ({ children }) => <DepartmentSendDialog value={Dialog}>{children}</DepartmentSendDialog> : undefined);
    const money = () => document.querySelector(".payments-panel") as HTMLElement;
    const hotel = () => [...(money()?.querySelectorAll(".payments-card") ?? [])].find((c) => c.textContent?.includes("Hotel Mar")) as HTMLElement | undefined;
    await until(() => hotel() !== undefined, "the payment");
    const send = within(hotel() as HTMLElement).queryByRole("button", { name: "Send to Finance" });
    expect(send !== null).toBe(provided);
    if (send) fireEvent.click(send);
    expect(sent.map((props) => props.payments.map((p) => p.title))).toEqual(provided ? [["Hotel Mar"]] : []);
  });
});

describe("linked mail", () => {
  const dialog = () => screen.getByRole("dialog");
  const counter = () => dialog().querySelector(".why-head-side .muted")?.textContent;
  const mailRows = () => [...dialog().querySelectorAll<HTMLElement>(".mail-modal-row")];

  function linkMore(referenceId: string, total: number) {
    const mail = mailWorld(rig);
    const have = world().messages.filter((m) => m.referenceId === referenceId).length;
    for (let i = have; i < total; i += 1) mail.add({ sentAt: minutesAgo(10_000 + i), referenceId, subject: `Linked ${i}` });
  }

  test("pages of fifty, ticks kept across pages, and unlinking every ticked message", async () => {
    const reference = referenceRecord();
    linkMore(reference.id, 120);
    await opened();
    fireEvent.click(button(/See all/));
    await until(() => mailRows().length === 50, "the first page");
    expect(counter()).toBe("1–50 of 120");
    expect(mailRows()[0]?.className).toContain("is-on");
    const firstId = rig.callsOf("referenceEmails").at(-1);
    expect(firstId?.[1]).toEqual({ limit: 50, offset: 0 });
    fireEvent.click(button("Select", mailRows()[0]));
    const ticked = [mailRows()[0]?.querySelector("strong")?.textContent];

    const older = () => button(/Older/, dialog());
    fireEvent.click(older());
    await until(() => counter() === "51–100 of 120" && !older().disabled, "the second page");
    fireEvent.click(older());
    await until(() => counter() === "101–120 of 120", "the last page");
    expect(dialog().querySelector(".mail-modal-pager")?.textContent).toContain("3 / 3");
    expect(older().disabled).toBe(true);
    fireEvent.click(button("Select", mailRows()[0]));
    ticked.push(mailRows()[0]?.querySelector("strong")?.textContent);
    expect(dialog().querySelector(".bulk-bar")?.textContent).toContain("2 selected");

    rig.calls.length = 0;
    fireEvent.click(button("Not part of this work", dialog()));
    await until(() => dialog().querySelector(".bulk-bar") === null, "the ticks emptied");
    await awaitCalls();
    expect(rig.callsOf("unlinkEmail").map(([, , reason]) => reason)).toEqual(["not_related", "not_related"]);
    const unlinked = rig.callsOf("unlinkEmail").map(([, emailId]) => world().messages.find((m) => m.id === emailId)?.subject);
    expect(unlinked).toEqual(ticked);
    expect(useWorkStore.getState().activeReference?.messageCount).toBe(118);
  });

  test("an unlink that fails stops there, goes to the window's notices and keeps the ticks", async () => {
    await opened();
    fireEvent.click(button(/See all/));
    await until(() => mailRows().length > 1, "the rows");
    fireEvent.click(button("Select", mailRows()[0]));
    fireEvent.click(button("Select", mailRows()[1]));
    fault("unlinkEmail");
    useNoticeStore.setState({ notices: [] });
    rig.calls.length = 0;
    fireEvent.click(button("Not part of this work", dialog()));
    await until(() => useNoticeStore.getState().notices.length === 1, "the failure in the notices");
    expect(rig.callsOf("unlinkEmail")).toHaveLength(1);
    expect(dialog().querySelector(".bulk-bar")?.textContent).toContain("2 selected");
  });

  test("the reading pane: a body still on the server, a task of a message without subject, and opening it in mail", async () => {
    const reference = referenceRecord();
    const newest = mailWorld(rig).add({ sentAt: minutesAgo(1), referenceId: reference.id, subject: "", bodyPending: true, bodyText: "Full text" });
    await opened();
    fireEvent.click(card("Messages").querySelector(".linked-mail-list button") as HTMLElement);
    await until(() => dialog().querySelector(".mail-modal-message h4")?.textContent === "(no subject)", "the newest message");
    await until(() => screen.queryByText("The full message is still on the mail server. Fetching it now.") !== null, "the note");
    expect(rig.callsOf("prefetchBodies")).toContainEqual([[newest.id]]);

    fireEvent.click(button("Make a task", dialog()));
    await until(() => rig.callsOf("createTodo").length === 1, "the task");
    expect(rig.callsOf("createTodo")[0]?.[0]).toMatchObject({ title: "Follow up", referenceId: reference.id, sourceEmailId: newest.id });

    fireEvent.click(button("Open in mail", dialog()));
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(useNavigationStore.getState().view).toBe("mail");
    await until(() => useMailStore.getState().selectedEmailId === newest.id, "the message selected");
    await awaitCalls();
  });
});
