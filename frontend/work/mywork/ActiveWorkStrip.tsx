import type { Reference } from "../../core/contract/index.js";
import { useNavigationStore } from "../../core/stores/index.js";
import { liveTermLabel } from "../../core/terminology/index.js";
import { openReference } from "../../shell/nav.js";
import { Icon } from "../../styles/icons/Icon.js";

function OpenCount({ reference }: { reference: Reference }) {
  if (reference.openTodoCount === 0) return <span className="muted">no open tasks</span>;
  return <span className={reference.waiting ? "muted" : "is-open-count"}>{`${reference.openTodoCount} open`}</span>;
}

/** The most recently active references, each a card that opens it. */
export function ActiveWorkStrip({ references }: { references: Reference[] }) {
  const allReferences = `All ${liveTermLabel("reference", { plural: true }).toLowerCase()}`;
  return (
    <div className="ref-strip-block">
      <div className="ref-strip-head">
        <h2>Active work</h2>
        <button type="button" className="link-button" onClick={() => useNavigationStore.getState().setView("references")}>
          {allReferences}
          <Icon name="chevronRight" size={12} />
        </button>
      </div>
      <div className="ref-strip">
        {references.map((reference) => {
          const code = reference.externalIds[0]?.value;
          return (
            <button key={reference.id} type="button" className="ref-strip-card" onClick={() => void openReference(reference.id)}>
              <strong>{reference.title}</strong>
              <span className="ref-strip-meta">
                {code !== undefined && <span className="chip chip-tag">{code}</span>}
                <OpenCount reference={reference} />
                <span className="muted">{`· ${reference.messageCount} ✉`}</span>
              </span>
            </button>
          );
        })}
      </div>
    </div>
  );
}
