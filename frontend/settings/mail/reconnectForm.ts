import type { MailServerSettings } from "../../core/contract/index.js";
import { securityFields, securityOfPort } from "../../mail/index.js";

// The reconnect dialog's fields as plain data, and the settings record they make.

export interface ReconnectForm {
  username: string;
  password: string;
  imapHost: string;
  /** As typed; a cleared field counts as 0. */
  imapPort: string;
  smtpHost: string;
  smtpPort: string;
}

export const initialReconnectForm = (address: string): ReconnectForm => ({
  username: address,
  password: "",
  imapHost: "",
  imapPort: "993",
  smtpHost: "",
  smtpPort: "465",
});

const present = (value: unknown): value is string | number => (typeof value === "string" && value !== "") || typeof value === "number";

/** The starting fields with what the server keeps of the mailbox's connection laid over them. */
export function withKnownSettings(form: ReconnectForm, known: Partial<MailServerSettings>): ReconnectForm {
  const next = { ...form };
  for (const field of ["imapHost", "imapPort", "smtpHost", "smtpPort", "username"] as const) {
    const value = known[field];
    if (present(value)) next[field] = String(value);
  }
  return next;
}

export const reconnectReady = (form: ReconnectForm): boolean =>
  form.imapHost !== "" && form.smtpHost !== "" && form.username !== "" && form.password !== "";

const portOf = (typed: string) => Number(typed) || 0;

/** What the test and the reconnection send; each side's security follows its port. */
export function reconnectSettings(form: ReconnectForm): MailServerSettings {
  const imapPort = portOf(form.imapPort);
  const smtpPort = portOf(form.smtpPort);
  return {
    imapHost: form.imapHost,
    imapPort,
    smtpHost: form.smtpHost,
    smtpPort,
    username: form.username,
    password: form.password,
    ...securityFields(securityOfPort("imap", imapPort), securityOfPort("smtp", smtpPort)),
  };
}
