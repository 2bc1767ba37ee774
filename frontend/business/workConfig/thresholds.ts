import type { AiPolicy } from "../../core/contract/index.js";
import type { IconName } from "../../styles/icons/iconSet.js";

/** The auto-link confidence as the page compares it: three decimals, "0.900" without a policy. */
export const DEFAULT_THRESHOLD = "0.900";

export function thresholdText(policy: Pick<AiPolicy, "referenceAutoLinkThreshold"> | null | undefined): string {
  const value = policy?.referenceAutoLinkThreshold;
  if (value === undefined || value === null || value === "") return DEFAULT_THRESHOLD;
  const number = Number(value);
  return Number.isFinite(number) ? number.toFixed(3) : DEFAULT_THRESHOLD;
}

/** The threshold as a whole percentage: "0.850" reads 85. */
export const thresholdPercent = (text: string) => Math.round(Number(text) * 100);

export const thresholdChoices: readonly { value: string; label: string; icon: IconName; body: string }[] = [
  { value: "0.950", label: "Cautious", icon: "lock", body: "Links only where the evidence is overwhelming. More proposals to review." },
  { value: "0.900", label: "Recommended", icon: "check", body: "The default. Strong evidence links; anything less is proposed." },
  { value: "0.800", label: "Eager", icon: "sparkle", body: "Links more on its own. Fewer proposals, and more to unlink when it is wrong." },
];
