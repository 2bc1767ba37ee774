import { useId, useState } from "react";
import { getTranslator } from "../../core/i18n/index.js";
import { Dialog, DialogHead } from "../../shell/dialog/index.js";
import { FailureLine } from "../../shell/FailureLine.js";
import { fieldMarks } from "../../shell/fieldRefusal.js";
import { LengthCounter } from "../../shell/LengthCounter.js";

/** What a folder command asks for a name: the question, the name it starts from and the room left. */
export interface FolderNameQuestion {
  question: string;
  initial: string;
  /** What the folder's path leaves for the name after the folders above it. */
  maxLength: number;
  /** What is wrong with the name, trimmed, as the server would refuse it; null when it fits. */
  problem(name: string): string | null;
}

/**
 * Asks for a folder's name in the window itself, so that typing stops where the whole path would
 * pass the mail server's limit. A name the server would refuse is said on the field, which keeps
 * it. `onAnswer` gets the text as typed, or null when the user cancels.
 */
export function FolderNameDialog({ question, initial, maxLength, problem, onAnswer }: FolderNameQuestion & { onAnswer(answer: string | null): void }) {
  const t = getTranslator();
  const [name, setName] = useState(initial);
  const [refused, setRefused] = useState<string | null>(null);
  const refusalId = useId();
  const marks = fieldMarks(refused === null ? null : { text: refused, fields: ["name"] }, "name", refusalId);
  const cancel = () => onAnswer(null);
  return (
    <Dialog className="modal" onEscape={cancel}>
      <DialogHead title={question} onClose={cancel} />
      <form
        onSubmit={(event) => {
          event.preventDefault();
          const found = problem(name.trim());
          if (found === null) onAnswer(name);
          else setRefused(found);
        }}
      >
        <div className="modal-body">
          <input
            {...marks}
            className="field"
            aria-label="Folder name"
            autoFocus
            value={name}
            maxLength={maxLength}
            onChange={(event) => {
              setName(event.target.value);
              setRefused(null);
            }}
          />
          <LengthCounter value={name} max={maxLength} />
          <FailureLine text={refused} id={refusalId} />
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
