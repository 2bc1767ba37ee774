import { FailureLine } from "../../shell/FailureLine.js";
import { useRead } from "../../shell/useRead.js";
import { SettingsDetailHead, SettingsPanel, SettingsTile, SettingsTiles } from "../../styles/settings/SettingsKit.js";
import { usageTotals } from "./usageTotals.js";

const dollars = (amount: number, decimals: number) => `$${amount.toFixed(decimals)}`;
const percent = (fraction: number) => `${Math.round(fraction * 100)}%`;

/** "What AI costs": the provider's cost per action over 30 days, and how the suggestions were received. */
export function AiCostPage({ onBack }: { onBack: () => void }) {
  const usage = useRead((api) => api.aiUsage(), []);
  const quality = useRead((api) => api.aiQuality(), []);
  const totals = usage.data && usageTotals(usage.data);
  const failed = usage.failed || quality.failed;
  const retry = () => {
    if (usage.failed) usage.reload();
    if (quality.failed) quality.reload();
  };
  return (
    <div className="set-page">
      <SettingsDetailHead
        onBack={onBack}
        parent="AI & automation"
        title="What AI costs"
        sub="Provider cost for this workspace over 30 days. Members never see these figures."
      />
      {failed && (
        <FailureLine
          text={usage.failed ? "The cost figures could not be loaded." : "The suggestion figures could not be loaded."}
          onRetry={retry}
        />
      )}
      {!usage.data || !totals ? (
        !usage.failed && <p className="muted" aria-busy="true">Loading…</p>
      ) : (
        <>
          <SettingsTiles>
            <SettingsTile label="Provider cost" value={dollars(totals.costUsd, 2)} hint="last 30 days" icon="euro" />
            <SettingsTile label="Credits consumed" value={totals.credits.toLocaleString()} icon="sparkle" tone="ai" />
          </SettingsTiles>
          <SettingsPanel title="By action" icon="list">
            <table className="data-table">
              <thead>
                <tr>
                  <th>Action</th>
                  <th>Calls</th>
                  <th>Cache hits</th>
                  <th>Credits</th>
                  <th>Cost</th>
                </tr>
              </thead>
              <tbody>
                {usage.data.byAction.map((row, index) => (
                  <tr key={index}>
                    <td>{row.action}</td>
                    <td>{row.calls}</td>
                    <td>{row.cacheHits}</td>
                    <td>{row.credits}</td>
                    <td>{dollars(row.costUsd, 4)}</td>
                  </tr>
                ))}
              </tbody>
            </table>
          </SettingsPanel>
        </>
      )}
      {quality.data && (
        <SettingsPanel
          title="Suggestion quality"
          icon="sparkle"
          blurb="A high acceptance rate achieved by showing few, timid suggestions is not success — watch the volume alongside it. Accepts under two seconds are counted separately."
        >
          <table className="data-table">
            <thead>
              <tr>
                <th>Kind</th>
                <th>Shown</th>
                <th>Accepted</th>
                <th>Acceptance</th>
                <th>Blind accepts</th>
              </tr>
            </thead>
            <tbody>
              {quality.data.byKind.map((row, index) => (
                <tr key={index}>
                  <td>{row.kind}</td>
                  <td>{row.shown}</td>
                  <td>{row.accepted}</td>
                  <td>{percent(row.acceptanceRate)}</td>
                  <td>{percent(row.blindAcceptRate)}</td>
                </tr>
              ))}
            </tbody>
          </table>
        </SettingsPanel>
      )}
    </div>
  );
}
