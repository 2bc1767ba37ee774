import { useEffect, useMemo, useState } from "react";
import { PREPARE_AT_ONCE, prepareMailHtml, prepareMailHtmlInSlices } from "./mailHtmlPreparation.js";

/** The frame's body for mail HTML: at once for a short body; null while a long one is prepared in slices. */
export function usePreparedMailHtml(html: string): string | null {
  const atOnce = html.length <= PREPARE_AT_ONCE;
  const ready = useMemo(() => (atOnce ? prepareMailHtml(html) : null), [html, atOnce]);
  const [sliced, setSliced] = useState<{ source: string; prepared: string } | null>(null);

  useEffect(() => {
    if (atOnce) return;
    const stop = new AbortController();
    prepareMailHtmlInSlices(html, stop.signal).then(
      (prepared) => setSliced({ source: html, prepared }),
      () => {},
    );
    return () => stop.abort();
  }, [html, atOnce]);

  return ready ?? (sliced?.source === html ? sliced.prepared : null);
}
