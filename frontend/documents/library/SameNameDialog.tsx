import { Dialog, DialogHead } from "../../shell/dialog/index.js";

export type SameNameAnswer = "keep-both" | "replace" | "cancel";

/** Asks what to do with added files whose names the library holds already. */
export function SameNameDialog({ names, onAnswer }: { names: readonly string[]; onAnswer: (answer: SameNameAnswer) => void }) {
  const one = names.length === 1;
  return (
    <Dialog onEscape={() => onAnswer("cancel")}>
      <DialogHead title="Already in Documents" onClose={() => onAnswer("cancel")} />
      <div className="modal-body">
        <p>{one ? `${names[0] ?? ""} is already in Documents.` : `These are already in Documents: ${names.join(", ")}.`}</p>
        <p className="muted small">
          {one ? "Replacing it keeps the one there as an earlier revision." : "Replacing them keeps the ones there as earlier revisions."}
        </p>
      </div>
      <div className="modal-actions">
        <button type="button" className="btn-ghost" onClick={() => onAnswer("cancel")}>
          Cancel
        </button>
        <button type="button" className="btn-secondary" onClick={() => onAnswer("keep-both")}>
          Keep both
        </button>
        <button type="button" className="btn-primary" onClick={() => onAnswer("replace")}>
          Replace
        </button>
      </div>
    </Dialog>
  );
}
