import type { Invitation, RsvpResponse } from "../../core/contract/index.js";

export const timeOfDay = (moment: string) =>
  new Date(moment).toLocaleTimeString(undefined, { hour: "2-digit", minute: "2-digit" });

/** The invitation's time: the start's date, then its start and end times unless it lasts all day. */
export function inviteWhen(invitation: Pick<Invitation, "startsAt" | "endsAt" | "allDay">): string {
  const date = new Date(invitation.startsAt).toLocaleDateString(undefined, {
    weekday: "long",
    day: "numeric",
    month: "long",
  });
  if (invitation.allDay) return date;
  const start = timeOfDay(invitation.startsAt);
  return invitation.endsAt ? `${date}, ${start} – ${timeOfDay(invitation.endsAt)}` : `${date}, ${start}`;
}

export function rsvpLabel(response: RsvpResponse): string {
  if (response === "ACCEPTED") return "Accepted";
  if (response === "DECLINED") return "Declined";
  return "Tentative";
}
