import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, test } from "vitest";
import { until } from "../../core/stores/testing/standinStores.js";
import { InvitationCard } from "./InvitationCard.js";
import { inviteWhen, rsvpLabel } from "./inviteWhen.js";
import { answered, screenRig } from "../../core/stores/testing/screenRig.js";

const rig = screenRig({ each: "api" });
afterEach(cleanup);

const seeded = () => {
  const invitation = rig.harness.standin.state.world.invitations[0];
  if (!invitation) throw new Error("the seed has no invitation");
  return invitation;
};

async function shown(messageId = seeded().emailId) {
  const view = render(<InvitationCard messageId={messageId} />);
  await until(() => rig.calls.length > 0, "the invitation");
  await answered(rig, "the invitation");
  await act(async () => {});
  return view;
}

const card = () => document.querySelector(".invite-card");
const facts = () => [...document.querySelectorAll(".invite-facts > div")].map((fact) => fact.textContent);
const answers = () => screen.queryAllByRole("button").map((b) => [b.textContent, b.getAttribute("aria-pressed")]);

describe("InvitationCard against the stand-in", () => {
  test("shows the invitation's time, facts and answers", async () => {
    await shown();
    const invitation = seeded();
    expect(card()?.className).toBe("invite-card");
    expect(card()?.querySelector("strong")?.textContent).toBe("Quarterly carrier review");
    expect(card()?.querySelector("header .muted")?.textContent).toBe(inviteWhen(invitation));
    expect(facts()).toEqual(["WhereVideo call", "OrganiserAndrius Petrauskas", "Attendees2"]);
    expect(answers()).toEqual([
      ["Accept", "false"],
      ["Maybe", "false"],
      ["Decline", "false"],
    ]);
    expect(screen.getByText("The organiser gets a reply from this mailbox.")).toBeTruthy();
    expect(card()?.querySelector(".pill")).toBeNull();
  });

  test("answering Maybe queues the reply, marks Maybe and shows the pill at once; the quiet re-read keeps it", async () => {
    await shown();
    fireEvent.click(screen.getByRole("button", { name: "Maybe" }));
    expect(answers().map(([label]) => label)).toEqual(["Accept", "Sending…", "Decline"]);
    expect(screen.getAllByRole("button").every((b) => (b as HTMLButtonElement).disabled)).toBe(true);
    await screen.findByText(/^Reply queued, sending \d\d.\d\d.*\. Cancel it from the outbox\.$/);
    expect(answers()).toEqual([
      ["Accept", "false"],
      ["Maybe", "true"],
      ["Decline", "false"],
    ]);
    expect(card()?.querySelector(".pill")?.textContent).toBe("Tentative");
    expect(seeded().rsvp).toBe("TENTATIVE");
    expect(rig.callsOf("rsvp")).toEqual([[seeded().id, "TENTATIVE"]]);
    await until(() => rig.callsOf("invitationFor").length === 2, "the re-read the answer announced");
    await act(async () => {});
    expect(card()?.querySelector(".pill")?.textContent).toBe("Tentative");
  });

  test("a refused answer shows the server's message and keeps the earlier answer marked", async () => {
    seeded().rsvp = "ACCEPTED";
    await shown();
    rig.harness.standin.controls.addFault({
      op: "rsvp",
      status: 409,
      kind: "status",
      envelope: { code: "MAILBOX_READ_ONLY", message: "This mailbox cannot send right now" },
    });
    fireEvent.click(screen.getByRole("button", { name: "Decline" }));
    await screen.findByText("This mailbox cannot send right now");
    expect(answers()).toEqual([
      ["Accept", "true"],
      ["Maybe", "false"],
      ["Decline", "false"],
    ]);
    expect(card()?.querySelector(".pill")?.textContent).toBe("Accepted");
  });

  test("a cancelled event shows no time and no answers, even when the mailbox may answer", async () => {
    Object.assign(seeded(), { status: "CANCELLED", canRespond: true });
    await shown();
    expect(card()?.className).toBe("invite-card is-cancelled");
    expect(card()?.querySelector("header .muted")?.textContent).toBe("Cancelled by the organiser");
    expect([screen.queryAllByRole("button"), card()?.querySelectorAll("p").length]).toEqual([[], 0]);
  });

  test("a mailbox that may not answer reads the invitation without buttons", async () => {
    seeded().canRespond = false;
    await shown();
    expect(screen.queryAllByRole("button")).toEqual([]);
    expect(screen.getByText("You can read this invitation but not answer from this mailbox.")).toBeTruthy();
  });

  test("facts show only when present; a name without an organiser address is no organiser", async () => {
    Object.assign(seeded(), { location: null, organizerEmail: null, attendees: [], recurrence: "Every Monday" });
    await shown();
    expect(facts()).toEqual(["RepeatsEvery Monday"]);
  });

  test.each([
    ["a message without an invitation", () => rig.harness.standin.state.world.messages.find((m) => m.id !== seeded().emailId)?.id],
    [
      "a failed load",
      () => {
        rig.harness.standin.controls.addFault({ op: "invitationFor", kind: "status", status: 500 });
        return seeded().emailId;
      },
    ],
  ])("%s shows no card and no error", async (_case, messageOf) => {
    const { container } = await shown(messageOf() ?? "");
    expect(container.innerHTML).toBe("");
  });
});

describe("inviteWhen", () => {
  const at = (local: string) => new Date(local).toISOString();
  const day = (local: string) =>
    new Date(local).toLocaleDateString(undefined, { weekday: "long", day: "numeric", month: "long" });
  const time = (local: string) => new Date(local).toLocaleTimeString(undefined, { hour: "2-digit", minute: "2-digit" });

  test.each([
    ["an all-day event: the date alone", { startsAt: at("2026-03-10T00:00"), endsAt: null, allDay: true }, day("2026-03-10T00:00")],
    [
      "a timed event with an end",
      { startsAt: at("2026-03-10T09:05"), endsAt: at("2026-03-10T10:30"), allDay: false },
      `${day("2026-03-10T09:05")}, ${time("2026-03-10T09:05")} – ${time("2026-03-10T10:30")}`,
    ],
    [
      "a timed event without an end",
      { startsAt: at("2026-03-10T09:05"), endsAt: null, allDay: false },
      `${day("2026-03-10T09:05")}, ${time("2026-03-10T09:05")}`,
    ],
    [
      "an event over several days: only the start's date",
      { startsAt: at("2026-03-10T09:00"), endsAt: at("2026-03-12T17:00"), allDay: false },
      `${day("2026-03-10T09:00")}, ${time("2026-03-10T09:00")} – ${time("2026-03-12T17:00")}`,
    ],
  ])("%s", (_case, invitation, text) => {
    expect(inviteWhen(invitation)).toBe(text);
  });

  test("the answer labels", () => {
    expect((["ACCEPTED", "DECLINED", "TENTATIVE"] as const).map(rsvpLabel)).toEqual(["Accepted", "Declined", "Tentative"]);
  });
});
