import { Dialog } from "../../shell/dialog/index.js";
import { ScreenToCome } from "../../shell/ScreenToCome.js";

/** Holds the support dialog's place until this build has it. */
export function SupportToCome({ onClose }: { onClose: () => void }) {
  return (
    <Dialog label="Help" onEscape={onClose} onBackdrop={onClose}>
      <ScreenToCome title="Help" />
      <button type="button" className="btn btn-secondary" onClick={onClose}>
        Close
      </button>
    </Dialog>
  );
}
