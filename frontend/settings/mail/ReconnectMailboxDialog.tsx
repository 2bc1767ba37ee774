import { useState } from "react";
import { inputLimits, MailServerSettings, type Mailbox, type MailServerConnection, type OauthProvider } from "../../core/contract/index.js";
import { serverChecks, TestResultLines, useConnectionTest } from "../../mail/index.js";
import { CloseButton, Dialog, DialogTitle } from "../../shell/dialog/index.js";
import { PasswordField } from "../../shell/signIn/PasswordField.js";
import { useRead } from "../../shell/useRead.js";
import { useWrite } from "../../shell/useWrite.js";
import { WriteButton } from "../../shell/WriteButton.js";
import { ProviderReconnect } from "./ProviderReconnect.js";
import {
  initialReconnectForm,
  reconnectReady,
  reconnectSettings,
  withKnownSettings,
  type ReconnectForm,
} from "./reconnectForm.js";
import { FailureLine } from "../../shell/FailureLine.js";
import { checkedRefusal, type Refusal, refusalOf, useRefusalMarks } from "../../shell/fieldRefusal.js";

interface Props {
  mailbox: Mailbox;
  onClose(): void;
  /** Called, and awaited, after a successful reconnection. */
  onDone(): Promise<void>;
}

const NOTHING_STORED: Partial<MailServerConnection> = {};
const SERVER_FIELDS: readonly string[] = ["username", "imapHost", "imapPort", "smtpHost", "smtpPort"];

const byProvider = (mailbox: Mailbox): mailbox is Mailbox & { provider: OauthProvider } => mailbox.provider === "GMAIL" || mailbox.provider === "MICROSOFT";

/**
 * Reconnects a mailbox the way it was connected: a provider mailbox through its provider's
 * sign-in, any other with its current password and server settings.
 */
export function ReconnectMailboxDialog({ mailbox, onClose, onDone }: Props) {
  return (
    <Dialog className="modal" onEscape={onClose}>
      <div className="modal-head">
        <DialogTitle>Reconnect {mailbox.address}</DialogTitle>
        <CloseButton onClick={onClose} />
      </div>
      {byProvider(mailbox) ? <ProviderReconnect mailbox={mailbox} onDone={onDone} /> : <ServerReconnect mailbox={mailbox} onDone={onDone} />}
    </Dialog>
  );
}

/** Takes a mailbox's current password and server settings, can test them, and hands them to the server. */
function ServerReconnect({ mailbox, onDone }: Pick<Props, "mailbox" | "onDone">) {
  const [form, setForm] = useState(() => initialReconnectForm(mailbox.address));
  const [passwordShown, setPasswordShown] = useState(false);
  // What stopped the reconnection or the test: the form's own check, the server's refusal or the
  // test's failure, with the fields it names.
  const [refusal, setShownRefusal] = useState<Refusal | null>(null);
  // The server settings are folded away until asked for, or until a refusal names one of them.
  const [serverOpen, setServerOpen] = useState(false);
  const setRefusal = (next: Refusal | null) => {
    setShownRefusal(next);
    if (next?.fields.some((path) => SERVER_FIELDS.includes(path))) setServerOpen(true);
  };
  const { textId, marks } = useRefusalMarks(refusal);
  // A test still running when the dialog closes goes on; its result is dropped.
  const { testing, result, test } = useConnectionTest((text) => setRefusal(text === null ? null : { text, fields: [] }));
  const write = useWrite();

  // The stored settings fill the fields once per mailbox; a failed read leaves the starting values.
  // Read again later (after a refused reconnection), they do not overwrite what was typed since.
  const stored = useRead((api) => api.mailboxConnection(mailbox.id), [mailbox.id], { failure: { empty: NOTHING_STORED } });
  const [filledFor, setFilledFor] = useState<string | null>(null);
  if (!stored.loading && stored.data !== undefined && filledFor !== mailbox.id) {
    const known = stored.data;
    setFilledFor(mailbox.id);
    setForm((typed) => withKnownSettings(typed, known));
  }
  const known = filledFor === mailbox.id;

  const ready = known && reconnectReady(form);
  const edit = (field: keyof ReconnectForm) => (value: string) => setForm((typed) => ({ ...typed, [field]: value }));

  async function reconnect() {
    const problem = checkedRefusal(serverChecks(form, ""));
    setRefusal(problem);
    if (problem) return;
    const settings = reconnectSettings(form);
    const outcome = await write.run(true, (api) => api.reconnectMailbox(mailbox.id, settings), { fallback: "Could not reconnect that mailbox" });
    if (outcome.done) await onDone();
    else setRefusal(refusalOf(outcome));
  }

  const startTest = () => {
    const problem = checkedRefusal(serverChecks(form, ""));
    setRefusal(problem);
    if (!problem) void test(reconnectSettings(form));
  };

  const field = (label: string, name: keyof ReconnectForm, type = "text") => (
    <label className="field">
      <span>{label}</span>
      <input {...marks(name)} type={type} value={form[name]} {...inputLimits(MailServerSettings.shape[name])} onChange={(event) => edit(name)(event.target.value)} />
    </label>
  );

  return (
    <>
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
          limits={inputLimits(MailServerSettings.shape.password)}
          marks={marks("password")}
          autoFocus
        />
        <details className="server-group" open={serverOpen} onToggle={(event) => setServerOpen(event.currentTarget.open)}>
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
        <FailureLine text={refusal?.text ?? null} id={textId} />
      </div>
      <div className="modal-actions">
        <button type="button" className="btn-ghost" disabled={!ready || testing} onClick={startTest}>
          {testing ? "Testing…" : "Test connection"}
        </button>
        <WriteButton busy={write.running !== null} busyLabel="Reconnecting…" className="btn-primary" disabled={!ready} onClick={() => void reconnect()}>
          Reconnect
        </WriteButton>
      </div>
    </>
  );
}
