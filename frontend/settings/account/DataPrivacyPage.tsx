import type { IconName } from "../../styles/icons/iconSet.js";
import { SettingsDetailHead, SettingsPanel } from "../../styles/settings/SettingsKit.js";

const sections: readonly { title: string; icon: IconName; text: string }[] = [
  {
    title: "Where your data lives",
    icon: "building",
    text: "EU region. Mail metadata, work records and files are stored in the European Union.",
  },
  {
    title: "What Zarim stores",
    icon: "inbox",
    text: "Every message is indexed so it can be found again. Message bodies are kept for the window being analysed and for anything linked to a reference; older bodies are fetched from your provider on demand.",
  },
  {
    title: "AI processing",
    icon: "sparkles",
    text: "Content sent to the AI provider is not used for training and is retained for the minimum the provider allows. Your mail is never mixed with another company’s.",
  },
  {
    title: "Deletion",
    icon: "trash",
    text: "Deleting removes rows, files, search indexes, embeddings, AI summaries and cached copies — not just the visible record. Deletion follows a 30-day window, so a request can always be undone before anything is lost. Owners can request an export at any time.",
  },
];

/** Where data is kept, what is kept, how the AI provider treats it and how deletion works. */
export function DataPrivacyPage({ onBack }: { onBack: () => void }) {
  return (
    <div className="set-page">
      <SettingsDetailHead
        onBack={onBack}
        parent="Privacy & security"
        title="Data & privacy"
        sub="What Zarim stores, where, and what happens when it is deleted."
      />
      {sections.map((section) => (
        <SettingsPanel key={section.title} title={section.title} icon={section.icon}>
          <p className="muted small">{section.text}</p>
        </SettingsPanel>
      ))}
    </div>
  );
}
