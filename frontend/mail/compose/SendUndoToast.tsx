import { useEffect } from "react";
import { useMailStore } from "../../core/stores/index.js";
import { Icon } from "../../styles/icons/Icon.js";

/** "Sending…" with an undo, while the last message queued for immediate sending can be taken back. */
export function SendUndoToast() {
  const pending = useMailStore((s) => s.pendingSend);
  const clearPendingSend = useMailStore((s) => s.clearPendingSend);
  const undoSend = useMailStore((s) => s.undoSend);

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
        <button type="button" className="btn-secondary" onClick={() => void undoSend()}>
          Undo
        </button>
      </div>
    </div>
  );
}
