import { useNavigationStore, useWorkStore } from "../../core/stores/index.js";
import { Icon } from "../../styles/icons/Icon.js";
import { referenceLine } from "./railContent.js";

/** The reference the open message belongs to, from the loaded references. */
export function ReferenceContextCard({ referenceId }: { referenceId: string }) {
  const reference = useWorkStore((state) => state.references.find((r) => r.id === referenceId));
  const openReference = useWorkStore((state) => state.openReference);
  const setView = useNavigationStore((state) => state.setView);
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
        onClick={() => {
          setView("references");
          void openReference(referenceId);
        }}
      >
        Open the reference
      </button>
    </section>
  );
}
