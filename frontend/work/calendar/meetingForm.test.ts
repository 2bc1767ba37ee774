import { afterEach, describe, expect, test } from "vitest";
import { buildCalendarEvent } from "../../core/contract/fixtures/index.js";
import { formOfMeeting, meetingBody, newMeetingForm, type MeetingForm } from "./meetingForm.js";

const zoneAtStart = process.env.TZ;
afterEach(() => {
  process.env.TZ = zoneAtStart;
});

const form = (patch: Partial<MeetingForm>): MeetingForm => ({ ...newMeetingForm("2026-03-29"), title: "Review", ...patch });

describe("the body a form sends", () => {
  test.each([
    ["an empty title", { title: "   " }, "Give the meeting a name"],
    ["an end before the start", { start: "10:00", end: "09:30" }, "It ends before it starts"],
    ["an empty title before a reversed time", { title: "", start: "10:00", end: "09:30" }, "Give the meeting a name"],
  ])("stops on %s", (_what, patch, error) => {
    expect(meetingBody(form(patch))).toEqual({ error });
  });

  test("sends local moments, trimmed texts and nulls for empty ones, even across a change of clocks", () => {
    process.env.TZ = "Europe/Madrid";
    const outcome = meetingBody(form({ title: "  Review ", start: "01:30", end: "10:00", location: "  ", notes: " agenda ", attendeeIds: ["b", "a"] }));
    expect(outcome).toEqual({
      body: {
        title: "Review",
        description: "agenda",
        location: null,
        startsAt: "2026-03-29T00:30:00.000Z",
        endsAt: "2026-03-29T08:00:00.000Z",
        allDay: false,
        visibility: "ATTENDEES",
        attendeeMembershipIds: ["b", "a"],
      },
    });
  });

  test.each([
    ["an end equal to the start", { start: "10:00", end: "10:00" }, "2026-03-29T08:00:00.000Z", "2026-03-29T08:00:00.000Z"],
    ["an all-day meeting, whatever its times", { allDay: true, start: "14:00", end: "09:00" }, "2026-03-28T23:00:00.000Z", null],
  ])("accepts %s", (_what, patch, startsAt, endsAt) => {
    process.env.TZ = "Europe/Madrid";
    const outcome = meetingBody(form(patch));
    expect("body" in outcome && [outcome.body.startsAt, outcome.body.endsAt]).toEqual([startsAt, endsAt]);
  });
});

describe("the form of a loaded meeting", () => {
  // Booked at local midnight and 00:30 in each zone, read back in the same zone.
  test.each([
    ["America/Los_Angeles", "2026-03-10T07:00:00.000Z", true, "2026-03-10", "00:00", "00:00"],
    ["Pacific/Kiritimati", "2026-03-09T10:00:00.000Z", true, "2026-03-10", "00:00", "00:00"],
    ["Pacific/Kiritimati", "2026-03-09T10:30:00.000Z", false, "2026-03-10", "00:30", "00:30"],
  ])("in %s a meeting at %s keeps its local day", (zone, startsAt, allDay, day, start, end) => {
    process.env.TZ = zone;
    const meeting = buildCalendarEvent({ startsAt, endsAt: null, allDay });
    expect(formOfMeeting(meeting)).toMatchObject({ day, start, end, allDay });
  });

  test("takes empty texts for missing notes and place, and the attendees in order", () => {
    const meeting = buildCalendarEvent({
      description: null,
      location: null,
      attendees: [
        { membershipId: "b0000000-0000-4000-8000-000000000002", displayName: null, response: "NEEDS_ACTION", respondedAt: null },
        { membershipId: "a0000000-0000-4000-8000-000000000001", displayName: null, response: "ACCEPTED", respondedAt: null },
      ],
    });
    expect(formOfMeeting(meeting)).toMatchObject({
      notes: "",
      location: "",
      attendeeIds: ["b0000000-0000-4000-8000-000000000002", "a0000000-0000-4000-8000-000000000001"],
    });
  });
});
