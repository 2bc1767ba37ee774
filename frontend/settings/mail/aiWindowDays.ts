import type { AiWindowDays } from "../../core/contract/index.js";

// A mailbox's AI window means one thing as the mailbox reports it and another as it is written:
// the mailbox says null while nobody chose (the AI never sees it) and -1 for the whole history;
// a write says null for the whole history and has no way back to "off".

/** A mailbox's window as a chooser shows it. */
export type AiWindowOption = "off" | "full" | "30" | "90" | "365";

const days: Readonly<Record<string, AiWindowDays>> = { "30": 30, "90": 90, "365": 365 };

/** The option for the mailbox's `aiWindowDays`; another day count is its own text, matching no option. */
export function windowOptionOf(aiWindowDays: number | null): AiWindowOption | string {
  if (aiWindowDays === null) return "off";
  if (aiWindowDays === -1) return "full";
  return String(aiWindowDays);
}

/** Whether the AI reads the mailbox at all. */
export const isAnalysed = (aiWindowDays: number | null): boolean => aiWindowDays !== null;

/**
 * The `windowDays` a choice writes: null for the whole history, else the days. "off" and anything
 * unknown write nothing (undefined).
 */
export function windowDaysToWrite(option: string): AiWindowDays | null | undefined {
  if (option === "full") return null;
  return Object.hasOwn(days, option) ? days[option] : undefined;
}
