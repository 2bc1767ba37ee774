import type { Mailbox, SignatureUse } from "../../core/contract/index.js";
import type { SettingsTone } from "../../styles/settings/SettingsKit.js";

// What the mail infrastructure page says about a mailbox: its status, its provider and kind,
// the age of its last sync and how full its server is.

export interface MailboxStatus {
  label: string;
  tone: SettingsTone;
}

/** The first rule that matches wins. */
export function mailboxStatus(mailbox: Pick<Mailbox, "state" | "sync">): MailboxStatus {
  switch (mailbox.state) {
    case "REAUTH_REQUIRED":
      return { label: "Needs reconnecting", tone: "bad" };
    case "ERROR":
      return { label: "Error", tone: "bad" };
    case "PAUSED":
      return { label: "Paused — not syncing", tone: "warn" };
    case "CONNECTING":
      return { label: "Connecting", tone: "ai" };
  }
  if (mailbox.sync && !mailbox.sync.initialIndexCompletedAt) return { label: "Indexing", tone: "ai" };
  return { label: "Connected", tone: "ok" };
}

/** Mailboxes whose sync is stopped until someone acts. */
export const needsAttention = (mailbox: Pick<Mailbox, "state">): boolean =>
  mailbox.state === "ERROR" || mailbox.state === "REAUTH_REQUIRED" || mailbox.state === "PAUSED";

export function providerLabel(provider: string): string {
  if (provider === "GMAIL") return "Gmail";
  if (provider === "MICROSOFT") return "Microsoft 365";
  return "IMAP";
}

/** "SHARED" reads "Shared". */
export const kindLabel = (kind: string): string => kind.charAt(0).toUpperCase() + kind.slice(1).toLowerCase();

export function signatureUseLabel(useFor: SignatureUse | string): string {
  if (useFor === "both") return "New mail and replies";
  if (useFor === "new") return "New mail";
  return "Replies";
}

const MINUTE_MS = 60_000;

/** How long ago a moment was: minutes rounded, then hours from those, then days from the hours. */
export function formatSyncAge(moment: string | null | undefined, now: number = Date.now()): string {
  if (!moment) return "never";
  const minutes = Math.round((now - new Date(moment).getTime()) / MINUTE_MS);
  if (minutes < 1) return "just now";
  if (minutes < 60) return `${minutes}m ago`;
  const hours = Math.round(minutes / 60);
  if (hours < 24) return `${hours}h ago`;
  return `${Math.round(hours / 24)}d ago`;
}

/** The share of the server's space in use, 0 to 100; null when the server publishes no quota. */
export function quotaPercent(sync: Mailbox["sync"]): number | null {
  const used = sync?.quotaUsedBytes;
  const limit = sync?.quotaLimitBytes;
  if (used === null || used === undefined || !limit) return null;
  return Math.min(100, Math.round((used / limit) * 100));
}
