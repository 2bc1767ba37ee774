import { useState } from "react";
import type { BlueprintProposal } from "../../core/contract/index.js";
import { useWrite } from "../../shell/useWrite.js";
import { WriteButton } from "../../shell/WriteButton.js";
import type { ProfileSectionProps } from "./sectionProps.js";
import { useSectionWrite } from "./useSectionWrite.js";

const NOTHING_MATCHED = "Nothing matched confidently — pick a blueprint below, or the custom one.";

/** The company's description in its own words and its industry, with a blueprint proposed from them. */
export function ProfileSection({ profile, onNotice }: ProfileSectionProps) {
  // Taken once: a later reload does not overwrite what is typed.
  const [description, setDescription] = useState(profile.profile?.description ?? "");
  const [industry, setIndustry] = useState(profile.profile?.industry ?? "");
  const [proposal, setProposal] = useState<BlueprintProposal | null>(null);
  // A proposal that fails only takes the earlier one away; its failure is not shown.
  const suggestion = useWrite();
  const saving = useSectionWrite(onNotice);
  const trimmed = description.trim();

  const propose = async () => {
    if (trimmed.length < 10) return;
    const outcome = await suggestion.run(true, (api) => api.proposeBlueprint(trimmed));
    if (!outcome.done) {
      setProposal(null);
      return;
    }
    const matched = outcome.value.confidence > 0;
    setProposal(matched ? outcome.value : null);
    onNotice(matched ? null : NOTHING_MATCHED);
  };

  const save = async () => {
    const body = { description: trimmed, industry: industry.trim() || null };
    const outcome = await saving.run(true, (api) => api.saveBusinessProfile(body), "Could not save the profile");
    if (outcome.done) onNotice("Profile saved. Zarim AI now works from this description.");
  };

  return (
    <section className="profile-section">
      <h3>What this company does</h3>
      <p className="muted">
        Written once, in your own words. It shapes how Zarim reads your mail, what it suggests and what it calls things — and it never
        leaves your workspace.
      </p>
      <textarea
        rows={4}
        aria-label="What this company does"
        value={description}
        placeholder="e.g. We are a destination management company. We receive group requests from international agencies, ask hotels and transport providers for quotations, confirm bookings and invoice clients."
        onChange={(event) => setDescription(event.target.value)}
      />
      <div className="inline-form-row">
        <input
          aria-label="Industry"
          value={industry}
          placeholder="Industry (e.g. Travel & Tourism)"
          onChange={(event) => setIndustry(event.target.value)}
        />
        <WriteButton
          className="btn btn-secondary"
          busy={suggestion.running !== null}
          busyLabel="Suggesting…"
          disabled={trimmed.length < 10}
          onClick={() => void propose()}
        >
          Suggest a setup
        </WriteButton>
        <WriteButton className="btn btn-primary" busy={saving.running !== null} onClick={() => void save()}>
          Save profile
        </WriteButton>
      </div>
      {proposal && (
        <p className="profile-notice">
          This reads like <strong>{proposal.label}</strong> ({proposal.industry}). Apply that blueprint below — it only ever adds, and you
          approve every part.
        </p>
      )}
    </section>
  );
}
