import { useEffect, useState } from "react";
import { Icon } from "../styles/icons/Icon.js";
import { applyZoom, readStoredZoom, stepZoom } from "../core/appearance/zoom.js";
import { ZOOM_RANGE } from "../core/prefs/index.js";

/** The status bar's page zoom: 70 % to 150 % in steps of 10. */
export function ZoomControl() {
  const [factor, setFactor] = useState(readStoredZoom);
  useEffect(() => applyZoom(factor), [factor]);
  const percent = Math.round(factor * 100);
  return (
    <div className="statusbar-zoom">
      <button type="button" aria-label="Zoom out" title="Zoom out" disabled={factor <= ZOOM_RANGE.min} onClick={() => setFactor(stepZoom(factor, -1))}>
        <Icon name="minus" size={13} />
      </button>
      <input
        type="range"
        aria-label="Zoom"
        title="Zoom"
        min={70}
        max={150}
        step={10}
        value={percent}
        onChange={(event) => setFactor(Number(event.target.value) / 100)}
      />
      <button type="button" aria-label="Zoom in" title="Zoom in" disabled={factor >= ZOOM_RANGE.max} onClick={() => setFactor(stepZoom(factor, 1))}>
        <Icon name="plus" size={13} />
      </button>
      <button type="button" className="statusbar-link statusbar-zoom-value" title="Reset to 100%" onClick={() => setFactor(1)}>
        {`${percent}%`}
      </button>
    </div>
  );
}
