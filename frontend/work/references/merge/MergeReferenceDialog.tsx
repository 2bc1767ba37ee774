import { useState } from "react";
import type { Reference } from "../../../core/contract/index.js";
import { useWorkStore } from "../../../core/stores/index.js";
import { liveTermLabel } from "../../../core/terminology/index.js";
import { Dialog, DialogHead } from "../../../shell/dialog/index.js";
import { ReferenceChoice } from "../../../shell/ReferenceChoice.js";

export interface MergeReferenceDialogProps {
  /** The open reference, merged away into the one chosen. */
  reference: Pick<Reference, "id" | "title">;
  onClose(): void;
  onMerged(mergeId: string): void;
}

/** Merges the open reference into another of the loaded list; a refusal is left to the global notices. Escape leaves it open. */
export function MergeReferenceDialog({ reference, onClose, onMerged }: MergeReferenceDialogProps) {
  const references = useWorkStore((state) => state.references);
  const [targetId, setTargetId] = useState("");
  const [merging, setMerging] = useState(false);
  const others = references.filter((r) => r.id !== reference.id);
  // In the workspace's own word: "Merge this into another shipment".
  const term = liveTermLabel("reference").toLowerCase();

  const merge = async () => {
    setMerging(true);
    try {
      const [mergeId] = await useWorkStore.getState().mergeReferences([reference.id], targetId);
      if (mergeId) onMerged(mergeId);
    } finally {
      setMerging(false);
    }
  };

  return (
    <Dialog onBackdrop={onClose}>
      <DialogHead title={`Merge this into another ${term}`} onClose={onClose} />
      <div className="modal-body">
        <p className="muted small">
          Detection is sometimes wrong. Merging keeps both histories and both identifiers, and can be undone.
        </p>
        <ReferenceChoice label={`Merge “${reference.title}” into`} references={others} value={targetId} onChange={setTargetId} />
      </div>
      <div className="modal-actions">
        <button type="button" className="btn-ghost" onClick={onClose}>
          Cancel
        </button>
        <button type="button" className="btn-primary" disabled={!targetId || merging} onClick={() => void merge()}>
          Merge
        </button>
      </div>
    </Dialog>
  );
}
