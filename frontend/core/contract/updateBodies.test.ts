import { describe, expect, it } from "vitest";
import type { ZodType } from "zod";
import { UpdateRecordRequest } from "./businessRecords";
import { CreateEventRequest, UpdateEventRequest } from "./calendar";
import { SetNotificationPreferencesRequest, UpdateAiPolicyRequest } from "./settingsAnswers";
import { SaveEmploymentRequest } from "./structure";
import { UpdateReferenceRequest, UpdateTodoRequest } from "./workRecords";

// An update body keeps absent fields absent (the server keeps them) and null
// fields null (the server clears them); no default may fill either in.
const updates: [string, ZodType, Record<string, unknown>][] = [
  ["UpdateTodoRequest", UpdateTodoRequest, { status: "DONE", dueAt: null }],
  ["UpdateReferenceRequest", UpdateReferenceRequest, { title: "Group 4712", dueOn: null }],
  ["UpdateRecordRequest", UpdateRecordRequest, { archived: true, ownerMembershipId: null }],
  ["UpdateEventRequest", UpdateEventRequest, { title: "Supplier call", endsAt: null }],
  ["UpdateAiPolicyRequest", UpdateAiPolicyRequest, { ocrEnabled: true }],
  ["SetNotificationPreferencesRequest", SetNotificationPreferencesRequest, { quietFrom: null }],
  ["SaveEmploymentRequest", SaveEmploymentRequest, { displayTitle: null }],
];

describe.each(updates)("%s", (_name, schema, change) => {
  it("reads an empty body as no change", () => {
    expect(schema.parse({})).toStrictEqual({});
  });

  it("sends exactly the fields set, nulls included", () => {
    const sent = JSON.parse(JSON.stringify(schema.parse(change)));
    expect(sent).toStrictEqual(change);
  });
});

describe("events", () => {
  const event = { title: "Supplier call", startsAt: "2025-03-15T09:00:00.000Z" };

  it("gives a new event its defaults", () => {
    expect(CreateEventRequest.parse(event)).toMatchObject({
      allDay: false,
      visibility: "ATTENDEES",
      attendeeMembershipIds: [],
    });
  });

  it("leaves an update without allDay to keep the event's setting", () => {
    expect(UpdateEventRequest.parse(event)).not.toHaveProperty("allDay");
  });

  it("still checks the limits of an update's fields", () => {
    expect(UpdateEventRequest.safeParse({ title: "" }).success).toBe(false);
    expect(UpdateEventRequest.safeParse({ attendeeMembershipIds: Array(101).fill(crypto.randomUUID()) }).success).toBe(false);
  });
});

describe("UpdateTodoRequest", () => {
  it("distinguishes clearing a due moment from keeping it", () => {
    expect(UpdateTodoRequest.parse({ dueAt: null })).toEqual({ dueAt: null });
    expect(UpdateTodoRequest.parse({ status: "DONE" })).not.toHaveProperty("dueAt");
  });
});
