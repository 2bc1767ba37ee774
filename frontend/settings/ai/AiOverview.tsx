import type { AiPolicy, Mailbox, UpdateAiPolicyRequest } from "../../core/contract/index.js";
import { FailureLine } from "../../shell/FailureLine.js";
import {
  SettingsCardGrid,
  SettingsMeter,
  SettingsOptionCards,
  SettingsPageHead,
  SettingsPanel,
  SettingsRow,
  SettingsTargetCard,
  SettingsTile,
  SettingsTiles,
  SettingsToggleCard,
} from "../../styles/settings/SettingsKit.js";
import { RowLine } from "../account/RowLine.js";
import { MailboxAiWindow } from "../mail/MailboxAiWindow.js";
import { isAnalysed } from "../mail/aiWindowDays.js";
import { AiRulesSummary } from "./AiRulesSummary.js";
import type { AiSubPage } from "./AiSettingsPage.js";
import type { AiSettingsData } from "./aiSettingsRead.js";
import { aiSwitches } from "./aiSwitches.js";
import { allowanceTone, askingLine, cleanShare, formatRenewalDate, organizationMeter } from "./allowanceFigures.js";
import { autonomyPresets, presetOf, thresholdChoosers, thresholdText } from "./autonomy.js";

/** A refused write, told in the panel where it was made. */
export interface AiWriteError {
  where: "switches" | "autonomy" | "reads";
  text: string;
}

interface Props {
  data: AiSettingsData;
  /** The policy as shown: the loaded copy, with a change over it while its write runs. */
  policy: AiPolicy | null;
  canChange: boolean;
  canViewCost: boolean;
  busy: boolean;
  loadFailed: boolean;
  onRetry(): void;
  writeError: AiWriteError | null;
  open(subPage: AiSubPage): void;
  onPolicy(changes: UpdateAiPolicyRequest, where: AiWriteError["where"]): void;
  onWindow(mailbox: Mailbox, windowDays: number | null): void;
  words: string;
  wordsSaved: boolean;
  onWords(text: string): void;
  onSaveWords(): void;
}

function WriteError({ error, where }: { error: AiWriteError | null; where: AiWriteError["where"] }) {
  if (error?.where !== where) return null;
  return <FailureLine text={error.text} />;
}

/** One threshold's chooser; a stored value that is none of the options shows as itself, not chosen again. */
function ThresholdChooser(props: {
  chooser: (typeof thresholdChoosers)[number];
  current: string;
  disabled: boolean;
  onChoose(value: number): void;
}) {
  const { chooser, current } = props;
  return (
    <label className="field">
      <span>{chooser.label}</span>
      <select value={current} disabled={props.disabled} onChange={(event) => props.onChoose(Number(event.target.value))}>
        {!chooser.options.some((option) => option.value === current) && (
          <option value={current} disabled>
            {current}
          </option>
        )}
        {chooser.options.map((option) => (
          <option key={option.value} value={option.value}>
            {option.label}
          </option>
        ))}
      </select>
    </label>
  );
}

export function AiOverview(props: Props) {
  const { data, policy, canChange, busy, writeError, open } = props;
  const { allowance, mailboxes, rules, requests } = data;
  const locked = !canChange || busy;
  const enabled = rules.filter((rule) => rule.enabled);
  const share = cleanShare(rules);
  const meter = organizationMeter(allowance);
  const preset = presetOf(policy);

  return (
    <div className="set-page">
      <SettingsPageHead
        icon="sparkles"
        title="AI & automation"
        sub="What Zarim's AI may do here, how sure it must be before acting, and what runs on arrival."
        actions={
          props.canViewCost && (
            <button type="button" className="btn-ghost" onClick={() => open("ai/usage")}>
              What AI costs
            </button>
          )
        }
      />
      {props.loadFailed && (
        <FailureLine text="Some of the AI settings could not be loaded." onRetry={props.onRetry} />
      )}
      <SettingsTiles>
        <SettingsTile
          label="Allowance used"
          value={allowance ? `${allowance.percentUsed}%` : "—"}
          hint={allowance ? `renews ${formatRenewalDate(allowance.periodEnd)}` : "nothing issued yet"}
          icon="sparkles"
          tone={allowanceTone(allowance)}
        />
        <SettingsTile
          label="Seats using AI"
          value={allowance ? allowance.seatsUsingAi : "—"}
          hint={allowance ? `of ${allowance.seatsWithAllowance} with an allowance` : undefined}
          icon="users"
          onClick={() => open("ai/seats")}
        />
        <SettingsTile
          label="Active rules"
          value={enabled.length}
          hint={share === null ? "no runs yet" : `${share}% applied cleanly`}
          icon="command"
          tone={enabled.some((rule) => rule.failed > 0) ? "warn" : "neutral"}
          onClick={() => open("ai/rules")}
        />
        <SettingsTile
          label="Mailboxes analysed"
          value={`${mailboxes.filter((mailbox) => isAnalysed(mailbox.aiWindowDays)).length} / ${mailboxes.length}`}
          hint="the rest are indexed only"
          icon="mail"
        />
      </SettingsTiles>
      {canChange && requests.length > 0 && (
        <SettingsRow tone="warn" onClick={() => open("ai/seats")}>
          <RowLine icon="alert" title={askingLine(requests.length)} line="Approve or decline in per-seat allowance" />
        </SettingsRow>
      )}
      <SettingsPanel
        title="Allowance"
        icon="sparkle"
        blurb="What this workspace has been issued for the period, and how much of it is spent. Members see a percentage; never a figure in currency."
        action={
          <button type="button" className="btn-ghost btn-sm" onClick={() => open("ai/seats")}>
            Per-seat allowance
          </button>
        }
      >
        {meter ? (
          <SettingsMeter percent={meter.percent} label={meter.label} right={meter.right} />
        ) : (
          <p className="muted">No allowance has been issued for this period yet. Email and everything manual are unaffected either way.</p>
        )}
      </SettingsPanel>
      <SettingsPanel
        title="What AI may do"
        icon="sparkles"
        blurb="AI proposes and a person confirms. It never sends external mail, never attaches a file on its own and never confirms an amount — no setting here changes that."
      >
        <WriteError error={writeError} where="switches" />
        <SettingsCardGrid min={260}>
          {aiSwitches.map((entry) => (
            <SettingsToggleCard
              key={entry.key}
              icon={entry.icon}
              title={entry.title}
              body={entry.body}
              checked={policy?.[entry.key] === true}
              disabled={locked || !policy}
              onChange={(checked) => props.onPolicy({ [entry.key]: checked }, "switches")}
            />
          ))}
        </SettingsCardGrid>
      </SettingsPanel>
      <SettingsPanel
        title="Autonomy"
        icon="checkSquare"
        blurb="How sure Zarim must be before it proposes or links. Stricter means fewer, better proposals and less allowance spent on noise."
      >
        <WriteError error={writeError} where="autonomy" />
        <SettingsOptionCards
          value={preset}
          options={autonomyPresets}
          disabled={locked}
          onChange={(value) => {
            const chosen = autonomyPresets.find((entry) => entry.value === value);
            if (chosen) props.onPolicy(chosen.writes, "autonomy");
          }}
        />
        {preset === "custom" && (
          <div className="set-inline-actions">
            {thresholdChoosers.map((chooser) => (
              <ThresholdChooser
                key={chooser.field}
                chooser={chooser}
                current={thresholdText(policy?.[chooser.field], chooser.fallback)}
                disabled={locked}
                onChoose={(value) => props.onPolicy({ [chooser.field]: value }, "autonomy")}
              />
            ))}
          </div>
        )}
      </SettingsPanel>
      <SettingsPanel
        title="What AI reads"
        icon="mail"
        blurb="Everything stays synced and searchable regardless. The window bounds only what AI analyses, and with it the allowance it spends. A mailbox with no window is never sent to AI at all."
      >
        <WriteError error={writeError} where="reads" />
        <ul className="set-window-list">
          {mailboxes.map((mailbox) => (
            <li key={mailbox.id}>
              <span className="set-window-address">
                <strong>{mailbox.address}</strong>
                <span className="muted small">{mailbox.displayName}</span>
              </span>
              <MailboxAiWindow
                address={mailbox.address}
                days={mailbox.aiWindowDays}
                canChange={canChange}
                busy={busy}
                offLabel="AI off — no window chosen"
                onChoose={(windowDays) => props.onWindow(mailbox, windowDays)}
              />
            </li>
          ))}
        </ul>
        <h3 className="set-subhead">Never send to AI</h3>
        <p className="muted small">Mail containing any of these words is never sent to the model: no analysis, no suggestions, no credits spent.</p>
        <form
          className="set-keyword-editor"
          onSubmit={(event) => {
            event.preventDefault();
            if (!locked) props.onSaveWords();
          }}
        >
          <input
            aria-label="Never send to AI"
            value={props.words}
            placeholder="stop sales, newsletter, out of office"
            disabled={locked}
            onChange={(event) => props.onWords(event.target.value)}
          />
          <button type="submit" className="btn-ghost btn-sm" disabled={locked}>
            {props.wordsSaved ? "Saved" : "Save"}
          </button>
        </form>
      </SettingsPanel>
      <AiRulesSummary rules={rules} onManage={() => open("ai/rules")} />
      <SettingsTargetCard
        icon="refresh"
        title="Context recovery defaults"
        body="How far back Zarim reaches when someone opens a thread whose history sits outside the analysed window."
      />
    </div>
  );
}
