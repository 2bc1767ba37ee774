import { formatWholeMoney } from "../../../core/money/index.js";
import { useFinanceOverview } from "../moneyReads.js";

const buckets = [
  ["d1to30Minor", "1–30 days"],
  ["d31to60Minor", "31–60"],
  ["d61to90Minor", "61–90"],
  ["d90plusMinor", "over 90"],
] as const;

/** How late the overdue money is, per currency: what is owed ("OUT") or what the organisation is owed. */
export function AgingStrip({ direction }: { direction: string }) {
  // Without the figures there is no strip; the list below it says what it could not read.
  const finance = useFinanceOverview().data;
  if (!finance) return null;
  const lines = finance.currencies
    .map((entry) => ({ currency: entry.currency, aging: direction === "OUT" ? entry.payables.aging : entry.receivables.aging }))
    .filter(({ aging }) => buckets.reduce((sum, [key]) => sum + aging[key], 0) > 0);
  if (lines.length === 0) return null;
  return (
    <div className="aging-strip">
      {lines.map(({ currency, aging }) => (
        <div key={currency} className="aging-line">
          <span className="aging-title">{lines.length > 1 ? `Overdue (${currency})` : "Overdue"}</span>
          {buckets
            .filter(([key]) => aging[key] > 0)
            .map(([key, label]) => (
              <span key={key} className={`aging-bucket${key === "d90plusMinor" ? " is-worst" : ""}`}>
                <em>{label}</em> {formatWholeMoney(aging[key], currency)}
              </span>
            ))}
        </div>
      ))}
    </div>
  );
}
