import { useState } from "react";
import type { ApiClient } from "../../core/api/index.js";
import type { AttendeeResponse, CalendarEvent, Member } from "../../core/contract/index.js";
import { errorText } from "../../core/errorText.js";
import { Dialog, DialogHead } from "../../shell/dialog/index.js";
import { useRead } from "../../shell/useRead.js";
import { useWrite } from "../../shell/useWrite.js";
import { WriteButton } from "../../shell/WriteButton.js";
import { MeetingFields } from "./MeetingFields.js";
import { MeetingSummary } from "./MeetingSummary.js";
import { formOfMeeting, meetingBody, newMeetingForm, type MeetingForm } from "./meetingForm.js";

export interface MeetingDialogProps {
  /** The meeting to show, or null to book a new one. */
  eventId: string | null;
  /** The day a new meeting starts on (year-month-day); today when absent. */
  initialDate?: string;
  onClose(): void;
}

const noColleagues: Member[] = [];
// A failed load offers nobody to invite.
const readColleagues = (api: ApiClient) => api.members().then((members) => members.filter((member) => member.status === "ACTIVE"));

export function MeetingDialog({ eventId, initialDate, onClose }: MeetingDialogProps) {
  const [form, setForm] = useState<MeetingForm>(() => newMeetingForm(initialDate));
  const colleagues = useRead(readColleagues, []).data ?? noColleagues;
  const loaded = useRead((api) => (eventId === null ? Promise.resolve(null) : api.calendarEvent(eventId)), [eventId]);
  // What an answer or a cancellation sent back replaces what was loaded.
  const [answered, setAnswered] = useState<CalendarEvent | null>(null);
  const meeting = answered ?? loaded.data ?? null;
  const [editing, setEditing] = useState(eventId === null);
  const write = useWrite();
  const busy = write.running !== null;
  const [formError, setFormError] = useState<string | null>(null);
  const error = formError ?? write.error ?? (loaded.failed ? errorText(loaded.error, "That meeting is not available") : null);

  const save = async () => {
    const outcome = meetingBody(form);
    setFormError("error" in outcome ? outcome.error : null);
    if ("error" in outcome) return;
    const saved = await write.run(
      true,
      (api) => (eventId === null ? api.createCalendarEvent(outcome.body) : api.updateCalendarEvent(eventId, outcome.body)),
      { fallback: "That could not be saved" },
    );
    if (saved.done) onClose();
  };

  const answerWith = async (response: Exclude<AttendeeResponse, "NEEDS_ACTION">, id: string) => {
    const outcome = await write.run(true, (api) => api.respondToCalendarEvent(id, response), { fallback: "That could not be sent" });
    if (outcome.done) setAnswered(outcome.value);
  };
  const answer = (response: Exclude<AttendeeResponse, "NEEDS_ACTION">) => meeting && void answerWith(response, meeting.id);

  const cancelMeeting = async () => {
    if (!meeting) return;
    const outcome = await write.run(true, (api) => api.cancelCalendarEvent(meeting.id), { fallback: "That could not be cancelled" });
    if (outcome.done) setAnswered(outcome.value);
  };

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
            <WriteButton busy={busy} className="btn-primary" onClick={() => void save()}>
              {eventId === null ? "Book it" : "Save changes"}
            </WriteButton>
          </>
        ) : organises ? (
          <>
            <button type="button" className="link-button danger" disabled={busy} onClick={() => void cancelMeeting()}>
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
