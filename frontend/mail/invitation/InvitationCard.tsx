import { useState } from "react";
import type { Invitation, RsvpResponse } from "../../core/contract/index.js";
import { errorText } from "../../core/errorText.js";
import { useRead } from "../../shell/useRead.js";
import { useWrite } from "../../shell/useWrite.js";
import { Icon } from "../../styles/icons/Icon.js";
import { inviteWhen, rsvpLabel, timeOfDay } from "./inviteWhen.js";

const ANSWERS: { response: RsvpResponse; label: string }[] = [
  { response: "ACCEPTED", label: "Accept" },
  { response: "TENTATIVE", label: "Maybe" },
  { response: "DECLINED", label: "Decline" },
];

/** The calendar invitation a message carries, with its answers; nothing when none can be read. */
export function InvitationCard({ messageId }: { messageId: string }) {
  const read = useRead((api) => api.invitationFor(messageId), [messageId]);
  // The answer given here shows at once; it is kept with its message id, as the note is.
  const [answered, setAnswered] = useState<{ messageId: string; invitation: Invitation } | null>(null);
  const write = useWrite<RsvpResponse>();
  const sending = write.running;
  const [note, setNote] = useState<{ messageId: string; text: string } | null>(null);

  const fetched = read.loading || read.failed ? null : (read.data ?? null);
  const invitation = answered?.messageId === messageId ? answered.invitation : fetched;
  if (!invitation) return null;

  const cancelled = invitation.status === "CANCELLED";
  const organiser = invitation.organizerEmail ? (invitation.organizerName ?? invitation.organizerEmail) : null;

  // How it went shows in the card's note, kept with its message.
  const answer = (response: RsvpResponse) =>
    write.run(response, async (api) => {
      try {
        const { sendAfter } = await api.rsvp(invitation.id, response);
        setAnswered({ messageId, invitation: { ...invitation, rsvp: response, rsvpAt: new Date().toISOString() } });
        setNote({ messageId, text: `Reply queued, sending ${timeOfDay(sendAfter)}. Cancel it from the outbox.` });
      } catch (failure) {
        setNote({ messageId, text: errorText(failure, "The reply could not be queued") });
      }
    });

  return (
    <section className={`invite-card${cancelled ? " is-cancelled" : ""}`} aria-label="Invitation">
      <header>
        <span className="invite-mark">
          <Icon name="calendar" size={16} />
        </span>
        <div>
          <strong>{invitation.summary || "Invitation"}</strong>
          <div className="muted small">{cancelled ? "Cancelled by the organiser" : inviteWhen(invitation)}</div>
        </div>
        {invitation.rsvp && (
          <span className={`pill answer-${invitation.rsvp.toLowerCase()}`}>{rsvpLabel(invitation.rsvp)}</span>
        )}
      </header>
      <dl className="invite-facts">
        {invitation.location && <Fact label="Where" value={invitation.location} />}
        {organiser && <Fact label="Organiser" value={organiser} />}
        {invitation.attendees.length > 0 && <Fact label="Attendees" value={String(invitation.attendees.length)} />}
        {invitation.recurrence && <Fact label="Repeats" value={invitation.recurrence} quiet />}
      </dl>
      {!cancelled &&
        (invitation.canRespond ? (
          <>
            <div className="invite-actions">
              {ANSWERS.map(({ response, label }) => (
                <button
                  key={response}
                  type="button"
                  className={`chip${invitation.rsvp === response ? " is-active" : ""}`}
                  aria-pressed={invitation.rsvp === response}
                  disabled={sending !== null}
                  onClick={() => void answer(response)}
                >
                  {sending === response ? "Sending…" : label}
                </button>
              ))}
            </div>
            <p className="muted small">The organiser gets a reply from this mailbox.</p>
          </>
        ) : (
          <p className="muted small">You can read this invitation but not answer from this mailbox.</p>
        ))}
      {note?.messageId === messageId && <p className="invite-note muted small">{note.text}</p>}
    </section>
  );
}

function Fact({ label, value, quiet = false }: { label: string; value: string; quiet?: boolean }) {
  return (
    <div>
      <dt>{label}</dt>
      <dd className={quiet ? "muted small" : undefined}>{value}</dd>
    </div>
  );
}
