import type { ReactNode } from "react";
import { CloseButton, Dialog } from "../../shell/dialog/index.js";

/**
 * The side drawer of the Business pages: a dialog over its backdrop, closed by the backdrop, the
 * close button or Escape. Its title heads it, with an optional line below.
 */
export function BusinessDrawer({ label, title, sub, onClose, children }: {
  label: string;
  title: string;
  sub?: string;
  onClose: () => void;
  children: ReactNode;
}) {
  return (
    <Dialog label={label} className="drawer" backdropClassName="drawer-backdrop" onBackdrop={onClose} onEscape={onClose}>
      <div className="drawer-head">
        <div>
          <h2>{title}</h2>
          {sub !== undefined && <span className="muted small">{sub}</span>}
        </div>
        <CloseButton onClick={onClose} />
      </div>
      <div className="drawer-body">{children}</div>
    </Dialog>
  );
}
