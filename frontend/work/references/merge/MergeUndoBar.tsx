import { useWorkStore } from "../../../core/stores/index.js";
import { Icon } from "../../../styles/icons/Icon.js";

export interface MergeUndoBarProps {
  /** The last merge made with the merge dialog. */
  mergeId: string;
  /** Forgets the merge: the bar goes. */
  onForget(): void;
}

/** Puts the last merge back; a refused undo keeps the bar and is left to the global notices. */
export function MergeUndoBar({ mergeId, onForget }: MergeUndoBarProps) {
  const undo = async () => {
    await useWorkStore.getState().undoMerge(mergeId);
    onForget();
  };
  return (
    <div className="merge-undo" role="status">
      <Icon name="merge" size={14} />
      <span>Merged. This can still be put back.</span>
      <button type="button" className="link-button" onClick={() => void undo()}>
        Undo
      </button>
      <button type="button" className="link-button" onClick={onForget}>
        Dismiss
      </button>
    </div>
  );
}
