import { useRef, type PointerEvent, type ReactNode } from "react";
import { draggedRect, type DragMode, type DragStart } from "./boxDrag.js";
import { boxStyle, type BoxRect } from "./pageBox.js";

export interface MovableBoxProps<R extends BoxRect> {
  /** The box to show; members beyond the rectangle come back unchanged in `onChange`. */
  rect: R;
  /** The page element's on-screen rectangle, read at every pointer move. */
  zoomed: () => { width: number; height: number } | null | undefined;
  selected: boolean;
  children?: ReactNode;
  onChange: (rect: R) => void;
  onSelect: () => void;
  onDoubleClick?: () => void;
  className?: string;
  minWidth?: number;
  minHeight?: number;
}

/**
 * One page box over its rendered page, moved by dragging it and resized from the grip at its
 * lower right corner. The owner keeps the rectangle and passes each change back in.
 */
export function MovableBox<R extends BoxRect>({
  rect,
  zoomed,
  selected,
  children,
  onChange,
  onSelect,
  onDoubleClick,
  className = "",
  minWidth = 0.02,
  minHeight = 0.012,
}: MovableBoxProps<R>) {
  const press = useRef<(DragStart & { rect: R }) | null>(null);

  const begin = (mode: DragMode, event: PointerEvent<HTMLElement>) => {
    event.preventDefault();
    event.stopPropagation();
    onSelect();
    press.current = { mode, pointerX: event.clientX, pointerY: event.clientY, rect };
    event.currentTarget.setPointerCapture?.(event.pointerId);
  };

  const move = (event: PointerEvent<HTMLElement>) => {
    const start = press.current;
    const page = zoomed();
    if (!start || !page) return;
    onChange(draggedRect(start, { x: event.clientX, y: event.clientY }, page, { minWidth, minHeight }));
  };

  const end = (event: PointerEvent<HTMLElement>) => {
    press.current = null;
    const target = event.target as HTMLElement;
    if (target.hasPointerCapture?.(event.pointerId)) target.releasePointerCapture(event.pointerId);
  };

  const classes = ["movable", selected ? "is-selected" : "", className].filter(Boolean).join(" ");
  return (
    <div
      className={classes}
      style={{ ...boxStyle(rect) }}
      onPointerDown={(event) => begin("move", event)}
      onPointerMove={move}
      onPointerUp={end}
      onPointerCancel={end}
      onClick={(event) => event.stopPropagation()}
      onDoubleClick={(event) => {
        event.stopPropagation();
        onDoubleClick?.();
      }}
    >
      {children}
      {selected && <div className="movable-grip" role="presentation" onPointerDown={(event) => begin("resize", event)} />}
    </div>
  );
}
