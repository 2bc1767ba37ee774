export type KpiTone = "red" | "blue" | "green" | "amber";

/** One figure of the money summary, as a button that opens the tab dealing with it. */
export function KpiCard({ label, value, detail, tone, onOpen }: { label: string; value: string; detail: string; tone: KpiTone; onOpen: () => void }) {
  return (
    <button type="button" className={`kpi-card tone-${tone} is-clickable`} onClick={onOpen}>
      <span className="kpi-label">{label}</span>
      <span className="kpi-value">{value}</span>
      <small className="muted">{detail}</small>
    </button>
  );
}
