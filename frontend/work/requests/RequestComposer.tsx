import { useState, type FormEvent } from "react";
import { useSessionStore } from "../../core/session/index.js";
import { useRead } from "../../shell/useRead.js";
import { useWrite } from "../../shell/useWrite.js";
import { formatDayAndMonth } from "../../shell/memberText.js";
import { WriteButton } from "../../shell/WriteButton.js";
import { ColleagueOptions } from "./ColleagueOptions.js";
import { fetchColleagues, type Colleague } from "./colleagues.js";
import { FailureLine } from "../../shell/FailureLine.js";
import { dueAtOfDay } from "./requestRows.js";

export interface RequestComposerProps {
  onClose: () => void;
  /** Called once the server has accepted the request. */
  onCreated: () => void;
}

const MIN_TITLE = 2;
const noColleagues: Colleague[] = [];

/** The form that asks a colleague for something. */
export function RequestComposer({ onClose, onCreated }: RequestComposerProps) {
  const ownId = useSessionStore((state) => state.bootstrap?.activeWorkspace?.membershipId ?? null);
  const colleagues = useRead((api) => fetchColleagues(api, ownId), [ownId]).data ?? noColleagues;
  const [recipient, setRecipient] = useState("");
  const [title, setTitle] = useState("");
  const [details, setDetails] = useState("");
  const [day, setDay] = useState("");
  const write = useWrite();
  const sending = write.running !== null;
  const error = write.error;

  const ready = recipient !== "" && title.trim().length >= MIN_TITLE;
  const chosen = colleagues.find((colleague) => colleague.membershipId === recipient);

  async function send(event: FormEvent) {
    event.preventDefault();
    if (!ready) return;
    const outcome = await write.run(
      true,
      (api) =>
        api.createRequest({
          recipientMembershipId: recipient,
          title: title.trim(),
          body: details.trim() || null,
          dueAt: dueAtOfDay(day),
        }),
      { fallback: "That request was not accepted" },
    );
    if (outcome.done) onCreated();
  }

  return (
    <form className="request-form" onSubmit={(event) => void send(event)}>
      <div className="request-form-row">
        <label className="field">
          <span>Ask</span>
          <select required value={recipient} onChange={(event) => setRecipient(event.target.value)}>
            <option value="">Choose a colleague</option>
            <ColleagueOptions colleagues={colleagues} />
          </select>
        </label>
        <label className="field">
          <span>By when</span>
          <input type="date" value={day} onChange={(event) => setDay(event.target.value)} />
        </label>
      </div>
      {chosen?.away && (
        <p className="muted small" role="status">
          {chosen.awayUntil ? `${chosen.name} is away until ${formatDayAndMonth(chosen.awayUntil)}.` : `${chosen.name} is away.`} The request waits for them.
        </p>
      )}
      <label className="field">
        <span>What do you need</span>
        <input
          required
          value={title}
          placeholder="Check the rate on the supplier's invoice"
          onChange={(event) => setTitle(event.target.value)}
        />
      </label>
      <label className="field">
        <span>Anything else</span>
        <textarea rows={3} value={details} placeholder="Optional" onChange={(event) => setDetails(event.target.value)} />
      </label>
      <FailureLine text={error} />
      <div className="row-actions">
        <WriteButton type="submit" busy={sending} busyLabel="Sending…" className="btn-primary" disabled={!ready}>
          Send request
        </WriteButton>
        <button type="button" className="link-button" onClick={onClose}>
          Cancel
        </button>
      </div>
    </form>
  );
}
