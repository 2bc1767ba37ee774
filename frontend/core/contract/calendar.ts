// The combined calendar, its query, the organisation's own events with their
// attendees, and the requests that create, change and answer events.
import { z } from "zod";
import { RsvpResponse } from "./enums";
import { IsoTimestamp, Uuid, text } from "./values";

export const CalendarSource = z.enum([
  "event",
  "invite",
  "todo",
  "request",
  "payment",
  "document",
  "record",
  "reference",
  "absence",
]);
export type CalendarSource = z.infer<typeof CalendarSource>;

export const CalendarScope = z.enum(["all", "mine", "company"]);
export type CalendarScope = z.infer<typeof CalendarScope>;

export const EventVisibility = z.enum(["ORG", "ATTENDEES"]);
export type EventVisibility = z.infer<typeof EventVisibility>;

export const EventStatus = z.enum(["CONFIRMED", "CANCELLED"]);
export type EventStatus = z.infer<typeof EventStatus>;

export const AttendeeResponse = z.enum(["NEEDS_ACTION", "ACCEPTED", "DECLINED", "TENTATIVE"]);
export type AttendeeResponse = z.infer<typeof AttendeeResponse>;

export const CalendarItem = z.object({
  /** Built per source; not necessarily a uuid. */
  id: z.string(),
  source: CalendarSource,
  title: z.string(),
  subtitle: z.string().nullable(),
  startsAt: IsoTimestamp,
  endsAt: IsoTimestamp.nullable(),
  allDay: z.boolean(),
  overdue: z.boolean(),
  cancelled: z.boolean(),
  /** What opening the item shows. */
  targetKind: z.string().nullable(),
  targetId: z.string().nullable(),
  /** The member's answer, for invitations and events. */
  rsvp: RsvpResponse.nullable(),
});
export type CalendarItem = z.input<typeof CalendarItem>;

/** The query of `calendar`, sent as URL query parameters. */
export const CalendarQuery = z.object({
  from: IsoTimestamp,
  to: IsoTimestamp,
  scope: CalendarScope.default("all"),
  /** `CalendarSource` values joined by commas (read with `readCalendarSources`). */
  sources: z.string().optional(),
});
export type CalendarQuery = z.input<typeof CalendarQuery>;

/** The sources a `sources` text selects: pieces split at commas, trimmed, unknown ones dropped. */
export function readCalendarSources(sources: string): CalendarSource[] {
  return sources
    .split(",")
    .map((piece) => piece.trim())
    .filter((piece): piece is CalendarSource => CalendarSource.safeParse(piece).success);
}

export const EventAttendee = z.object({
  membershipId: Uuid,
  displayName: z.string().nullable(),
  response: AttendeeResponse,
  respondedAt: IsoTimestamp.nullable(),
});
export type EventAttendee = z.input<typeof EventAttendee>;

export const CalendarEvent = z.object({
  id: Uuid,
  title: z.string(),
  description: z.string().nullable(),
  location: z.string().nullable(),
  startsAt: IsoTimestamp,
  endsAt: IsoTimestamp.nullable(),
  allDay: z.boolean(),
  visibility: EventVisibility,
  status: EventStatus,
  organizerMembershipId: Uuid,
  organizerName: z.string().nullable(),
  attendees: z.array(EventAttendee),
  /** The signed-in member organises it. */
  isOrganizer: z.boolean(),
  /** The signed-in member's answer. */
  myResponse: AttendeeResponse.nullable(),
  createdAt: IsoTimestamp,
});
export type CalendarEvent = z.input<typeof CalendarEvent>;

/** The fields of an event request, without the defaults of a new event. */
const eventFields = {
  title: text({ min: 1, max: 300 }),
  description: text({ max: 5000 }).nullish(),
  location: text({ max: 300 }).nullish(),
  startsAt: IsoTimestamp,
  endsAt: IsoTimestamp.nullish(),
  allDay: z.boolean(),
  visibility: EventVisibility,
  attendeeMembershipIds: z.array(Uuid).max(100),
};

export const CreateEventRequest = z.object({
  ...eventFields,
  allDay: eventFields.allDay.default(false),
  visibility: eventFields.visibility.default("ATTENDEES"),
  attendeeMembershipIds: eventFields.attendeeMembershipIds.default([]),
});
export type CreateEventRequest = z.input<typeof CreateEventRequest>;

/** A partial update: an absent field is left as it is, with no default applied. */
export const UpdateEventRequest = z.object(eventFields).partial();
export type UpdateEventRequest = z.input<typeof UpdateEventRequest>;

/** `NEEDS_ACTION` cannot be sent. */
export const RespondToEventRequest = z.object({
  response: RsvpResponse,
});
export type RespondToEventRequest = z.input<typeof RespondToEventRequest>;
