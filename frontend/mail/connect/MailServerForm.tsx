import { useId, useRef, useState } from "react";
import { ConnectMailboxRequest, inputLimits, MailServerSettings, type MailboxKind } from "../../core/contract/index.js";
import { FailureLine } from "../../shell/FailureLine.js";
import { checkedRefusal, type Refusal, refusalOf, useRefusalMarks } from "../../shell/fieldRefusal.js";
import { LengthCounter } from "../../shell/LengthCounter.js";
import { openLink } from "../../shell/openExternalUrl.js";
import { useWrite } from "../../shell/useWrite.js";
import { WriteButton } from "../../shell/WriteButton.js";
import { AiWindowField } from "./AiWindowField.js";
import { DEFAULT_AI_WINDOW, type AiWindowChoice } from "./aiWindow.js";
import { settleNewMailbox, useShown } from "./connectFlow.js";
import { hostingPresets } from "./hostingPresets.js";
import type { ProviderSetup } from "./providerSetups.js";
import { choosePreset, editAddress, formReady, initialForm, SAMPLE_ADDRESS, serverChecks, serverSettings } from "./serverForm.js";
import { ServerSettings } from "./ServerSettings.js";
import { TestResultLines } from "./TestResultLines.js";
import { useConnectionTest } from "./useConnectionTest.js";

interface Props {
  setup: ProviderSetup;
  notice: string | null;
  onDone(): void;
}

const limits = {
  address: inputLimits(ConnectMailboxRequest.shape.address),
  displayName: inputLimits(ConnectMailboxRequest.shape.displayName),
  password: inputLimits(MailServerSettings.shape.password),
};

const kinds: [MailboxKind, string, string][] = [
  ["SHARED", "Shared", "Several people work it. Read state is per person and Zarim shows when a colleague is already replying."],
  ["PERSONAL", "Personal", "One person’s own address."],
];

/** Connects a mailbox over IMAP and SMTP with a password, after an optional test through the mail connector. */
export function MailServerForm({ setup, notice, onDone }: Props) {
  const help = setup.help;
  const shown = useShown();
  const kindGroup = useId();
  const [form, setForm] = useState(() => initialForm(setup));
  const [serverShown, setServerShown] = useState(setup.id === "imap");
  // What the form's own check, the server or the connection test last said against the form,
  // with the fields it names.
  const [refusal, setRefusal] = useState<Refusal | null>(null);
  const { textId, marks } = useRefusalMarks(refusal);
  const { testing, result, test } = useConnectionTest((text) => setRefusal(text === null ? null : { text, fields: [] }));
  const write = useWrite();
  const connecting = write.running !== null;
  const [aiWindow, setAiWindow] = useState<AiWindowChoice>(DEFAULT_AI_WINDOW);
  // Read when the connection is made, so a choice changed meanwhile counts.
  const chosenWindow = useRef(aiWindow);
  const chooseWindow = (choice: AiWindowChoice) => {
    chosenWindow.current = choice;
    setAiWindow(choice);
  };
  const update = (change: () => void) => {
    if (shown.current) change();
  };
  const ready = formReady(form);
  const preset = hostingPresets.find((p) => p.id === form.presetId);

  // The mailbox exists once the server took it: what follows never turns that into a failure.
  async function connect() {
    const problem = checkedRefusal(serverChecks(form));
    setRefusal(problem);
    if (problem) return;
    const outcome = await write.run(
      true,
      async (api) => {
        const { mailboxId } = await api.connectMailbox({
          address: form.address,
          displayName: form.displayName || form.address,
          kind: form.kind,
          provider: "IMAP",
          imap: serverSettings(form),
        });
        await settleNewMailbox(mailboxId, chosenWindow.current).catch(() => {});
      },
      { fallback: "Could not connect that mailbox" },
    );
    if (outcome.done) update(onDone);
    else update(() => setRefusal(refusalOf(outcome)));
  }
  const startTest = () => {
    const problem = checkedRefusal(serverChecks(form));
    if (problem) setRefusal(problem);
    else void test(serverSettings(form));
  };

  return (
    <>
      <div className="modal-body">
        {notice && <p className="muted small notice-line">{notice}</p>}
        {setup.id === "imap" && (
          <label className="field">
            <span>Who hosts this mailbox?</span>
            <select
              value={form.presetId}
              onChange={(event) => {
                const chosen = hostingPresets.find((p) => p.id === event.target.value);
                if (chosen) setForm(choosePreset(form, chosen));
              }}
            >
              {hostingPresets.map((p) => (
                <option key={p.id} value={p.id}>
                  {p.label}
                </option>
              ))}
            </select>
            {preset?.note && <span className="small muted">{preset.note}</span>}
          </label>
        )}
        {help && (
          <div className="help-panel">
            <strong>{help.title}</strong>
            <ol>
              {help.steps.map((step) => (
                <li key={step}>{step}</li>
              ))}
            </ol>
            <button type="button" className="link-button" onClick={() => void openLink(help.url)}>
              Open {new URL(help.url).host}
            </button>
          </div>
        )}
        <label className="field">
          <span>Mailbox address</span>
          <input
            type="email"
            required
            {...marks("address")}
            value={form.address}
            placeholder={SAMPLE_ADDRESS}
            {...limits.address}
            onChange={(event) => setForm(editAddress(form, event.target.value))}
          />
        </label>
        <label className="field">
          <span>Display name</span>
          <input
            {...marks("displayName")}
            value={form.displayName}
            placeholder="What this mailbox is for"
            {...limits.displayName}
            onChange={(event) => setForm({ ...form, displayName: event.target.value })}
          />
        </label>
        <LengthCounter value={form.displayName} max={limits.displayName.maxLength} />
        <fieldset className="field">
          <legend>What kind of mailbox is this?</legend>
          {kinds.map(([kind, label, text]) => (
            <label key={kind} className="radio-row">
              <input type="radio" name={kindGroup} checked={form.kind === kind} onChange={() => setForm({ ...form, kind })} />
              <span>
                {label}
                <span className="muted">{text}</span>
              </span>
            </label>
          ))}
        </fieldset>
        <label className="field">
          <span>{help ? "App password" : "Password"}</span>
          <input
            type="password"
            required
            {...marks("imap.password")}
            value={form.password}
            {...limits.password}
            onChange={(event) => setForm({ ...form, password: event.target.value })}
          />
          <span className="small muted">Stored encrypted and readable only by the sync workers. It never reaches this app again.</span>
        </label>
        <button type="button" className="link-button" onClick={() => setServerShown(!serverShown)}>
          {serverShown ? "Hide" : "Show"} server settings
        </button>
        {serverShown && <ServerSettings form={form} onChange={setForm} marks={marks} />}
        {result && <TestResultLines result={result} />}
        <FailureLine text={refusal?.text ?? null} id={textId} />
      </div>
      <AiWindowField value={aiWindow} onChange={chooseWindow} />
      <div className="modal-actions">
        <button type="button" className="btn-ghost" disabled={!ready || testing} onClick={startTest}>
          {testing ? "Testing…" : "Test connection"}
        </button>
        <WriteButton busy={connecting} busyLabel="Connecting…" className="btn-primary" disabled={!ready} onClick={() => void connect()}>
          Connect
        </WriteButton>
      </div>
    </>
  );
}
