import type { ExtractionSummary, FilesUsage, SettingsOverview } from "../../core/contract/index.js";
import type { SettingsTone } from "../../styles/settings/SettingsKit.js";

// The storage page's figures from its two answers, either of which may be missing: the files
// usage decides, the settings overview stands in for what it lacks.

type OverviewStorage = NonNullable<SettingsOverview["storage"]>;

export interface StorageFigures {
  used: number;
  limit: number;
  /** Of the limit, whole, at most 100; 0 while no limit is known. */
  percent: number;
  tone: SettingsTone;
}

export function storageFigures(usage: FilesUsage | undefined, overview: OverviewStorage | undefined): StorageFigures {
  const limit = usage?.limit ?? overview?.limitBytes ?? 0;
  const used = usage?.used ?? overview?.files ?? 0;
  const percent = limit > 0 ? Math.min(100, Math.round((used / limit) * 100)) : 0;
  const tone: SettingsTone = percent >= 90 ? "bad" : percent >= 75 ? "warn" : "neutral";
  return { used, limit, percent, tone };
}

/** The extraction states whose words are not their name in lower case. */
const extractionLabels = new Map([["OCR_REQUIRED", "OCR required"]]);

/** An extraction state as a person reads it: `OCR_REQUIRED` is "OCR required", `done` is "Done". */
export function extractionLabel(state: string): string {
  const known = extractionLabels.get(state);
  if (known) return known;
  const words = state.replace(/[._]/g, " ").toLowerCase();
  return words.charAt(0).toUpperCase() + words.slice(1);
}

/** The states in the order of the record, each with its count. */
export const extractionStates = (summary: ExtractionSummary | undefined): [string, number][] => Object.entries(summary ?? {});
