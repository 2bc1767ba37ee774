import { useState } from "react";
import type { ApiClient } from "../../core/api/index.js";
import { useWrite } from "../../shell/useWrite.js";

export const BLOCK_REFUSED = "Only an Owner or Admin can block keywords.";
const MIN_BLOCK_TEXT = 3;

interface BlockEditorProps {
  initialText: string;
  /** Decides the suggestion as rejected for a blocked keyword. */
  decide(): Promise<void>;
  close(): void;
}

// The policy is written back whole, so blocks run one after another, each over the list as the
// server holds it then: a kept copy of an older list would drop the words added since.
let lastBlock: Promise<unknown> = Promise.resolve();

/** Adds the text to the AI policy's blocked keywords, then rejects the suggestion. */
function blockKeyword(api: ApiClient, text: string, decide: () => Promise<void>): Promise<void> {
  const block = lastBlock.catch(() => {}).then(async () => {
    const policy = await api.currentAiPolicy();
    const known = policy.blockedKeywords ?? [];
    await api.updateAiPolicy({ blockedKeywords: known.includes(text) ? known : [...known, text] });
  });
  lastBlock = block;
  return block.then(decide);
}

/** The editor inside a suggestion card that keeps mail containing a text from being scanned again. */
export function BlockEditor({ initialText, decide, close }: BlockEditorProps) {
  const [text, setText] = useState(initialText);
  const [error, setError] = useState<string | null>(null);
  const write = useWrite();
  const trimmed = text.trim();
  const ready = trimmed.length >= MIN_BLOCK_TEXT;

  // Any failure reads as the refusal: blocking is for an Owner or Admin.
  const block = async () => {
    if (!ready) return;
    const outcome = await write.run(true, (api) => blockKeyword(api, trimmed, decide).then(() => true, () => false));
    if (!outcome.done) return;
    if (outcome.value) close();
    else setError(BLOCK_REFUSED);
  };

  return (
    <div className="block-editor">
      <p>Mail containing this text is never scanned again. Trim it to the words that repeat:</p>
      <input
        className="field"
        aria-label="Text to block"
        value={text}
        autoFocus
        onChange={(event) => setText(event.target.value)}
        onKeyDown={(event) => {
          if (event.key === "Enter") void block();
          if (event.key === "Escape") close();
        }}
      />
      {error && <p className="warn-line" role="alert">{error}</p>}
      <div className="block-editor-actions">
        <button type="button" className="btn-ghost" onClick={close}>
          Cancel
        </button>
        <button type="button" className="btn-primary" disabled={!ready || write.running !== null} onClick={() => void block()}>
          Block &amp; dismiss
        </button>
      </div>
    </div>
  );
}
