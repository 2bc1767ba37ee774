import type { Dispatch, SetStateAction } from "react";
import { Icon } from "../../styles/icons/Icon.js";

const twoDecimals = (value: number) => Math.round(value * 100) / 100;
export const zoomOut = (zoom: number): number => twoDecimals(Math.max(0.5, zoom - 0.25));
export const zoomIn = (zoom: number): number => twoDecimals(Math.min(3, zoom + 0.25));

export interface PagerZoomProps {
  pageNumber: number;
  pageCount: number;
  zoom: number;
  setPageNumber: Dispatch<SetStateAction<number>>;
  setZoom: Dispatch<SetStateAction<number>>;
}

/** The page tools' pager and zoom: previous and next page, and 50 % to 300 % in quarter steps. */
export function PagerZoom({ pageNumber, pageCount, zoom, setPageNumber, setZoom }: PagerZoomProps) {
  return (
    <>
      <div className="pdf-pager">
        <button type="button" className="icon-button" aria-label="Previous page" disabled={pageNumber <= 1} onClick={() => setPageNumber((n) => n - 1)}>
          <Icon name="chevronLeft" size={14} />
        </button>
        <span>
          {pageNumber} / {pageCount || 1}
        </span>
        <button type="button" className="icon-button" aria-label="Next page" disabled={pageNumber >= pageCount} onClick={() => setPageNumber((n) => n + 1)}>
          <Icon name="chevronRight" size={14} />
        </button>
      </div>
      <div className="pdf-zoom">
        <button type="button" className="icon-button" aria-label="Zoom out" onClick={() => setZoom(zoomOut)}>
          <Icon name="minus" size={14} />
        </button>
        <span>{Math.round(zoom * 100)}%</span>
        <button type="button" className="icon-button" aria-label="Zoom in" onClick={() => setZoom(zoomIn)}>
          <Icon name="plus" size={14} />
        </button>
      </div>
    </>
  );
}
