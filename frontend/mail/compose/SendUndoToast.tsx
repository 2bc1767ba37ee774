import { useEffect, useLayoutEffect, useRef } from "react";
import { useMailStore } from "../../core/stores/index.js";
import { dialogShown } from "../../shell/dialog/index.js";
import { focusLost } from "../../shell/focusMoves.js";
import { Icon } from "../../styles/icons/Icon.js";

/** "Sending…" with an undo, while the last message queued for immediate sending can be taken back. */
export function SendUndoToast() {
  const pending = useMailStore((s) => s.pendingSend);
  const clearPendingSend = useMailStore((s) => s.clearPendingSend);
  const undoSend = useMailStore((s) => s.undoSend);

  // Sending closed compose and handed the focus back: the undo takes it while it lasts, and gives
  // it back to where it was when the toast goes with the focus still on it. A user who has gone on
  // to another dialog or to typing keeps the focus there.
  const undoButton = useRef<HTMLButtonElement>(null);
  const back = useRef<Element | null>(null);
  const outboxId = pending?.outboxId;
  useEffect(() => {
    back.current = null;
    if (!outboxId) return;
    // After compose's own hand-back, which waits for the change to be drawn.
    queueMicrotask(() => {
      const button = undoButton.current;
      if (!button || dialogShown() || document.activeElement?.matches("input, textarea, select, [contenteditable]")) return;
      back.current = document.activeElement;
      button.focus();
    });
  }, [outboxId]);
  useLayoutEffect(() => {
    const button = undoButton.current;
    return () => {
      const before = back.current;
      if ((document.activeElement === button || focusLost()) && before instanceof HTMLElement && before.isConnected) before.focus();
    };
  }, [outboxId]);

  useEffect(() => {
    if (!pending) return;
    const timer = setTimeout(clearPendingSend, Math.max(0, pending.expiresAt - Date.now()));
    return () => clearTimeout(timer);
  }, [pending, clearPendingSend]);

  if (!pending) return null;
  return (
    <div className="send-toast" role="status">
      <div className="toast-card">
        <Icon name="send" size={16} />
        <span>Sending…</span>
        <button ref={undoButton} type="button" className="btn-secondary" onClick={() => void undoSend()}>
          Undo
        </button>
      </div>
    </div>
  );
}
