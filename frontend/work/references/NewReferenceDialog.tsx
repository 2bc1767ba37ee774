import { useState, type FormEvent } from "react";
import { useMailStore, useWorkStore } from "../../core/stores/index.js";
import { liveTermLabel } from "../../core/terminology/index.js";
import { Dialog, DialogHead } from "../../shell/dialog/index.js";
import { useWrite } from "../../shell/useWrite.js";

/** A reference made by hand; its detail opens once it exists. Escape does not close it. */
export function NewReferenceDialog({ onClose }: { onClose: () => void }) {
  const term = liveTermLabel("reference");
  const mailboxes = useMailStore((s) => s.mailboxes);
  const [title, setTitle] = useState("");
  const [number, setNumber] = useState("");
  const [picked, setPicked] = useState<string | null>(null);
  const mailboxId = picked ?? mailboxes[0]?.id ?? "";
  const write = useWrite();
  const sending = write.running !== null;
  const error = write.error;

  async function submit(event: FormEvent) {
    event.preventDefault();
    const value = number.trim();
    const outcome = await write.run(
      true,
      async () => {
        const work = useWorkStore.getState();
        const referenceId = await work.createReference({
          title: title.trim(),
          primaryMailboxId: mailboxId || null,
          externalIds: value ? [{ label: "ref", value }] : [],
          emailIds: [],
        });
        await work.openReference(referenceId);
      },
      { fallback: "That could not be created" },
    );
    if (outcome.done) onClose();
  }

  return (
    <Dialog onBackdrop={onClose}>
      <DialogHead title={`New ${term}`} onClose={onClose} />
      <form className="modal-body" onSubmit={(event) => void submit(event)}>
        {error && <div className="banner banner-warn">{error}</div>}
        <label className="field">
          <span>What is this work?</span>
          <input
            type="text"
            placeholder="What this piece of work is"
            required
            autoFocus
            maxLength={300}
            value={title}
            onChange={(event) => setTitle(event.target.value)}
          />
        </label>
        <label className="field">
          <span>Your reference number (optional)</span>
          <input
            type="text"
            placeholder="Your own reference number"
            maxLength={80}
            value={number}
            onChange={(event) => setNumber(event.target.value)}
          />
          <small className="muted">Mail carrying this number is matched to the work automatically, across your whole history.</small>
        </label>
        <label className="field">
          <span>Mailbox</span>
          <select value={mailboxId} onChange={(event) => setPicked(event.target.value)}>
            {mailboxes.map((mailbox) => (
              <option key={mailbox.id} value={mailbox.id}>
                {mailbox.displayName || mailbox.address}
              </option>
            ))}
          </select>
          <small className="muted">Decides who can see this work.</small>
        </label>
        <div className="modal-foot">
          <button type="button" className="btn btn-ghost" onClick={onClose}>
            Cancel
          </button>
          <button type="submit" className="btn btn-primary" disabled={sending || title.trim() === ""}>
            Create
          </button>
        </div>
      </form>
    </Dialog>
  );
}
