import { useState, type FormEvent } from "react";
import { apiClient } from "../../core/api/index.js";
import { errorText } from "../../core/errorText.js";
import { useSessionStore } from "../../core/session/index.js";
import { useRead } from "../../shell/useRead.js";
import { ColleagueOptions } from "./ColleagueOptions.js";
import { fetchColleagues, type Colleague } from "./colleagues.js";
import { ErrorLine } from "./ErrorLine.js";
import { dueAtOfDay } from "./requestRows.js";

export interface RequestComposerProps {
  onClose: () => void;
  /** Awaited once the server has accepted the request. */
  onCreated: () => Promise<void> | void;
}

const MIN_TITLE = 2;
const noColleagues: Colleague[] = [];

/** The form that asks a colleague for something. */
export function RequestComposer({ onClose, onCreated }: RequestComposerProps) {
  const ownId = useSessionStore((state) => state.bootstrap?.activeWorkspace?.membershipId ?? null);
  const colleagues = useRead(() => fetchColleagues(ownId), [ownId]).data ?? noColleagues;
  const [recipient, setRecipient] = useState("");
  const [title, setTitle] = useState("");
  const [details, setDetails] = useState("");
  const [day, setDay] = useState("");
  const [sending, setSending] = useState(false);
  const [error, setError] = useState<string | null>(null);

  const ready = recipient !== "" && title.trim().length >= MIN_TITLE;

  async function send(event: FormEvent) {
    event.preventDefault();
    if (!ready || sending) return;
    setSending(true);
    setError(null);
    try {
      await apiClient.createRequest({
        recipientMembershipId: recipient,
        title: title.trim(),
        body: details.trim() || null,
        dueAt: dueAtOfDay(day),
      });
      await onCreated();
    } catch (failure) {
      setError(errorText(failure, "That request was not accepted"));
    } finally {
      setSending(false);
    }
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
      <ErrorLine text={error} />
      <div className="row-actions">
        <button type="submit" className="btn-primary" disabled={sending || !ready}>
          {sending ? "Sending…" : "Send request"}
        </button>
        <button type="button" className="link-button" onClick={onClose}>
          Cancel
        </button>
      </div>
    </form>
  );
}
