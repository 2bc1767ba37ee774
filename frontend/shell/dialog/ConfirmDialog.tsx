import { Dialog } from "./Dialog.js";

export interface ConfirmDialogProps {
  /** The question, which also names the dialog. */
  question: string;
  /** The button that goes ahead, named for what it does ("Discard"). */
  confirmLabel: string;
  onConfirm: () => void;
  /** Keeps things as they are: the other button, Escape and a press beside the panel. */
  onCancel: () => void;
}

/**
 * A yes-or-no question in the window's own dialog, over whatever asked it. The focus starts on the
 * answer that keeps things as they are, so neither Enter nor Escape throws anything away.
 */
export function ConfirmDialog({ question, confirmLabel, onConfirm, onCancel }: ConfirmDialogProps) {
  return (
    <Dialog className="modal modal-question" label={question} onEscape={onCancel} onBackdrop={onCancel}>
      <p className="modal-body question-text">
        {question}
      </p>
      <div className="modal-actions">
        <button type="button" className="btn-ghost" onClick={onCancel} autoFocus>
          Keep editing
        </button>
        <button type="button" className="btn-primary danger-btn" onClick={onConfirm}>
          {confirmLabel}
        </button>
      </div>
    </Dialog>
  );
}
