import { useWorkStore } from "../../core/stores/index.js";
import { openReference } from "../../shell/nav.js";
import { Icon } from "../../styles/icons/Icon.js";
import { referenceLine } from "./railContent.js";

/** The reference the open message belongs to, from the loaded references. */
export function ReferenceContextCard({ referenceId }: { referenceId: string }) {
  const reference = useWorkStore((state) => state.references.find((r) => r.id === referenceId));
  return (
    <section className="context-card reference-context">
      <div className="context-card-head">
        <Icon name="hash" size={14} />
        <strong>{reference ? reference.title : "Part of a reference"}</strong>
      </div>
      {reference && <p className="muted">{referenceLine(reference)}</p>}
      <button
        type="button"
        className="btn-secondary"
        onClick={() => void openReference(referenceId)}
      >
        Open the reference
      </button>
    </section>
  );
}
