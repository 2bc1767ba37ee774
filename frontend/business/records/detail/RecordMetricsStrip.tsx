import type { RecordMetrics } from "../../../core/contract/index.js";

const count = (value: number) => String(value);

function amount(minor: number, currency: string | null): string {
  const whole = new Intl.NumberFormat(undefined, { maximumFractionDigits: 0 }).format(Math.round(minor / 100) + 0);
  return currency ? `${whole} ${currency}` : whole;
}

/** A record's figures: what is linked to it and the money through it. */
export function RecordMetricsStrip({ metrics }: { metrics: RecordMetrics }) {
  const tiles: [string, string, boolean][] = [
    ["Projects", count(metrics.projects), false],
    ["Emails", count(metrics.emails), false],
    ["Files", count(metrics.files), false],
    ["Payments", count(metrics.payments), false],
    ["Spend", amount(metrics.spendMinor, metrics.currency), false],
    ["Revenue", amount(metrics.revenueMinor, metrics.currency), false],
    ["Outstanding", amount(metrics.outstandingMinor, metrics.currency), metrics.outstandingMinor > 0],
  ];
  return (
    <div className="metric-strip">
      {tiles.map(([label, value, warn]) => (
        <div key={label} className={warn ? "metric tone-warn" : "metric"}>
          <span className="metric-value">{value}</span>
          <span className="metric-label">{label}</span>
        </div>
      ))}
    </div>
  );
}
