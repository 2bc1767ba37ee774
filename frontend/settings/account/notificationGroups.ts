import type { NotificationChannel, NotificationKind, NotificationPreferences } from "../../core/contract/index.js";
import type { IconName } from "../../styles/icons/iconSet.js";

export type SwitchField = "newMailOs" | "todoDueDigest" | "requestReceivedOs" | "chatMentionOs" | "eventSoonOs";
type KindEntry = NotificationPreferences["kinds"][number];

/** The preference that switches a kind; kinds outside this table have no switch. */
export const switchFields: ReadonlyMap<NotificationKind, SwitchField> = new Map<NotificationKind, SwitchField>([
  ["new_mail", "newMailOs"],
  ["todo_due", "todoDueDigest"],
  ["request_received", "requestReceivedOs"],
  ["chat_mention", "chatMentionOs"],
  ["event_soon", "eventSoonOs"],
]);

const channels: ReadonlyMap<string, { caption: string; icon: IconName }> = new Map([
  ["os", { caption: "Desktop", icon: "bell" }],
  ["digest", { caption: "In-app and daily digest", icon: "inbox" }],
  ["in_app", { caption: "In-app", icon: "inbox" }],
  ["banner", { caption: "Banner", icon: "alert" }],
]);

export const channelOf = (channel: NotificationChannel | string) => channels.get(channel) ?? { caption: channel, icon: "bell" as const };

export const kindGroups: readonly { group: string; blurb: string; icon: IconName; kinds: readonly NotificationKind[] }[] = [
  {
    group: "Work",
    blurb: "Mail and the tasks that come out of it.",
    icon: "inbox",
    kinds: ["new_mail", "todo_due", "event_soon", "request_received"],
  },
  {
    group: "Money",
    blurb: "Payments routed to you, and what happens to them afterwards.",
    icon: "euro",
    kinds: ["payment_assigned", "payment_approval", "payment_due", "payment_needs_info", "payment_paid", "payment_rejected", "payment_comment"],
  },
  { group: "Team", blurb: "People talking to you directly.", icon: "users", kinds: ["chat_mention"] },
  {
    group: "System",
    blurb: "Zarim telling you something is wrong or running out.",
    icon: "alert",
    kinds: ["ai_suggestion", "ai_allowance", "sync_failure"],
  },
];

/** The groups that hold a kind the server sends, each with its kinds in the group's order; a kind named twice counts by its later entry. */
export function presentGroups(kinds: readonly KindEntry[]) {
  const byKind = new Map(kinds.map((entry) => [entry.kind, entry]));
  return kindGroups
    .map((group) => ({ ...group, entries: group.kinds.flatMap((kind) => byKind.get(kind) ?? []) }))
    .filter((group) => group.entries.length > 0);
}

/** The switch field a row shows, or null where the row shows a badge. */
export const switchOf = (entry: KindEntry): SwitchField | null => (entry.configurable ? (switchFields.get(entry.kind) ?? null) : null);

export const hhmm = (time: string | null | undefined) => (time ? time.slice(0, 5) : "");

/** The figures of the page's three tiles. */
export function notificationTiles(prefs: NotificationPreferences) {
  const interrupting = [prefs.newMailOs, prefs.requestReceivedOs, prefs.chatMentionOs].filter(Boolean).length;
  const from = hhmm(prefs.quietFrom);
  const to = hhmm(prefs.quietTo);
  const silenced = prefs.perMailbox.filter((entry) => !entry.osEnabled).length;
  return { interrupting, quiet: from && to ? `${from}–${to}` : null, silenced };
}

