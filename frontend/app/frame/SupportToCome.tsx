import { ScreenToCome } from "../../shell/ScreenToCome.js";

/** Holds the support dialog's place until this build has it. */
export function SupportToCome({ onClose }: { onClose: () => void }) {
  return (
    <div className="modal-backdrop" onMouseDown={onClose}>
      <div className="modal" role="dialog" aria-label="Help" onMouseDown={(e) => e.stopPropagation()}>
        <ScreenToCome title="Help" />
        <button type="button" className="btn btn-secondary" onClick={onClose}>
          Close
        </button>
      </div>
    </div>
  );
}
