import type { AiPolicy } from "../../core/contract/index.js";
import { useWrite } from "../../shell/useWrite.js";
import { Icon } from "../../styles/icons/Icon.js";
import {
  SettingsDetailHead,
  SettingsOptionCards,
  SettingsPanel,
  SettingsRow,
  SettingsTargetCard,
  SettingsTile,
  SettingsTiles,
} from "../../styles/settings/SettingsKit.js";
import { thresholdChoices, thresholdPercent, thresholdText } from "./thresholds.js";

/** How mail finds its reference: exact codes always, AI matching on or off, and how sure it must be to link alone. */
export function ReferencesSettings({ policy, openReferences, onBack }: { policy: AiPolicy | null; openReferences: number | null; onBack: () => void }) {
  const write = useWrite();
  const busy = write.running !== null;
  const threshold = thresholdText(policy);
  const aiOn = policy?.referenceDetectionEnabled ?? false;

  // A refused change becomes a global notice, and the policy shown stays; a change made is read
  // again by the overview, which hands it back here.
  const change = (changes: Partial<AiPolicy>) => write.run(true, (api) => api.updateAiPolicy(changes), { notice: true });

  return (
    <div className="set-page">
      <SettingsDetailHead
        onBack={onBack}
        parent="Work configuration"
        title="References"
        sub="A reference is the unit of work: a booking, a project, an order. Everything — mail, tasks, files, contacts — hangs off one."
      />
      <SettingsTiles>
        <SettingsTile value={openReferences ?? "—"} label="Open references" hint="in flight now" icon="hash" />
        <SettingsTile value={aiOn ? "On" : "Off"} label="AI matching" hint="proposes a link when the code is absent" icon="sparkles" tone={aiOn ? "ai" : "neutral"} />
        <SettingsTile value={`${thresholdPercent(threshold)}%`} label="Auto-link confidence" hint="below this, Zarim asks" icon="link" />
      </SettingsTiles>
      <SettingsPanel
        title="How work is identified"
        icon="hash"
        blurb="Zarim learns a code the first time someone links it to a reference, and matches it exactly from then on."
      >
        <SettingsRow tone="ok">
          <span className="set-row-icon">
            <Icon name="check" size={15} />
          </span>
          <span className="set-row-text">
            <strong>Exact code matching</strong>
            <span className="muted small">Deterministic, free and always on. A known code in a subject or body links the message with no model involved.</span>
          </span>
          <span className="set-row-value muted small">Always on</span>
        </SettingsRow>
        <SettingsTargetCard
          icon="command"
          title="Reference scheme"
          body="Describe the shape of your codes — six digits, or PRJ-2026-0182 — by building it from blocks, and Zarim recognises a code the first time it appears rather than after someone links it."
          meanwhile="Until then, a new code is recognised once it has been linked to a reference by hand."
        />
        <SettingsTargetCard
          icon="grid"
          title="Reference types"
          body="Tour, Project, Order — named types with their own fields and states, instead of one undifferentiated reference."
        />
      </SettingsPanel>
      <SettingsPanel
        title="AI matching"
        icon="sparkles"
        blurb="What happens when the code is missing, wrong or ambiguous. AI proposes; a person confirms."
      >
        <SettingsRow>
          <span className="set-row-icon">
            <Icon name="sparkles" size={15} />
          </span>
          <span className="set-row-text">
            <strong>Propose a reference when no code is present</strong>
            <span className="muted small">Zarim reads the message and suggests the reference it belongs to</span>
          </span>
          <span className="set-switch">
            <input
              type="checkbox"
              aria-label="Propose a reference when no code is present"
              checked={aiOn}
              disabled={busy}
              onChange={(event) => void change({ referenceDetectionEnabled: event.target.checked })}
            />
            <span className="set-switch-track" aria-hidden="true" />
          </span>
        </SettingsRow>
        <h3 className="set-subhead">Auto-link confidence</h3>
        <p className="muted small">
          How sure Zarim must be to link on its own. Below it, the link is proposed and waits for a person. An ambiguous match always asks, at every setting.
        </p>
        <SettingsOptionCards
          value={threshold}
          options={thresholdChoices}
          disabled={busy}
          onChange={(value) => void change({ referenceAutoLinkThreshold: Number(value) })}
        />
      </SettingsPanel>
    </div>
  );
}
