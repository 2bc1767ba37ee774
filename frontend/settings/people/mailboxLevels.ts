import type { MailboxAccessLevel, MailboxPermission } from "../../core/contract/index.js";
import type { SettingsTone } from "../../styles/settings/SettingsKit.js";

/** The four levels in the order the pickers show them, with their labels and tones. */
export const MAILBOX_LEVELS: readonly { level: MailboxAccessLevel; label: string; tone: SettingsTone }[] = [
  { level: "NONE", label: "None", tone: "neutral" },
  { level: "READ", label: "Read", tone: "accent" },
  { level: "FULL", label: "Full", tone: "ok" },
  { level: "MANAGE", label: "Manage", tone: "ai" },
];

/** A member's level for a mailbox: that of the first row for the pair, else none. */
export function levelOf(permissions: readonly MailboxPermission[], membershipId: string, mailboxId: string): MailboxAccessLevel {
  return permissions.find((row) => row.membershipId === membershipId && row.mailboxId === mailboxId)?.level ?? "NONE";
}
