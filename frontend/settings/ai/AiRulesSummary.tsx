import type { Rule } from "../../core/contract/index.js";
import { Icon } from "../../styles/icons/Icon.js";
import { SettingsBadge, SettingsCardGrid, SettingsPanel } from "../../styles/settings/SettingsKit.js";
import { cleanShare } from "./allowanceFigures.js";

const CARDS = 6;
const CHIPS = 5;

function RuleCard({ rule, onOpen }: { rule: Rule; onOpen: () => void }) {
  const share = cleanShare([rule]);
  const keywords = rule.conditions.keywords;
  return (
    <article className={rule.enabled ? "set-rule is-on" : "set-rule"} aria-label={rule.name}>
      <header>
        <strong>{rule.name}</strong>
        <SettingsBadge tone={rule.enabled ? "ok" : "neutral"}>{rule.enabled ? "Active" : "Off"}</SettingsBadge>
      </header>
      <div>
        <span className="set-rule-label">When</span>
        <div className="set-chip-row">
          {keywords.slice(0, CHIPS).map((keyword, index) => (
            <span key={index} className="set-chip is-static">
              {keyword}
            </span>
          ))}
          {keywords.length > CHIPS && <span className="muted small">+{keywords.length - CHIPS}</span>}
        </div>
      </div>
      <div>
        <span className="set-rule-label">Then</span>
        <ul className="set-rule-then">
          {rule.summary.map((line, index) => (
            <li key={index}>
              <Icon name="arrowRight" size={11} /> {line}
            </li>
          ))}
        </ul>
      </div>
      <footer className="muted small">
        <span>{(rule.applied + rule.failed).toLocaleString()} runs</span>
        {share !== null && <span className={share >= 95 ? "tone-ok" : "tone-warn"}>{share}% clean</span>}
        {rule.inReview > 0 && <span>{rule.inReview} waiting</span>}
        <button type="button" className="link-button" onClick={onOpen}>
          Open rule
        </button>
      </footer>
    </article>
  );
}

/** The smart rules at a glance: how many run, which need attention, and the first few as cards. */
export function AiRulesSummary({ rules, onManage }: { rules: Rule[]; onManage: () => void }) {
  const enabled = rules.filter((rule) => rule.enabled);
  const failing = enabled.filter((rule) => rule.failed > 0).length;
  const off = rules.length - enabled.length;
  return (
    <SettingsPanel
      title="Smart rules"
      icon="command"
      blurb="Sorting, labels and actions that run when mail arrives. No regex, no expression language, no code."
      action={
        <button type="button" className="btn-ghost btn-sm" onClick={onManage}>
          Manage rules
        </button>
      }
    >
      <div className="set-rule-summary">
        <SettingsBadge tone="ok">{enabled.length} active</SettingsBadge>
        {failing > 0 && <SettingsBadge tone="warn">{failing} needs attention</SettingsBadge>}
        {off > 0 && <SettingsBadge tone="neutral">{off} off</SettingsBadge>}
      </div>
      {rules.length === 0 ? (
        <p className="muted">No rule yet. Mail arrives exactly as it always did.</p>
      ) : (
        <SettingsCardGrid min={280}>
          {rules.slice(0, CARDS).map((rule) => (
            <RuleCard key={rule.id} rule={rule} onOpen={onManage} />
          ))}
        </SettingsCardGrid>
      )}
    </SettingsPanel>
  );
}
