import { Icon } from "../../styles/icons/Icon.js";
import type { IconName } from "../../styles/icons/iconSet.js";

export interface StatTileProps {
  label: string;
  /** The figure as text. */
  value: string;
  icon: IconName;
  tone: string;
  empty: boolean;
  hint: string;
}

/** One figure with its label; an empty figure shows dimmed with its hint. */
export function StatTile({ label, value, icon, tone, empty, hint }: StatTileProps) {
  return (
    <div className={`stat-tile tone-${tone}${empty ? " is-empty" : ""}`}>
      <div className="stat-tile-icon">
        <Icon name={icon} size={16} />
      </div>
      <div className="stat-tile-body">
        <div className="stat-tile-label">{label}</div>
        <div className="stat-tile-value">{value}</div>
        {empty && hint !== "" && <div className="stat-tile-hint">{hint}</div>}
      </div>
    </div>
  );
}
