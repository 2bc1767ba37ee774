import { inputLimits, MailServerSettings, type ConnectionSecurity } from "../../core/contract/index.js";
import type { FieldMarks } from "../../shell/fieldRefusal.js";
import { changeSecurity, editImapHost, SAMPLE_ADDRESS, type Protocol, type ServerForm } from "./serverForm.js";

const securityLabels: Readonly<Record<Protocol, [ConnectionSecurity, string][]>> = {
  imap: [
    ["SSL", "SSL/TLS — usually port 993"],
    ["STARTTLS", "STARTTLS — usually port 143"],
    ["NONE", "None — only for a server on your own network"],
  ],
  smtp: [
    ["SSL", "SSL/TLS — usually port 465"],
    ["STARTTLS", "STARTTLS — usually port 587"],
    ["NONE", "None — only for a server on your own network"],
  ],
};

interface Props {
  form: ServerForm;
  onChange(form: ServerForm): void;
  /** The marks of the input for a field of the connection request, which a refusal may name. */
  marks(field: string): FieldMarks;
}

function ServerGroup({ form, onChange, marks, protocol }: Props & { protocol: Protocol }) {
  const imap = protocol === "imap";
  const host = imap ? form.imapHost : form.smtpHost;
  const port = imap ? form.imapPort : form.smtpPort;
  const security = imap ? form.imapSecurity : form.smtpSecurity;
  return (
    <>
      <div className="grid-two">
        <label className="field">
          <span>Host</span>
          <input
            {...marks(imap ? "imap.imapHost" : "imap.smtpHost")}
            value={host}
            {...inputLimits(MailServerSettings.shape.imapHost)}
            placeholder={imap ? "imap.yourcompany.com" : "smtp.yourcompany.com"}
            onChange={(event) => onChange(imap ? editImapHost(form, event.target.value) : { ...form, smtpHost: event.target.value })}
          />
        </label>
        <label className="field">
          <span>Port</span>
          <input
            type="number"
            {...marks(imap ? "imap.imapPort" : "imap.smtpPort")}
            value={port}
            {...inputLimits(MailServerSettings.shape.imapPort)}
            onChange={(event) => onChange({ ...form, [imap ? "imapPort" : "smtpPort"]: event.target.value })}
          />
        </label>
      </div>
      <label className="field">
        <span>Security</span>
        <select
          {...marks(imap ? "imap.imapSecurity" : "imap.smtpSecurity")}
          value={security}
          onChange={(event) => onChange(changeSecurity(form, protocol, event.target.value as ConnectionSecurity))}
        >
          {securityLabels[protocol].map(([value, label]) => (
            <option key={value} value={value}>
              {label}
            </option>
          ))}
        </select>
      </label>
    </>
  );
}

/** The incoming and outgoing server groups of the form. */
export function ServerSettings({ form, onChange, marks }: Props) {
  return (
    <>
      <fieldset className="server-group">
        <legend>Incoming mail — IMAP</legend>
        <ServerGroup form={form} onChange={onChange} marks={marks} protocol="imap" />
      </fieldset>
      <fieldset className="server-group">
        <legend>Outgoing mail — SMTP</legend>
        <ServerGroup form={form} onChange={onChange} marks={marks} protocol="smtp" />
        {form.smtpSecurity === "NONE" && (
          <p className="muted small warn-line">
            Passwords travel unprotected on this setting. Use it only for a mail server inside your own network.
          </p>
        )}
        <label className="checkbox-row">
          <input
            type="checkbox"
            checked={form.separateSmtpSignIn}
            onChange={(event) => onChange({ ...form, separateSmtpSignIn: event.target.checked })}
          />
          Sending uses a different sign-in
        </label>
        {form.separateSmtpSignIn && (
          <div className="grid-two">
            <label className="field">
              <span>SMTP username</span>
              <input
                value={form.smtpUsername}
                placeholder={form.address || SAMPLE_ADDRESS}
                onChange={(event) => onChange({ ...form, smtpUsername: event.target.value })}
              />
            </label>
            <label className="field">
              <span>SMTP password</span>
              <input
                type="password"
                value={form.smtpPassword}
                onChange={(event) => onChange({ ...form, smtpPassword: event.target.value })}
              />
            </label>
          </div>
        )}
      </fieldset>
    </>
  );
}
