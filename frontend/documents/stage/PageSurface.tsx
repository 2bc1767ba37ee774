import type { MouseEvent, ReactNode, RefObject } from "react";
import { scrollRegion } from "../../shell/scrollRegion.js";

export interface PageSurfaceProps {
  loading: boolean;
  /** A tool other than Select is active: a click on the page places something. */
  placing: boolean;
  pageSize: { width: number; height: number } | null;
  canvas: RefObject<HTMLCanvasElement | null>;
  pageElement: RefObject<HTMLDivElement | null>;
  testId: string;
  onClick: (event: MouseEvent<HTMLDivElement>) => void;
  /** What lies over the drawn page: boxes, fields, marks. */
  children: ReactNode;
}

/** The scrolling page area: a placeholder while the document opens, then the drawn page and what lies over it. */
export function PageSurface({ loading, placing, pageSize, canvas, pageElement, testId, onClick, children }: PageSurfaceProps) {
  return (
    <div className="pdf-scroll" {...scrollRegion("Page")}>
      {loading && <div className="pdf-skeleton" />}
      <div
        ref={pageElement}
        className={`pdf-page${placing ? " is-placing" : ""}`}
        hidden={loading || pageSize === null}
        style={pageSize ? { width: pageSize.width, height: pageSize.height } : undefined}
        data-testid={testId}
        onClick={onClick}
      >
        <canvas ref={canvas} />
        {children}
      </div>
    </div>
  );
}
