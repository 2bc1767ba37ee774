import { INDUSTRY_BLUEPRINTS, type BusinessProfile, type BusinessProfileFields, type TerminologyEntry } from "../../core/contract/index.js";

/** The profile as the page shows it, whichever of the two shapes the server answered in. */
export interface ProfileView {
  profile: BusinessProfileFields | null;
  terminology: TerminologyEntry[];
  blueprints: { key: string; label: string; description: string }[];
}

const contractBlueprints = Object.values(INDUSTRY_BLUEPRINTS).map(({ key, label, description }) => ({ key, label, description }));

/**
 * The nested answer read as it comes; a flat one gives its own fields as the profile (none when it
 * carries none of them), and an answer without a blueprint list offers the contract's blueprints.
 */
export function profileView(answer: BusinessProfile): ProfileView {
  const { description, industry, blueprintKey } = answer;
  const flat = description !== undefined || industry !== undefined || blueprintKey !== undefined;
  const profile = answer.profile !== undefined ? answer.profile : flat ? { description: description ?? null, industry: industry ?? null, blueprintKey: blueprintKey ?? null } : null;
  return { profile, terminology: answer.terminology, blueprints: answer.blueprints ?? contractBlueprints };
}
