import { useId, useState } from "react";
import type { ApiClient } from "../../../core/api/index.js";
import { inputLimits, SplitReferenceRequest, type Reference } from "../../../core/contract/index.js";
import { useWorkStore } from "../../../core/stores/index.js";
import { Dialog, DialogHead } from "../../../shell/dialog/index.js";
import { LengthCounter } from "../../../shell/LengthCounter.js";
import { useRead } from "../../../shell/useRead.js";
import { useWrite } from "../../../shell/useWrite.js";
import { FailureLine } from "../../../shell/FailureLine.js";

/** Only the first linked messages can be moved. */
const SPLIT_LIMIT = 200;
const MIN_TITLE_LENGTH = 2;
const titleLimits = inputLimits(SplitReferenceRequest.shape.newTitle);

type ReferenceEmail = Awaited<ReturnType<ApiClient["referenceEmails"]>>[number];

export interface SplitReferenceDialogProps {
  reference: Pick<Reference, "id" | "title">;
  onClose(): void;
}

const senderOf = (mail: ReferenceEmail) => mail.fromName || mail.fromAddress || "Unknown";

/** Moves ticked messages of the reference into a new one, then opens that one. */
export function SplitReferenceDialog({ reference, onClose }: SplitReferenceDialogProps) {
  // Read once on opening; a failure gives an empty list.
  const { data, failed } = useRead((api) => api.referenceEmails(reference.id, { limit: SPLIT_LIMIT }), [reference.id]);
  const emails: ReferenceEmail[] | null = failed ? [] : (data ?? null);
  const [chosen, setChosen] = useState<string[]>([]);
  const [name, setName] = useState("");
  const write = useWrite();
  const splitting = write.running !== null;
  const failure = write.error;
  const nameId = useId();

  const toggle = (emailId: string, ticked: boolean) =>
    setChosen((list) => (ticked ? [...list, emailId] : list.filter((id) => id !== emailId)));

  const split = async () => {
    const outcome = await write.run(true, () => useWorkStore.getState().splitReference(reference.id, { emailIds: chosen, newTitle: name.trim() }), {
      fallback: "That split was not accepted",
    });
    if (!outcome.done) return;
    try {
      await useWorkStore.getState().openReference(outcome.value);
    } finally {
      onClose();
    }
  };

  const ready = !splitting && chosen.length > 0 && name.trim().length >= MIN_TITLE_LENGTH;
  return (
    <Dialog className="modal modal-split" onEscape={onClose} onBackdrop={onClose}>
      <DialogHead title="Split this into a second reference" onClose={onClose} />
      <div className="modal-body">
        <p className="muted small">
          {`Tick the messages that belong to the other job. They move to a new reference with their own history; everything else stays on “${reference.title}”.`}
        </p>
        <div className="field">
          <label htmlFor={nameId}>Name the new reference</label>
          <input id={nameId} value={name} placeholder="What the other job is" {...titleLimits} onChange={(event) => setName(event.target.value)} />
          <LengthCounter value={name} max={titleLimits.maxLength} />
        </div>
        {emails?.length === 0 && <p className="muted">This reference has no linked messages to split.</p>}
        {emails && emails.length > 0 && (
          <ul className="split-list">
            {emails.map((mail) => (
              <li key={mail.emailId}>
                <label>
                  <input
                    type="checkbox"
                    checked={chosen.includes(mail.emailId)}
                    onChange={(event) => toggle(mail.emailId, event.target.checked)}
                  />
                  <span className="split-main">
                    <strong>{mail.subject || "(no subject)"}</strong>
                    <span className="muted small">{`${senderOf(mail)} · ${new Date(mail.sentAt).toLocaleDateString()}`}</span>
                  </span>
                </label>
              </li>
            ))}
          </ul>
        )}
        <FailureLine text={failure} />
      </div>
      <div className="modal-actions">
        <button type="button" className="btn-ghost" onClick={onClose}>
          Cancel
        </button>
        <button type="button" className="btn-primary" disabled={!ready} onClick={() => void split()}>
          {splitting ? "Splitting…" : `Split ${chosen.length} out`}
        </button>
      </div>
    </Dialog>
  );
}
