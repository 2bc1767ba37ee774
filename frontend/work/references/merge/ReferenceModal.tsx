import { useId, type ReactNode } from "react";
import { Icon } from "../../../styles/icons/Icon.js";

/** The frame of the merge and split dialogs: closes on a press outside the panel and on its close button. */
export function ReferenceModal({ title, className = "modal", onClose, children }: {
  title: string;
  className?: string;
  onClose(): void;
  children: ReactNode;
}) {
  const headingId = useId();
  return (
    <div
      className="modal-backdrop"
      onMouseDown={(event) => {
        if (event.target === event.currentTarget) onClose();
      }}
    >
      <div className={className} role="dialog" aria-modal="true" aria-labelledby={headingId}>
        <div className="modal-head">
          <h2 id={headingId}>{title}</h2>
          <button type="button" className="icon-button" aria-label="Close" onClick={onClose}>
            <Icon name="x" size={16} />
          </button>
        </div>
        {children}
      </div>
    </div>
  );
}
