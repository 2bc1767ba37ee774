import type { AiWindowDays } from "../../core/contract/index.js";

// How far back the AI reads a newly connected mailbox; "later" sets no window at all.

export type AiWindowChoice = AiWindowDays | null | "LATER";

export const DEFAULT_AI_WINDOW: AiWindowChoice = 90;

export const aiWindowChoices: readonly { value: AiWindowChoice; label: string; hint: string }[] = [
  { value: 30, label: "Last 30 days", hint: "lightest on the AI allowance" },
  { value: 90, label: "Last 90 days", hint: "recommended for most mailboxes" },
  { value: 365, label: "Last year", hint: "good for seasonal businesses" },
  { value: null, label: "Full history", hint: "AI reads everything ever received" },
  { value: "LATER", label: "Decide later", hint: "AI stays off for this mailbox until you choose in Settings" },
];
