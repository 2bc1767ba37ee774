import { useState } from "react";
import type { TemplateField } from "../../core/contract/index.js";
import { counted } from "../../shell/counted.js";
import { CloseButton, Dialog, DialogTitle } from "../../shell/dialog/index.js";
import type { FoundBox } from "../finder/findTemplateBoxes.js";
import { acceptedBox } from "./designerBoxes.js";

export interface FoundBoxesReviewProps {
  found: readonly FoundBox[];
  onCancel: () => void;
  /** The ticked boxes, in found order, ready to add. */
  onUse: (boxes: TemplateField[]) => void;
}

const unlabelled = (box: FoundBox) => !box.labelled && box.currentText === undefined;

function rowNote(box: FoundBox): string {
  let note = `p${box.rect.page}`;
  if (box.kind === "IMAGE") note += " · logo";
  else if (box.multiline) note += " · notes";
  if (box.currentText !== undefined) note += " · has wording";
  if (unlabelled(box)) note += " · no label found";
  return note;
}

/** The boxes the finder proposes, each to keep or leave and to name before they are added. */
export function FoundBoxesReview({ found, onCancel, onUse }: FoundBoxesReviewProps) {
  const [ticked, setTicked] = useState(() => found.map(() => true));
  const [names, setNames] = useState(() => found.map((box) => box.label));
  const missingLabels = found.filter(unlabelled).length;
  const pictures = found.filter((box) => box.kind === "IMAGE").length;
  const worded = found.filter((box) => box.currentText !== undefined).length;
  const chosen = ticked.filter(Boolean).length;

  const use = () => onUse(found.flatMap((box, i) => (ticked[i] ? [acceptedBox(box, names[i] ?? "")] : [])));

  return (
    <Dialog className="modal found-review" label="Boxes found on this document" onEscape={onCancel} onBackdrop={onCancel}>
      <div className="modal-head">
        <DialogTitle>Found {counted(found.length, "box", "boxes")}</DialogTitle>
        <CloseButton onClick={onCancel} />
      </div>
      <div className="modal-body">
        <p className="muted">
          Positions come straight out of the file, so they are exact. Names are read off the artwork, and artwork often loses its spaces — tidy them here.
          {missingLabels > 0 && ` ${missingLabels} had no label to read and need one.`}
        </p>
        {(pictures > 0 || worded > 0) && (
          <p className="muted">
            {pictures > 0 && `${counted(pictures, "picture", "pictures")} found — those become logo boxes. `}
            {worded > 0 && `${worded} already have wording on the page; that wording is kept as the starting value and covered when a new one is printed.`}
          </p>
        )}
        <ul className="found-list">
          {found.map((box, i) => (
            <li key={box.key} className={ticked[i] ? undefined : "is-off"}>
              <input
                type="checkbox"
                aria-label={`Use ${box.label}`}
                checked={ticked[i] ?? false}
                onChange={(e) => setTicked((before) => before.map((on, j) => (j === i ? e.target.checked : on)))}
              />
              <input
                className="found-name"
                placeholder="Name this box"
                value={names[i] ?? ""}
                onChange={(e) => setNames((before) => before.map((name, j) => (j === i ? e.target.value : name)))}
              />
              <small className="muted">{rowNote(box)}</small>
            </li>
          ))}
        </ul>
      </div>
      <div className="modal-actions">
        <button type="button" className="btn-secondary" onClick={onCancel}>
          Cancel
        </button>
        <button type="button" className="btn-primary" disabled={chosen === 0} onClick={use}>
          Use {counted(chosen, "box", "boxes")}
        </button>
      </div>
    </Dialog>
  );
}
