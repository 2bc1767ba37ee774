import type { AiPolicy } from "../../core/contract/index.js";
import type { IconName } from "../../styles/icons/iconSet.js";

/** A policy field that switches one thing the AI does; a missing field counts as off. */
export type AiSwitchKey =
  | "summariesEnabled"
  | "todoDetectionEnabled"
  | "referenceDetectionEnabled"
  | "tagSuggestionsEnabled"
  | "draftingEnabled"
  | "attachmentAnalysisEnabled"
  | "ocrEnabled"
  | "askPeluEnabled";

export const aiSwitches: readonly { key: AiSwitchKey & keyof AiPolicy; title: string; body: string; icon: IconName }[] = [
  { key: "summariesEnabled", title: "Summarise threads", body: "A long thread gets a short account of where it stands", icon: "alignLeft" },
  { key: "todoDetectionEnabled", title: "Detect tasks in mail", body: "A request in a message becomes a proposed task", icon: "checkSquare" },
  { key: "referenceDetectionEnabled", title: "Suggest references", body: "Proposes the unit of work a message belongs to", icon: "hash" },
  { key: "tagSuggestionsEnabled", title: "Suggest tags", body: "Labels a message the way this company labels things", icon: "filter" },
  { key: "draftingEnabled", title: "Draft replies", body: "Writes a first draft. Nothing is ever sent without a person", icon: "pen" },
  { key: "attachmentAnalysisEnabled", title: "Read attachments", body: "Understands the documents that arrive, not only the mail", icon: "paperclip" },
  { key: "ocrEnabled", title: "Read scanned documents", body: "Text recognition for scans and photographed paperwork", icon: "eye" },
  { key: "askPeluEnabled", title: "Ask Zarim", body: "Answers questions about this workspace, with citations", icon: "search" },
];

/** The blocked-words field split at its commas, trimmed, empty pieces dropped; order and repeats kept. */
export const blockedWordsOf = (text: string): string[] =>
  text
    .split(",")
    .map((word) => word.trim())
    .filter((word) => word !== "");
