import { useEffect, useState } from "react";
import { apiClient } from "../../core/api/index.js";
import type { Mailbox } from "../../core/contract/index.js";
import { errorText } from "../../core/errorText.js";
import { TestResultLines, useConnectionTest, useShown } from "../../mail/index.js";
import { CloseButton, Dialog, DialogTitle } from "../../shell/dialog/index.js";
import { PasswordField } from "../../shell/signIn/PasswordField.js";
import {
  initialReconnectForm,
  reconnectReady,
  reconnectSettings,
  withKnownSettings,
  type ReconnectForm,
} from "./reconnectForm.js";

interface Props {
  mailbox: Mailbox;
  onClose(): void;
  /** Called, and awaited, after a successful reconnection. */
  onDone(): Promise<void>;
}

/** Takes a mailbox's current password and server settings, can test them, and hands them to the server. */
export function ReconnectMailboxDialog({ mailbox, onClose, onDone }: Props) {
  const [form, setForm] = useState(() => initialReconnectForm(mailbox.address));
  const [known, setKnown] = useState(false);
  const [passwordShown, setPasswordShown] = useState(false);
  const [reconnecting, setReconnecting] = useState(false);
  const [error, setError] = useState<string | null>(null);
  // A test still running when the dialog closes goes on; its result is dropped.
  const { testing, result, test } = useConnectionTest(setError);
  const shown = useShown();
  const update = (change: () => void) => {
    if (shown.current) change();
  };

  useEffect(() => {
    let current = true;
    apiClient
      .mailboxConnection(mailbox.id)
      .then((settings) => current && setForm((typed) => withKnownSettings(typed, settings)))
      .catch(() => {})
      .finally(() => current && setKnown(true));
    return () => {
      current = false;
    };
  }, [mailbox.id]);

  const ready = known && reconnectReady(form);
  const edit = (field: keyof ReconnectForm) => (value: string) => setForm((typed) => ({ ...typed, [field]: value }));

  async function reconnect() {
    setReconnecting(true);
    setError(null);
    try {
      await apiClient.reconnectMailbox(mailbox.id, reconnectSettings(form));
    } catch (failure) {
      update(() => {
        setError(errorText(failure, "Could not reconnect that mailbox"));
        setReconnecting(false);
      });
      return;
    }
    await onDone();
  }

  const field = (label: string, name: keyof ReconnectForm, type = "text") => (
    <label className="field">
      <span>{label}</span>
      <input type={type} value={form[name]} onChange={(event) => edit(name)(event.target.value)} />
    </label>
  );

  return (
    <Dialog className="modal" onEscape={onClose}>
      <div className="modal-head">
        <DialogTitle>Reconnect {mailbox.address}</DialogTitle>
        <CloseButton onClick={onClose} />
      </div>
      <div className="modal-body">
        <p className="muted">
          {mailbox.state === "REAUTH_REQUIRED"
            ? "The mail server stopped accepting this password. Enter the current one — everything already indexed stays where it is."
            : "Enter the current password for this mailbox. Everything already indexed stays where it is."}
        </p>
        <PasswordField
          label="Password"
          value={form.password}
          onChange={edit("password")}
          shown={passwordShown}
          onToggle={() => setPasswordShown(!passwordShown)}
          autoComplete="off"
          autoFocus
        />
        <details className="server-group">
          <summary>Server settings</summary>
          {field("Username", "username")}
          <div className="grid-two">
            {field("IMAP host", "imapHost")}
            {field("IMAP port", "imapPort", "number")}
          </div>
          <div className="grid-two">
            {field("SMTP host", "smtpHost")}
            {field("SMTP port", "smtpPort", "number")}
          </div>
        </details>
        {result && <TestResultLines result={result} />}
        {error && (
          <p className="auth-error" role="alert">
            {error}
          </p>
        )}
      </div>
      <div className="modal-actions">
        <button type="button" className="btn-ghost" disabled={!ready || testing} onClick={() => void test(reconnectSettings(form))}>
          {testing ? "Testing…" : "Test connection"}
        </button>
        <button type="button" className="btn-primary" disabled={!ready || reconnecting} onClick={() => void reconnect()}>
          {reconnecting ? "Reconnecting…" : "Reconnect"}
        </button>
      </div>
    </Dialog>
  );
}
