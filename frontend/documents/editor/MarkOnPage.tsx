import type { PointerEvent } from "react";
import { Icon } from "../../styles/icons/Icon.js";
import { MovableBox } from "../boxes/MovableBox.js";
import { biggerMark, smallerMark, type MarkAlign, type PageMark } from "./editorMarks.js";

export interface MarkOnPageProps {
  mark: PageMark;
  zoom: number;
  selected: boolean;
  typing: boolean;
  pageElement: () => DOMRect | undefined;
  onSelect: () => void;
  onChange: (mark: PageMark) => void;
  onType: () => void;
  onTypingEnd: () => void;
  onDelete: () => void;
}

const ALIGNMENTS: readonly { align: MarkAlign; title: string; icon: "alignLeft" | "alignCenter" | "alignRight" }[] = [
  { align: "left", title: "Line up on the left", icon: "alignLeft" },
  { align: "center", title: "Centre it", icon: "alignCenter" },
  { align: "right", title: "Line up on the right", icon: "alignRight" },
];

// Presses inside the text input and the tool strip stay there instead of dragging the mark.
const keepPress = (event: PointerEvent) => event.stopPropagation();

/** One stamped mark over its page: moved and resized in place, typed into, and its tool strip. */
export function MarkOnPage({ mark, zoom, selected, typing, pageElement, onSelect, onChange, onType, onTypingEnd, onDelete }: MarkOnPageProps) {
  const logo = mark.tool === "image";
  const textStyle = { fontSize: `${mark.size * zoom}px`, textAlign: mark.align };
  return (
    <MovableBox
      rect={mark}
      className={`pdf-mark is-${mark.tool}`}
      selected={selected}
      zoomed={pageElement}
      onSelect={onSelect}
      onChange={onChange}
      onDoubleClick={logo ? undefined : onType}
    >
      {logo ? (
        <span className="pdf-mark-text">Logo goes here</span>
      ) : typing ? (
        <input
          autoFocus
          aria-label="Text on the page"
          placeholder="Type here"
          value={mark.text}
          style={textStyle}
          onPointerDown={keepPress}
          onChange={(event) => onChange({ ...mark, text: event.target.value })}
          onBlur={onTypingEnd}
          onKeyDown={(event) => {
            // Escape is the editor's: it ends the typing there.
            if (event.key === "Enter") {
              event.preventDefault();
              event.stopPropagation();
              event.currentTarget.blur();
            }
          }}
        />
      ) : (
        <span className="pdf-mark-text" style={textStyle}>
          {mark.text}
        </span>
      )}
      {selected && (
        <div className="mark-tools" onPointerDown={keepPress} onClick={(event) => event.stopPropagation()}>
          {!logo && (
            <>
              <button type="button" title="Edit the text" aria-label="Edit the text" onClick={onType}>
                <Icon name="pen" size={12} />
              </button>
              {ALIGNMENTS.map((a) => (
                <button
                  key={a.align}
                  type="button"
                  title={a.title}
                  aria-label={a.title}
                  className={mark.align === a.align ? "is-on" : undefined}
                  onClick={() => onChange({ ...mark, align: a.align })}
                >
                  <Icon name={a.icon} size={12} />
                </button>
              ))}
              <button type="button" title="Smaller text" aria-label="Smaller text" onClick={() => onChange({ ...mark, size: smallerMark(mark.size) })}>
                <Icon name="minus" size={12} />
              </button>
              <span className="mark-size">{mark.size}</span>
              <button type="button" title="Bigger text" aria-label="Bigger text" onClick={() => onChange({ ...mark, size: biggerMark(mark.size) })}>
                <Icon name="plus" size={12} />
              </button>
            </>
          )}
          <button type="button" title="Delete this" aria-label="Delete this" className="is-danger" onClick={onDelete}>
            <Icon name="trash" size={12} />
          </button>
        </div>
      )}
    </MovableBox>
  );
}
