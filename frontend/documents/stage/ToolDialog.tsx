import { Dialog, type DialogProps } from "../../shell/dialog/index.js";

const EDGES = ["top", "bottom", "left", "right"] as const;

// The window shows through only in the margin around a full-window tool, so what lies behind is
// blurred there alone, in four bands, rather than under the whole tool: a window composited without
// a GPU would filter the whole window again on every frame the tool draws.
function EdgeBlur() {
  return EDGES.map((edge) => <div key={edge} className={`pdf-overlay-blur is-${edge}`} aria-hidden />);
}

/** A full-window tool (the PDF editor, the template designer, the generator) as a dialog over the window. */
export function ToolDialog(props: Omit<DialogProps, "className" | "backdropClassName" | "backdrop">) {
  return <Dialog {...props} className="pdf-editor" backdropClassName="pdf-overlay" backdrop={<EdgeBlur />} />;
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
