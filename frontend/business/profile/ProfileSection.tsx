import { useState } from "react";
import { apiClient } from "../../core/api/index.js";
import type { BlueprintProposal } from "../../core/contract/index.js";
import { errorText } from "../../core/errorText.js";
import type { ProfileSectionProps } from "./sectionProps.js";

const NOTHING_MATCHED = "Nothing matched confidently — pick a blueprint below, or the custom one.";

/** The company's description in its own words and its industry, with a blueprint proposed from them. */
export function ProfileSection({ profile, onSaved, onNotice }: ProfileSectionProps) {
  // Taken once: a later reload does not overwrite what is typed.
  const [description, setDescription] = useState(profile.profile?.description ?? "");
  const [industry, setIndustry] = useState(profile.profile?.industry ?? "");
  const [saving, setSaving] = useState(false);
  const [proposal, setProposal] = useState<BlueprintProposal | null>(null);
  const trimmed = description.trim();

  const propose = async () => {
    if (trimmed.length < 10) return;
    try {
      const answer = await apiClient.proposeBlueprint(trimmed);
      if (answer.confidence > 0) {
        setProposal(answer);
        onNotice(null);
      } else {
        setProposal(null);
        onNotice(NOTHING_MATCHED);
      }
    } catch {
      setProposal(null);
    }
  };

  const save = async () => {
    setSaving(true);
    onNotice(null);
    try {
      await apiClient.saveBusinessProfile({ description: trimmed, industry: industry.trim() || null });
      onNotice("Profile saved. Zarim AI now works from this description.");
      onSaved();
    } catch (failure) {
      onNotice(errorText(failure, "Could not save the profile"));
    } finally {
      setSaving(false);
    }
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
        <button type="button" className="btn btn-secondary" disabled={trimmed.length < 10} onClick={() => void propose()}>
          Suggest a setup
        </button>
        <button type="button" className="btn btn-primary" disabled={saving} onClick={() => void save()}>
          Save profile
        </button>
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
