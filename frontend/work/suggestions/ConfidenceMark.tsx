import { confidenceBand, confidencePercent } from "./suggestionText.js";

/** How sure the assistant is, as a percentage in its band's style; nothing when unknown. */
export function ConfidenceMark({ confidence }: { confidence: number | null }) {
  if (confidence === null) return null;
  return <span className={`confidence ${confidenceBand(confidence)}`}>{confidencePercent(confidence)}</span>;
}
