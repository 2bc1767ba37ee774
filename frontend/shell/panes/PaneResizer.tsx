import { useEffect, useRef, type KeyboardEvent, type PointerEvent } from "react";
import { paneLimits, usePaneStore, type Pane } from "./paneStore.js";

const STEP = 12;
const SHIFT_STEP = 48;
const RESIZING = "is-resizing";

export interface PaneResizerProps {
  pane: Pane;
  /** "start": the pane lies before the separator; "end": after it, as a right-hand rail does. */
  edge?: "start" | "end";
  /** The accessible name, such as "Sidebar width". */
  label: string;
}

/** The vertical separator that drags, steps (arrow keys, Home) or double-click resets a pane's width. */
export function PaneResizer({ pane, edge = "start", label }: PaneResizerProps) {
  const width = usePaneStore((state) => state.widths[pane]);
  const drag = useRef<{ x: number; width: number } | null>(null);
  const direction = edge === "start" ? 1 : -1;
  const { min, max } = paneLimits[pane];

  useEffect(
    () => () => {
      if (drag.current) document.body.classList.remove(RESIZING);
    },
    [],
  );

  const endDrag = () => {
    drag.current = null;
    document.body.classList.remove(RESIZING);
  };

  const onPointerDown = (event: PointerEvent<HTMLDivElement>) => {
    event.preventDefault();
    drag.current = { x: event.clientX, width };
    event.currentTarget.setPointerCapture(event.pointerId);
    document.body.classList.add(RESIZING);
  };

  const onPointerMove = (event: PointerEvent<HTMLDivElement>) => {
    const start = drag.current;
    if (start) usePaneStore.getState().setWidth(pane, start.width + (event.clientX - start.x) * direction);
  };

  const onPointerUp = (event: PointerEvent<HTMLDivElement>) => {
    endDrag();
    event.currentTarget.releasePointerCapture(event.pointerId);
  };

  const onKeyDown = (event: KeyboardEvent<HTMLDivElement>) => {
    const step = event.shiftKey ? SHIFT_STEP : STEP;
    const { setWidth, reset } = usePaneStore.getState();
    if (event.key === "ArrowLeft") setWidth(pane, width - step * direction);
    else if (event.key === "ArrowRight") setWidth(pane, width + step * direction);
    else if (event.key === "Home") reset(pane);
    else return;
    event.preventDefault();
  };

  return (
    <div
      className="resizer"
      data-pane={pane}
      role="separator"
      aria-orientation="vertical"
      aria-label={label}
      aria-valuenow={width}
      aria-valuemin={min}
      aria-valuemax={max}
      tabIndex={0}
      title={`${label} — drag to resize, double-click to reset`}
      onPointerDown={onPointerDown}
      onPointerMove={onPointerMove}
      onPointerUp={onPointerUp}
      onPointerCancel={endDrag}
      onKeyDown={onKeyDown}
      onDoubleClick={() => usePaneStore.getState().reset(pane)}
    />
  );
}
