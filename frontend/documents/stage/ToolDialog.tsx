import { createContext, useContext, useState } from "react";
import { ConfirmDialog, Dialog, type DialogProps } from "../../shell/dialog/index.js";
import { Icon } from "../../styles/icons/Icon.js";

const EDGES = ["top", "bottom", "left", "right"] as const;

// The window shows through only in the margin around a full-window tool, so what lies behind is
// blurred there alone, in four bands, rather than under the whole tool: a window composited without
// a GPU would filter the whole window again on every frame the tool draws.
function EdgeBlur() {
  return EDGES.map((edge) => <div key={edge} className={`pdf-overlay-blur is-${edge}`} aria-hidden />);
}

export const CLOSE_QUESTION = "Close without saving?";

// What Escape leaves before it closes anything: the field being typed in or chosen from (its open
// list closes with it).
const FIELDS = "input, textarea, select, [contenteditable]:not([contenteditable='false'])";

export interface ToolDialogProps extends Omit<DialogProps, "className" | "backdropClassName" | "backdrop" | "onEscape"> {
  /** Whether closing now drops work that is kept nowhere else. */
  unsaved: boolean;
  onClose: () => void;
}

// How the tool inside asks to close: at once, or after the question while there is unsaved work.
const ToolClosing = createContext<() => void>(() => undefined);

/**
 * A full-window tool (the PDF editor, the template designer, the generator) as a dialog over the
 * window. Escape in one of its fields leaves the field for the tool; otherwise it closes the tool,
 * as its Close button does, asking first while there is unsaved work.
 */
export function ToolDialog({ unsaved, onClose, children, ...props }: ToolDialogProps) {
  const [asking, setAsking] = useState(false);
  const close = () => (unsaved ? setAsking(true) : onClose());
  const escape = () => {
    const field = document.activeElement instanceof HTMLElement && document.activeElement.matches(FIELDS) ? document.activeElement : null;
    const panel = field?.closest<HTMLElement>('[role="dialog"]');
    if (panel) panel.focus();
    else close();
  };
  return (
    <>
      <Dialog {...props} onEscape={escape} className="pdf-editor" backdropClassName="pdf-overlay" backdrop={<EdgeBlur />}>
        <ToolClosing.Provider value={close}>{children}</ToolClosing.Provider>
      </Dialog>
      {asking && <ConfirmDialog question={CLOSE_QUESTION} confirmLabel="Close" onConfirm={onClose} onCancel={() => setAsking(false)} />}
    </>
  );
}

/** The tool's Close button: it closes as Escape does, asking first while there is unsaved work. */
export function ToolCloseButton() {
  const close = useContext(ToolClosing);
  return (
    <button type="button" className="icon-button" aria-label="Close" onClick={close}>
      <Icon name="x" size={16} />
    </button>
  );
}

/** What stands in a tool's place while its code loads. */
export function ToolPlaceholder() {
  return (
    <div className="pdf-overlay">
      <EdgeBlur />
      <div className="pdf-editor pdf-editor-loading" />
    </div>
  );
}
