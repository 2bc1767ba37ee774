import { useState } from "react";
import { getTranslator } from "../../core/i18n/index.js";
import { Dialog, DialogHead } from "../../shell/dialog/index.js";
import { LengthCounter } from "../../shell/LengthCounter.js";

/** What a folder command asks for a name: the question, the name it starts from and the room left. */
export interface FolderNameQuestion {
  question: string;
  initial: string;
  /** What the folder's path leaves for the name after the folders above it. */
  maxLength: number;
}

/**
 * Asks for a folder's name in the window itself, so that typing stops where the whole path would
 * pass the mail server's limit. `onAnswer` gets the text as typed, or null when the user cancels.
 */
export function FolderNameDialog({ question, initial, maxLength, onAnswer }: FolderNameQuestion & { onAnswer(answer: string | null): void }) {
  const t = getTranslator();
  const [name, setName] = useState(initial);
  const cancel = () => onAnswer(null);
  return (
    <Dialog className="modal" onEscape={cancel}>
      <DialogHead title={question} onClose={cancel} />
      <form
        onSubmit={(event) => {
          event.preventDefault();
          onAnswer(name);
        }}
      >
        <div className="modal-body">
          <input className="field" aria-label="Folder name" autoFocus value={name} maxLength={maxLength} onChange={(event) => setName(event.target.value)} />
          <LengthCounter value={name} max={maxLength} />
        </div>
        <div className="modal-actions">
          <button type="button" className="btn-ghost" onClick={cancel}>
            {t("common.cancel")}
          </button>
          <button type="submit" className="btn-primary" disabled={name.trim() === ""}>
            {t("common.save")}
          </button>
        </div>
      </form>
    </Dialog>
  );
}
