import type { Suggestion, SuggestionKind } from "../../core/contract/index.js";
import { counted } from "../../shell/counted.js";
import { stripReplyPrefixes } from "../../shell/mailText.js";
import type { IconName } from "../../styles/icons/iconSet.js";
import { checklistItems, payloadText, payloadTexts } from "./payload.js";

export interface KindLook {
  icon: IconName;
  label: string;
}

const kindLooks: Partial<Record<SuggestionKind, KindLook>> = {
  TODO: { icon: "checkSquare", label: "Task" },
  TODO_COMPLETION: { icon: "checkSquare", label: "Done?" },
  REFERENCE: { icon: "hash", label: "New reference" },
  REFERENCE_LINK: { icon: "hash", label: "Link" },
  CHECKLIST: { icon: "checkSquare", label: "Checklist" },
  TAG: { icon: "filter", label: "Tags" },
  DRAFT_REPLY: { icon: "pen", label: "Draft" },
};

export const kindLook = (kind: SuggestionKind): KindLook =>
  (Object.hasOwn(kindLooks, kind) && kindLooks[kind]) || { icon: "sparkle", label: "Suggestion" };

export type ConfidenceBand = "high" | "medium" | "low";

export function confidenceBand(confidence: number): ConfidenceBand {
  if (confidence >= 0.85) return "high";
  return confidence >= 0.6 ? "medium" : "low";
}

export const confidencePercent = (confidence: number): string => `${Math.round(confidence * 100)}%`;

/** What is proposed, in one line; empty when the payload names nothing. */
export function suggestionSummary(suggestion: Pick<Suggestion, "kind" | "payload">): string {
  const { kind, payload } = suggestion;
  const name = payloadText(payload, "name");
  if (kind === "CHECKLIST" && name) return `${name} — ${counted(checklistItems(payload).length, "task", "tasks")}`;
  const tags = payloadTexts(payload, "tags");
  return payloadText(payload, "title") ?? (tags.length > 0 ? tags.join(", ") : null) ?? payloadText(payload, "referenceTitle") ?? "";
}

const dayMonthDates = /\b\d{1,2}[./-]\d{1,2}(?:[./-]\d{2,4})?\b/g;

/** The block editor's first text, from an evidence label: no reply prefixes, no dates, single blanks. */
export function blockTextFromLabel(label: string): string {
  return stripReplyPrefixes(label).replace(dayMonthDates, "").replace(/\s{2,}/g, " ").trim();
}
