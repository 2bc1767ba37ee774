import { useState } from "react";
import { apiClient } from "../../core/api/index.js";
import type { AttendeeResponse, CalendarEvent, Member } from "../../core/contract/index.js";
import { errorText } from "../../core/errorText.js";
import { Dialog, DialogHead } from "../../shell/dialog/index.js";
import { useRead } from "../../shell/useRead.js";
import { MeetingFields } from "./MeetingFields.js";
import { MeetingSummary } from "./MeetingSummary.js";
import { formOfMeeting, meetingBody, newMeetingForm, type MeetingForm } from "./meetingForm.js";

export interface MeetingDialogProps {
  /** The meeting to show, or null to book a new one. */
  eventId: string | null;
  /** The day a new meeting starts on (year-month-day); today when absent. */
  initialDate?: string;
  onClose(): void;
  /** A meeting was booked, changed, answered or cancelled. */
  onSaved(): void;
}

const noColleagues: Member[] = [];
// A failed load offers nobody to invite.
const readColleagues = () => apiClient.members().then((members) => members.filter((member) => member.status === "ACTIVE"));

export function MeetingDialog({ eventId, initialDate, onClose, onSaved }: MeetingDialogProps) {
  const [form, setForm] = useState<MeetingForm>(() => newMeetingForm(initialDate));
  const colleagues = useRead(readColleagues, []).data ?? noColleagues;
  const loaded = useRead(() => (eventId === null ? Promise.resolve(null) : apiClient.calendarEvent(eventId)), [eventId]);
  // What an answer or a cancellation sent back replaces what was loaded.
  const [answered, setAnswered] = useState<CalendarEvent | null>(null);
  const meeting = answered ?? loaded.data ?? null;
  const [editing, setEditing] = useState(eventId === null);
  const [busy, setBusy] = useState(false);
  const [writeError, setError] = useState<string | null>(null);
  const error = writeError ?? (loaded.failed ? errorText(loaded.error, "That meeting is not available") : null);

  const run = async (write: () => Promise<void>, fallback: string) => {
    setBusy(true);
    setError(null);
    try {
      await write();
    } catch (failure) {
      setError(errorText(failure, fallback));
    } finally {
      setBusy(false);
    }
  };

  const save = () => {
    const outcome = meetingBody(form);
    if ("error" in outcome) {
      setError(outcome.error);
      return;
    }
    void run(async () => {
      if (eventId === null) await apiClient.createCalendarEvent(outcome.body);
      else await apiClient.updateCalendarEvent(eventId, outcome.body);
      onSaved();
      onClose();
    }, "That could not be saved");
  };

  const answer = (response: Exclude<AttendeeResponse, "NEEDS_ACTION">) =>
    meeting &&
    void run(async () => {
      setAnswered(await apiClient.respondToCalendarEvent(meeting.id, response));
      onSaved();
    }, "That could not be sent");

  const cancelMeeting = () =>
    meeting &&
    void run(async () => {
      setAnswered(await apiClient.cancelCalendarEvent(meeting.id));
      onSaved();
    }, "That could not be cancelled");

  const title = eventId === null ? "New meeting" : editing ? "Edit meeting" : (meeting?.title ?? "Meeting");
  const organises = meeting !== null && meeting.isOrganizer && meeting.status === "CONFIRMED";

  return (
    <Dialog className="modal event-modal" onEscape={onClose} onBackdrop={onClose}>
      <DialogHead className="panel-head" title={title} onClose={onClose} closeSize={15} />
      {meeting?.status === "CANCELLED" && (
        <div className="banner banner-warn small">This meeting was cancelled. It stays on the calendar so nobody turns up.</div>
      )}
      {editing ? (
        <MeetingFields form={form} colleagues={colleagues} change={(patch) => setForm((current) => ({ ...current, ...patch }))} />
      ) : meeting ? (
        <MeetingSummary meeting={meeting} busy={busy} answer={answer} />
      ) : (
        <p className="muted small">Loading…</p>
      )}
      {error && <div className="banner banner-warn small">{error}</div>}
      <footer className="event-actions">
        {editing ? (
          <>
            <button type="button" className="btn-ghost" onClick={onClose}>
              Cancel
            </button>
            <button type="button" className="btn-primary" disabled={busy} onClick={save}>
              {busy ? "Saving…" : eventId === null ? "Book it" : "Save changes"}
            </button>
          </>
        ) : organises ? (
          <>
            <button type="button" className="link-button danger" disabled={busy} onClick={cancelMeeting}>
              Cancel meeting
            </button>
            <button
              type="button"
              className="btn-primary"
              onClick={() => {
                setForm(formOfMeeting(meeting));
                setEditing(true);
              }}
            >
              Edit
            </button>
          </>
        ) : (
          <button type="button" className="btn-ghost" onClick={onClose}>
            Close
          </button>
        )}
      </footer>
    </Dialog>
  );
}
