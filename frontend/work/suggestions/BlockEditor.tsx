import { useState } from "react";
import { apiClient } from "../../core/api/index.js";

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
function blockKeyword(text: string, decide: () => Promise<void>): Promise<void> {
  const block = lastBlock.catch(() => {}).then(async () => {
    const policy = await apiClient.currentAiPolicy();
    const known = policy.blockedKeywords ?? [];
    await apiClient.updateAiPolicy({ blockedKeywords: known.includes(text) ? known : [...known, text] });
  });
  lastBlock = block;
  return block.then(decide);
}

/** The editor inside a suggestion card that keeps mail containing a text from being scanned again. */
export function BlockEditor({ initialText, decide, close }: BlockEditorProps) {
  const [text, setText] = useState(initialText);
  const [error, setError] = useState<string | null>(null);
  const trimmed = text.trim();
  const ready = trimmed.length >= MIN_BLOCK_TEXT;

  const block = () => {
    if (!ready) return;
    blockKeyword(trimmed, decide).then(close, () => setError(BLOCK_REFUSED));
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
          if (event.key === "Enter") block();
          if (event.key === "Escape") close();
        }}
      />
      {error && <p className="warn-line" role="alert">{error}</p>}
      <div className="block-editor-actions">
        <button type="button" className="btn-ghost" onClick={close}>
          Cancel
        </button>
        <button type="button" className="btn-primary" disabled={!ready} onClick={block}>
          Block &amp; dismiss
        </button>
      </div>
    </div>
  );
}
