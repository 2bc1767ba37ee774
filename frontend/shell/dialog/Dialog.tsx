import {
  createContext,
  useContext,
  useEffectEvent,
  useId,
  useLayoutEffect,
  useRef,
  useState,
  type HTMLAttributes,
  type MouseEvent,
  type ReactNode,
} from "react";
import { Icon } from "../../styles/icons/Icon.js";
import { dialogHolding, holdDialog } from "./openDialogs.js";

const TitleId = createContext<string | undefined>(undefined);

export interface DialogProps extends Omit<HTMLAttributes<HTMLDivElement>, "role" | "title"> {
  /** The name read out for it, where that is not its heading or it has none. */
  label?: string;
  /** Escape while this dialog is in front; without it Escape does nothing while it is open. */
  onEscape?: () => void;
  /** A press on the backdrop outside the panel; without it such a press does nothing. */
  onBackdrop?: () => void;
  /** The class of the backdrop; a drawer slides in over its own. */
  backdropClassName?: string;
  /** What the backdrop draws behind the panel. */
  backdrop?: ReactNode;
  children: ReactNode;
}

/**
 * A modal dialog over a backdrop. While it is in front it owns the keyboard: Escape goes to it
 * alone, Tab stays inside the panel and the window's shortcuts stand back. The focus moves in
 * when it opens (to a field that asks for it, else the panel) and goes back to the opener after.
 */
export function Dialog({ label, onEscape, onBackdrop, backdropClassName = "modal-backdrop", backdrop, className = "modal", children, ...panelProps }: DialogProps) {
  const titleId = useId();
  const panel = useRef<HTMLDivElement>(null);
  // Read while drawing, before a field inside takes the focus.
  const [opener] = useState(() => (document.activeElement instanceof HTMLElement ? document.activeElement : null));
  const escape = useEffectEvent(() => onEscape?.());

  useLayoutEffect(() => {
    const node = panel.current;
    if (!node) return;
    return holdDialog({ panel: node, opener, within: dialogHolding(opener), escape });
  }, [opener]);

  const onMouseDown = (event: MouseEvent) => {
    if (event.target === event.currentTarget) onBackdrop?.();
  };

  return (
    <div className={backdropClassName} onMouseDown={onMouseDown}>
      {backdrop}
      <div
        ref={panel}
        className={className}
        role="dialog"
        aria-modal="true"
        aria-label={label}
        aria-labelledby={label === undefined ? titleId : undefined}
        tabIndex={-1}
        {...panelProps}
      >
        <TitleId value={titleId}>{children}</TitleId>
      </div>
    </div>
  );
}

/** The dialog's heading, which names it unless the dialog has a label of its own. */
export function DialogTitle({ children }: { children: ReactNode }) {
  return <h2 id={useContext(TitleId)}>{children}</h2>;
}

/** The head's close button. */
export function CloseButton({ onClick, size = 16 }: { onClick: () => void; size?: number }) {
  return (
    <button type="button" className="icon-button" aria-label="Close" onClick={onClick}>
      <Icon name="x" size={size} />
    </button>
  );
}

/** The usual head: the heading, and the close button when the dialog has one. */
export function DialogHead({ title, onClose, className = "modal-head", closeSize }: {
  title: ReactNode;
  onClose?: () => void;
  className?: string;
  closeSize?: number;
}) {
  return (
    <div className={className}>
      <DialogTitle>{title}</DialogTitle>
      {onClose && <CloseButton onClick={onClose} size={closeSize} />}
    </div>
  );
}
