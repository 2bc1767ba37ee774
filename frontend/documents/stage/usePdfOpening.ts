import { useEffect, useState } from "react";
import { errorText } from "../../core/errorText.js";
import { openPdf, type PdfDocument, type PdfOpening } from "../pdf/pdfReader.js";

export interface PdfOpened<T> {
  /** The bytes the last finished opening was made from: the screen is loading while they are not its present ones. */
  from: Uint8Array | null;
  doc: PdfDocument | null;
  /** What `alongside` read from the same bytes. */
  also: T | null;
  failure: string | null;
}

const NOTHING = { from: null, doc: null, also: null, failure: null };

/**
 * Opens `bytes` in the page renderer, and with `alongside` (a function kept for the screen's
 * life) reads something more from them; the document is closed when the bytes change or the
 * screen goes, and only the newest opening is kept.
 */
export function usePdfOpening<T = null>(bytes: Uint8Array | null, fallback: string, alongside?: (bytes: Uint8Array) => Promise<T>): PdfOpened<T> {
  const [opened, setOpened] = useState<PdfOpened<T>>(NOTHING);
  useEffect(() => {
    if (!bytes) return;
    let current = true;
    const opening: PdfOpening = openPdf(bytes.slice());
    Promise.all([opening.promise, alongside ? alongside(bytes.slice()) : null]).then(
      ([doc, also]) => current && setOpened({ from: bytes, doc, also, failure: null }),
      (failure: unknown) => current && setOpened({ ...NOTHING, from: bytes, failure: errorText(failure, fallback) }),
    );
    return () => {
      current = false;
      void opening.destroy();
    };
  }, [bytes, fallback, alongside]);
  return opened;
}
