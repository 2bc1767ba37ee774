import { act, cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, describe, expect, test, vi } from "vitest";
import { demoIds, until } from "../../core/stores/testing/standinStores.js";
import { CalendarView } from "./CalendarView.js";
import { MeetingDialog } from "./MeetingDialog.js";
import { dayKey } from "./calendarDays.js";
import { answered, screenRig } from "../../core/stores/testing/screenRig.js";
import { typePastLimit } from "../../shell/testing/typePastLimit.js";

const rig = screenRig();
afterEach(cleanup);

const world = () => rig.harness.standin.state.world;
const events = () => rig.harness.standin.state.books(demoIds.organization).events;
const eventTitled = (title: string) => {
  const event = events().find((e) => e.title === title);
  if (!event) throw new Error(`no meeting "${title}"`);
  return event;
};
const membershipOf = (userId: string) => world().memberships.find((m) => m.userId === userId && m.organizationId === demoIds.organization);
const dialog = () => screen.getByRole("dialog");
const button = (name: string | RegExp) => within(dialog()).getByRole("button", { name }) as HTMLButtonElement;
const field = (label: string) => within(dialog()).getByLabelText(label) as HTMLInputElement;
const type = (label: string, value: string) => fireEvent.change(field(label), { target: { value } });
const buttonTexts = (selector: string) => [...dialog().querySelectorAll(`${selector} button`)].map((b) => b.textContent);
const fault = (op: string, message: string) =>
  rig.harness.standin.controls.addFault({ op, kind: "status", status: 409, envelope: { code: "REFUSED", message }, times: 1 });

function openDialog(eventId: string | null) {
  const handlers = { onClose: vi.fn() };
  render(<MeetingDialog eventId={eventId} {...handlers} />);
  return handlers;
}

describe("booking", () => {
  test("from the day pane: the selected day, nine to ten, attendees only; the calendar reloads with it", async () => {
    const elena = membershipOf(demoIds.users.elena);
    if (elena) elena.status = "SUSPENDED";
    render(<CalendarView />);
    await until(() => rig.callsOf("calendar").length === 1 && !screen.queryByText("Loading…"), "the calendar");
    fireEvent.click(screen.getByRole("button", { name: "Book a meeting on this day" }));
    expect(screen.getByRole("heading", { name: "New meeting" })).toBeTruthy();
    expect([field("Day").value, field("From").value, field("To").value]).toEqual([dayKey(new Date()), "09:00", "10:00"]);
    expect(within(dialog()).getByRole("button", { name: "Just the people in it" }).className).toContain("is-active");
    expect(within(dialog()).getByText("Only the organiser and the people invited can see it.")).toBeTruthy();
    await until(() => dialog().querySelectorAll(".event-people-list button").length > 0, "the colleagues");
    expect(buttonTexts(".event-people-list")).toEqual(["Mira Lindqvist", "Tomas Hale", "Priya Nair", "Jonas Berg"]);

    type("Name", "  Quarter planning ");
    type("Where", "  ");
    fireEvent.click(button("Jonas Berg"));
    fireEvent.click(button("Priya Nair"));
    fireEvent.click(button("Tomas Hale"));
    fireEvent.click(button("Tomas Hale"));
    fireEvent.click(button("Book it"));
    await until(() => !screen.queryByRole("dialog"), "the dialog to close");

    const [body] = rig.callsOf("createCalendarEvent").map(([b]) => b);
    const jonas = membershipOf(demoIds.users.jonas)?.id;
    const priya = membershipOf(demoIds.users.priya)?.id;
    const nine = new Date();
    nine.setHours(9, 0, 0, 0);
    expect(body).toEqual({
      title: "Quarter planning", description: null, location: null, startsAt: nine.toISOString(), endsAt: new Date(nine.getTime() + 3_600_000).toISOString(),
      allDay: false, visibility: "ATTENDEES", attendeeMembershipIds: [jonas, priya],
    });
    await until(() => rig.callsOf("calendar").length === 2 && !!screen.queryByText("Quarter planning", { selector: ".calendar-day-list *" }), "the reload");
  });

  test.each([
    ["an empty name", [["Name", "  "]], "Give the meeting a name"],
    ["an end before the start", [["Name", "Review"], ["From", "10:00"], ["To", "09:30"]], "It ends before it starts"],
  ])("stops on %s without sending", (_what, inputs, error) => {
    const { onClose } = openDialog(null);
    for (const [label, value] of inputs as [string, string][]) type(label, value);
    fireEvent.click(button("Book it"));
    expect(within(dialog()).getByText(error)).toBeTruthy();
    expect(rig.callsOf("createCalendarEvent")).toHaveLength(0);
    expect(onClose).not.toHaveBeenCalled();
  });

  test("an all-day meeting hides its times and a refusal keeps the form", async () => {
    openDialog(null);
    type("Name", "Offsite");
    fireEvent.click(within(dialog()).getByLabelText("All day"));
    expect(within(dialog()).queryByLabelText("From")).toBeNull();
    fault("createCalendarEvent", "Calendar is read-only today");
    fireEvent.click(button("Book it"));
    await until(() => !!within(dialog()).queryByText("Calendar is read-only today"), "the refusal");
    expect(field("Name").value).toBe("Offsite");
    expect(button("Book it").disabled).toBe(false);
    expect(rig.callsOf("createCalendarEvent")[0]?.[0]).toMatchObject({ allDay: true, endsAt: null });
  });

  test("a name, a place and notes typed past their limits stop at them and are booked whole", async () => {
    openDialog(null);
    const title = await typePastLimit(field("Name"), 300);
    const location = await typePastLimit(field("Where"), 300);
    const notes = await typePastLimit(field("Notes"), 5000);
    expect([field("Name").value, field("Where").value, field("Notes").value]).toEqual([title.slice(0, 300), location.slice(0, 300), notes.slice(0, 5000)]);
    expect([...dialog().querySelectorAll(".length-counter")].map((counter) => counter.textContent)).toEqual(["300 / 300", "300 / 300", "5000 / 5000"]);
    fireEvent.click(button("Book it"));
    await until(() => rig.callsOf("createCalendarEvent").length === 1, "the booking");
    await answered(rig, "the booking");
    expect(rig.callsOf("createCalendarEvent")[0]?.[0]).toMatchObject({ title: title.slice(0, 300), location: location.slice(0, 300), description: notes.slice(0, 5000) });
  });
});

describe("an existing meeting", () => {
  test("an invitee answers and stays in the dialog; only Close is offered", async () => {
    const meeting = eventTitled("Month-end close");
    const { onClose } = openDialog(meeting.id);
    expect(within(dialog()).getByText("Loading…")).toBeTruthy();
    await until(() => !!screen.queryByRole("heading", { name: "Month-end close" }), "the meeting");
    expect(within(dialog()).getByText("Jonas Berg booked it")).toBeTruthy();
    expect(buttonTexts(".event-answer")).toEqual(["Accept", "Maybe", "Decline"]);
    expect(button("Accept").className).toContain("is-active");
    expect(buttonTexts(".event-actions")).toEqual(["Close"]);

    fireEvent.click(button("Maybe"));
    await until(() => button("Maybe").className.includes("is-active"), "the answer");
    expect(rig.callsOf("respondToCalendarEvent")).toEqual([[meeting.id, "TENTATIVE"]]);
    expect(onClose).not.toHaveBeenCalled();
    expect(dialog().querySelector(".answer-tentative")?.textContent).toBe("Maybe");

    fault("respondToCalendarEvent", "Answers are closed");
    fireEvent.click(button("Decline"));
    await until(() => !!within(dialog()).queryByText("Answers are closed"), "the refusal");
    expect(button("Maybe").className).toContain("is-active");
    expect(button("Decline").disabled).toBe(false);
  });

  test("the organiser edits every field and saves; the form shows the meeting's own values", async () => {
    const meeting = eventTitled("Team lunch");
    const { onClose } = openDialog(meeting.id);
    await until(() => !!screen.queryByRole("button", { name: "Edit" }), "the meeting");
    expect(within(dialog()).getByText("Mira Lindqvist booked it · on the company calendar")).toBeTruthy();
    expect(dialog().querySelector(".event-answer")).toBeNull();
    fireEvent.click(button("Edit"));
    expect(screen.getByRole("heading", { name: "Edit meeting" })).toBeTruthy();
    expect(field("Name").value).toBe("Team lunch");
    expect(field("Day").value).toBe(dayKey(meeting.startsAt));
    expect(within(dialog()).getByRole("button", { name: "Company calendar" }).className).toContain("is-active");
    type("Name", "Team dinner");
    type("To", "23:59");
    fireEvent.click(button("Save changes"));
    await until(() => onClose.mock.calls.length === 1, "the dialog to close");
    const [[id, body]] = rig.callsOf("updateCalendarEvent") as [[string, Record<string, unknown>]];
    expect(id).toBe(meeting.id);
    expect(Object.keys(body).sort()).toEqual(["allDay", "attendeeMembershipIds", "description", "endsAt", "location", "startsAt", "title", "visibility"]);
    expect(body).toMatchObject({ title: "Team dinner", location: "Harbour Café", visibility: "ORG", attendeeMembershipIds: meeting.attendees.map((a) => a.membershipId) });
    expect(eventTitled("Team dinner").id).toBe(meeting.id);
  });

  test("the organiser cancels without a question; the banner shows and only Close remains", async () => {
    const meeting = eventTitled("Team lunch");
    openDialog(meeting.id);
    await until(() => !!screen.queryByRole("button", { name: "Cancel meeting" }), "the meeting");
    fireEvent.click(button("Cancel meeting"));
    await until(() => !!within(dialog()).queryByText(/This meeting was cancelled/), "the cancellation");
    expect(buttonTexts(".event-actions")).toEqual(["Close"]);
    expect(eventTitled("Team lunch").status).toBe("CANCELLED");
  });

  test("a meeting that cannot be read keeps Loading… under the server's message", async () => {
    openDialog(crypto.randomUUID());
    await until(() => !!dialog().querySelector(".banner-warn"), "the failure");
    expect(within(dialog()).getByText("Loading…")).toBeTruthy();
    expect(dialog().querySelector(".banner-warn")?.textContent).not.toBe("");
  });

  test("Escape and the backdrop close it; a press inside does not", () => {
    const { onClose } = openDialog(null);
    fireEvent.mouseDown(dialog());
    expect(onClose).not.toHaveBeenCalled();
    act(() => {
      document.dispatchEvent(new KeyboardEvent("keydown", { key: "Escape" }));
    });
    fireEvent.mouseDown(document.querySelector(".modal-backdrop") as HTMLElement);
    expect(onClose).toHaveBeenCalledTimes(2);
  });
});
