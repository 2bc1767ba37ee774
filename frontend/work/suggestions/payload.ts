import type { Suggestion } from "../../core/contract/index.js";

// Readers of a suggestion's payload, whose keys depend on its kind: a value of the wrong shape
// counts as absent.

type Payload = Suggestion["payload"];

export function payloadText(payload: Payload, key: string): string | null {
  const value = payload[key];
  return typeof value === "string" && value !== "" ? value : null;
}

export function payloadList(payload: Payload, key: string): unknown[] | null {
  const value = payload[key];
  return Array.isArray(value) ? value : null;
}

const isRecord = (value: unknown): value is Record<string, unknown> => typeof value === "object" && value !== null && !Array.isArray(value);

/** The text entries of a list; a missing list gives none. */
export const payloadTexts = (payload: Payload, key: string): string[] =>
  (payloadList(payload, key) ?? []).filter((entry): entry is string => typeof entry === "string");

export interface ChecklistItem {
  title: string;
  doneWhen: string | null;
}

export const checklistItems = (payload: Payload): ChecklistItem[] =>
  (payloadList(payload, "items") ?? []).filter(isRecord).map((item) => ({
    title: typeof item.title === "string" ? item.title : "",
    doneWhen: typeof item.doneWhen === "string" && item.doneWhen !== "" ? item.doneWhen : null,
  }));

export interface PayloadCode {
  label: string | null;
  value: string;
}

/** The payload's `externalIds` with a non-empty text value. */
export const payloadCodes = (payload: Payload): PayloadCode[] =>
  (payloadList(payload, "externalIds") ?? []).filter(isRecord).flatMap((entry) =>
    typeof entry.value === "string" && entry.value !== ""
      ? [{ label: typeof entry.label === "string" && entry.label !== "" ? entry.label : null, value: entry.value }]
      : [],
  );

/** The messages a proposal would file, when its payload lists them; only then can any be taken out. */
export function fileList(payload: Payload): string[] | null {
  return payloadList(payload, "emailIds") === null ? null : payloadTexts(payload, "emailIds");
}
