import { MailServerSettings, type ConnectionSecurity, type FieldCheck, type MailboxKind } from "../../core/contract/index.js";
import { CUSTOM_PRESET, type HostingPreset } from "./hostingPresets.js";
import type { ProviderSetup } from "./providerSetups.js";

// The IMAP and SMTP form as plain data, and the rules by which one field follows another.

export type Protocol = "imap" | "smtp";

export const SAMPLE_ADDRESS = "bookings@yourcompany.com";

export interface ServerForm {
  address: string;
  displayName: string;
  kind: MailboxKind;
  password: string;
  imapHost: string;
  /** As typed; the server checks the range. */
  imapPort: string;
  imapSecurity: ConnectionSecurity;
  smtpHost: string;
  smtpPort: string;
  smtpSecurity: ConnectionSecurity;
  presetId: string;
  separateSmtpSignIn: boolean;
  smtpUsername: string;
  smtpPassword: string;
}

const defaultPorts: Readonly<Record<Protocol, Record<ConnectionSecurity, number>>> = {
  imap: { SSL: 993, STARTTLS: 143, NONE: 143 },
  smtp: { SSL: 465, STARTTLS: 587, NONE: 25 },
};

export const defaultPort = (protocol: Protocol, security: ConnectionSecurity): number => defaultPorts[protocol][security];

/** How a server on a port is reached where nobody chose: implicit TLS on 993 and 465, STARTTLS on any other. */
export const securityOfPort = (protocol: Protocol, port: number): ConnectionSecurity =>
  port === defaultPort(protocol, "SSL") ? "SSL" : "STARTTLS";

/**
 * The security part of a settings record: each side's mode, and beside it the flag that says
 * the connection is TLS from its first byte (so never on a STARTTLS port).
 */
export function securityFields(imap: ConnectionSecurity, smtp: ConnectionSecurity) {
  return { imapSecure: imap === "SSL", imapSecurity: imap, smtpSecure: smtp === "SSL", smtpSecurity: smtp };
}

export function initialForm(setup: ProviderSetup): ServerForm {
  return {
    address: "",
    displayName: "",
    kind: "SHARED",
    password: "",
    imapHost: setup.imapHost,
    imapPort: String(setup.imapPort),
    imapSecurity: "SSL",
    smtpHost: setup.smtpHost,
    smtpPort: String(setup.smtpPort),
    smtpSecurity: setup.smtpPort === 465 ? "SSL" : "STARTTLS",
    presetId: CUSTOM_PRESET,
    separateSmtpSignIn: false,
    smtpUsername: "",
    smtpPassword: "",
  };
}

export function choosePreset(form: ServerForm, preset: HostingPreset): ServerForm {
  if (preset.id === CUSTOM_PRESET) return { ...form, presetId: preset.id };
  return {
    ...form,
    presetId: preset.id,
    imapHost: preset.imapHost,
    imapPort: "993",
    imapSecurity: "SSL",
    smtpHost: preset.smtpHost,
    smtpPort: String(preset.smtpPort),
    smtpSecurity: preset.smtpSecurity,
  };
}

const outgoingName = (imapHost: string) => imapHost.replace(/^imap\./, "smtp.");

/** The SMTP host follows the IMAP host until it is typed by hand. */
export function editImapHost(form: ServerForm, imapHost: string): ServerForm {
  const old = form.imapHost;
  const follows = form.smtpHost === "" || form.smtpHost === old || form.smtpHost === outgoingName(old);
  return { ...form, imapHost, ...(follows ? { smtpHost: outgoingName(imapHost) } : {}) };
}

/** A port still at the old security's usual number moves to the new one's; a port typed by hand stays. */
export function changeSecurity(form: ServerForm, protocol: Protocol, security: ConnectionSecurity): ServerForm {
  const portField = protocol === "imap" ? "imapPort" : "smtpPort";
  const securityField = protocol === "imap" ? "imapSecurity" : "smtpSecurity";
  const atDefault = form[portField] === String(defaultPort(protocol, form[securityField]));
  return { ...form, [securityField]: security, ...(atDefault ? { [portField]: String(defaultPort(protocol, security)) } : {}) };
}

const localPart = (address: string) => address.split("@")[0] ?? "";

/** The display name follows the address's local part until it is typed by hand. */
export function editAddress(form: ServerForm, address: string): ServerForm {
  const follows = form.displayName === "" || form.displayName === localPart(form.address);
  return { ...form, address, ...(follows ? { displayName: localPart(address) } : {}) };
}

export const formReady = (form: ServerForm): boolean =>
  form.address.includes("@") && form.password !== "" && form.imapHost !== "" && form.smtpHost !== "";

/** A port as typed: a cleared field is no number at all. */
const typedPort = (text: string) => (text.trim() === "" ? Number.NaN : Number(text));

type ServerFields = Pick<ServerForm, "imapHost" | "imapPort" | "smtpHost" | "smtpPort">;

/**
 * The form's own checks of its server fields, named as the request names them: under `imap.` in a
 * new connection, at the top of a reconnection.
 */
export function serverChecks(form: ServerFields, under = "imap."): FieldCheck[] {
  const { shape } = MailServerSettings;
  return [
    ["IMAP host", shape.imapHost, form.imapHost, `${under}imapHost`],
    ["IMAP port", shape.imapPort, typedPort(form.imapPort), `${under}imapPort`],
    ["SMTP host", shape.smtpHost, form.smtpHost, `${under}smtpHost`],
    ["SMTP port", shape.smtpPort, typedPort(form.smtpPort), `${under}smtpPort`],
  ];
}

/** The settings record sent for a test or a connection. */
export function serverSettings(form: ServerForm): MailServerSettings {
  const separate = form.separateSmtpSignIn;
  return {
    imapHost: form.imapHost,
    imapPort: Number(form.imapPort),
    smtpHost: form.smtpHost,
    smtpPort: Number(form.smtpPort),
    ...securityFields(form.imapSecurity, form.smtpSecurity),
    username: form.address,
    password: form.password,
    ...(separate && form.smtpUsername !== "" ? { smtpUsername: form.smtpUsername } : {}),
    ...(separate && form.smtpPassword !== "" ? { smtpPassword: form.smtpPassword } : {}),
  };
}
