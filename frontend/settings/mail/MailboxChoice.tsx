import type { Mailbox } from "../../core/contract/index.js";

/** "Mailbox": every mailbox (null) or one of them, by its display name, else its address. */
export function MailboxChoice({ mailboxes, value, onChange }: { mailboxes: readonly Mailbox[]; value: string | null; onChange: (mailboxId: string | null) => void }) {
  return (
    <label className="field">
      <span>Mailbox</span>
      <select value={value ?? ""} onChange={(event) => onChange(event.target.value === "" ? null : event.target.value)}>
        <option value="">Every mailbox</option>
        {mailboxes.map((mailbox) => (
          <option key={mailbox.id} value={mailbox.id}>
            {mailbox.displayName || mailbox.address}
          </option>
        ))}
      </select>
    </label>
  );
}
