import type { ConnectionSecurity } from "../../core/contract/index.js";

// Well-known mail hosts offered for "Any other provider"; every one reads over IMAP on 993 with SSL.

export interface HostingPreset {
  id: string;
  label: string;
  imapHost: string;
  smtpHost: string;
  smtpPort: number;
  smtpSecurity: ConnectionSecurity;
  note: string | null;
}

export const CUSTOM_PRESET = "custom";

export const hostingPresets: readonly HostingPreset[] = [
  { id: CUSTOM_PRESET, label: "My own server / other", imapHost: "", smtpHost: "", smtpPort: 587, smtpSecurity: "STARTTLS", note: null },
  { id: "hostinger", label: "Hostinger", imapHost: "imap.hostinger.com", smtpHost: "smtp.hostinger.com", smtpPort: 465, smtpSecurity: "SSL", note: null },
  { id: "ionos", label: "IONOS (1&1)", imapHost: "imap.ionos.es", smtpHost: "smtp.ionos.es", smtpPort: 587, smtpSecurity: "STARTTLS", note: null },
  { id: "ovh", label: "OVHcloud", imapHost: "ssl0.ovh.net", smtpHost: "ssl0.ovh.net", smtpPort: 465, smtpSecurity: "SSL", note: null },
  {
    id: "yahoo",
    label: "Yahoo Mail",
    imapHost: "imap.mail.yahoo.com",
    smtpHost: "smtp.mail.yahoo.com",
    smtpPort: 465,
    smtpSecurity: "SSL",
    note: "Needs an app password from account security.",
  },
  {
    id: "icloud",
    label: "iCloud Mail",
    imapHost: "imap.mail.me.com",
    smtpHost: "smtp.mail.me.com",
    smtpPort: 587,
    smtpSecurity: "STARTTLS",
    note: "Needs an app-specific password from account.apple.com.",
  },
  { id: "zoho", label: "Zoho Mail", imapHost: "imap.zoho.eu", smtpHost: "smtp.zoho.eu", smtpPort: 465, smtpSecurity: "SSL", note: null },
  { id: "fastmail", label: "Fastmail", imapHost: "imap.fastmail.com", smtpHost: "smtp.fastmail.com", smtpPort: 465, smtpSecurity: "SSL", note: "Needs an app password." },
  { id: "gmx", label: "GMX", imapHost: "imap.gmx.net", smtpHost: "mail.gmx.net", smtpPort: 587, smtpSecurity: "STARTTLS", note: null },
  { id: "strato", label: "Strato", imapHost: "imap.strato.de", smtpHost: "smtp.strato.de", smtpPort: 465, smtpSecurity: "SSL", note: null },
];
