import type { AiPolicy } from "../../core/contract/index.js";
import type { IconName } from "../../styles/icons/iconSet.js";

// The autonomy preset is not stored: it is read from the two thresholds, which arrive as numbers
// or as decimal text ("0.850") and are compared as numbers.

export type AutonomyPreset = "conservative" | "recommended" | "custom";

type Thresholds = Pick<AiPolicy, "todoProposeThreshold" | "referenceAutoLinkThreshold">;

export const autonomyPresets: readonly {
  value: AutonomyPreset;
  label: string;
  icon: IconName;
  body: string;
  /** What choosing the preset writes; Custom leaves the reference threshold as it is. */
  writes: Partial<Record<keyof Thresholds, number>>;
}[] = [
  {
    value: "conservative",
    label: "Conservative",
    icon: "lock",
    body: "More confirmations, less automatic linking. Only unmistakable requests become tasks.",
    writes: { todoProposeThreshold: 0.85, referenceAutoLinkThreshold: 0.95 },
  },
  {
    value: "recommended",
    label: "Recommended",
    icon: "check",
    body: "The balance the product is designed around. Strong evidence acts; the rest is proposed.",
    writes: { todoProposeThreshold: 0.7, referenceAutoLinkThreshold: 0.9 },
  },
  {
    value: "custom",
    label: "Custom",
    icon: "settings",
    body: "Set the two thresholds yourself.",
    writes: { todoProposeThreshold: 0.6 },
  },
];

/** A threshold as a number; absent or unreadable as 0. */
export function thresholdValue(threshold: number | string | null | undefined): number {
  const value = typeof threshold === "number" ? threshold : Number(threshold ?? 0);
  return Number.isFinite(value) ? value : 0;
}

/** The preset the policy's thresholds match exactly; Recommended while no policy is loaded. */
export function presetOf(policy: Thresholds | null): AutonomyPreset {
  if (!policy) return "recommended";
  const todo = thresholdValue(policy.todoProposeThreshold);
  const reference = thresholdValue(policy.referenceAutoLinkThreshold);
  for (const preset of autonomyPresets) {
    const { todoProposeThreshold, referenceAutoLinkThreshold } = preset.writes;
    if (preset.value !== "custom" && todo === todoProposeThreshold && reference === referenceAutoLinkThreshold) return preset.value;
  }
  return "custom";
}

/** A threshold as the choosers show it, with three decimals; `fallback` when absent. */
export function thresholdText(threshold: number | string | null | undefined, fallback: number): string {
  return (threshold === null || threshold === undefined || threshold === "" ? fallback : thresholdValue(threshold)).toFixed(3);
}

export const thresholdChoosers: readonly {
  field: keyof Thresholds;
  label: string;
  fallback: number;
  options: readonly { value: string; label: string }[];
}[] = [
  {
    field: "todoProposeThreshold",
    label: "Propose a task when sure",
    fallback: 0.6,
    options: [
      { value: "0.850", label: "85% — only unmistakable requests" },
      { value: "0.700", label: "70% — balanced" },
      { value: "0.600", label: "60% — propose more, review more" },
    ],
  },
  {
    field: "referenceAutoLinkThreshold",
    label: "Link a reference when sure",
    fallback: 0.9,
    options: [
      { value: "0.950", label: "95% — cautious" },
      { value: "0.900", label: "90% — recommended" },
      { value: "0.800", label: "80% — eager" },
    ],
  },
];
