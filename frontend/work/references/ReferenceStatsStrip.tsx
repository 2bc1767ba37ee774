import type { Reference } from "../../core/contract/index.js";
import { useWorkStore } from "../../core/stores/index.js";
import { liveTermLabel } from "../../core/terminology/index.js";
import { useRead } from "../../shell/useRead.js";
import { Icon } from "../../styles/icons/Icon.js";
import { statTiles, type ListChoice } from "./referenceList.js";

export interface ReferenceStatsStripProps {
  choice: ListChoice;
  onPick: (choice: ListChoice) => void;
}

/** The default list and the archived one, joined, read again whenever the store's list changes. */
function useJoinedReferences(): Reference[] | null {
  const references = useWorkStore((s) => s.references);
  const read = useRead(
    (api) => Promise.all([api.references(), api.references({ state: "ARCHIVED" })]).then(([working, archived]) => [...working, ...archived]),
    [references],
  );
  return read.failed ? null : (read.data ?? null);
}

export function ReferenceStatsStrip({ choice, onPick }: ReferenceStatsStripProps) {
  const joined = useJoinedReferences();
  const plural = liveTermLabel("reference", { plural: true });
  if (!joined) return null;
  return (
    <ul className="ref-stats">
      {statTiles.map((tile) => (
        <li key={tile.id}>
          <button
            type="button"
            className={`ref-stat tone-${tile.tone}${tile.active(choice) ? " is-active" : ""}`}
            onClick={() => onPick(tile.picks)}
          >
            <span className="ref-stat-text">
              <span className="ref-stat-label" title={tile.label(plural)}>
                {tile.label(plural)}
              </span>
              <strong className="ref-stat-value">{joined.filter(tile.count).length}</strong>
            </span>
            <span className="ref-stat-icon">
              <Icon name={tile.icon} size={15} />
            </span>
          </button>
        </li>
      ))}
    </ul>
  );
}
