import { useLayoutEffect, useState } from "react";
import { errorText } from "../../core/errorText.js";
import { openPdf, type PdfDocument, type PdfOpening } from "../pdf/pdfReader.js";

export interface PdfOpened<T> {
  /** The bytes the open document was made from, or a failed opening's: the page is loading while they are not the present ones. */
  from: Uint8Array | null;
  doc: PdfDocument | null;
  /** What `alongside` read from the same bytes; null until it has. */
  also: T | null;
  /** The bytes `also` was read from (with no `alongside`, those of the document); a failed opening sets both. */
  alsoFrom: Uint8Array | null;
  failure: string | null;
}

const NOTHING = { from: null, doc: null, also: null, alsoFrom: null, failure: null };

/**
 * Opens `bytes` in the page renderer, and with `alongside` (a function kept for the screen's
 * life) reads something more from them: the document is given as soon as the renderer has it,
 * so the page can draw before the rest is read, and what `alongside` read with it or once read.
 * Either one failing fails the opening. Both start as the screen is laid out, not a frame later.
 * The document is closed when the bytes change or the screen goes, and only the newest opening
 * is kept.
 */
export function usePdfOpening<T = null>(bytes: Uint8Array | null, fallback: string, alongside?: (bytes: Uint8Array) => Promise<T>): PdfOpened<T> {
  const [opened, setOpened] = useState<PdfOpened<T>>(NOTHING);
  useLayoutEffect(() => {
    if (!bytes) return;
    // Whether this opening's answers still count: not once the bytes changed, the screen went or it failed.
    let current = true;
    let doc: PdfDocument | null = null;
    let also: { read: T | null } | null = null;
    // Given once the document is open, and again once `alongside` has read (with none, at once).
    const show = () => {
      const read = alongside ? also : { read: null };
      if (current && doc) setOpened({ from: bytes, doc, also: read?.read ?? null, alsoFrom: read ? bytes : null, failure: null });
    };
    const fail = (failure: unknown) => {
      if (current) setOpened({ ...NOTHING, from: bytes, alsoFrom: bytes, failure: errorText(failure, fallback) });
      current = false;
    };
    const opening: PdfOpening = openPdf(bytes.slice());
    opening.promise.then((opened) => {
      doc = opened;
      show();
    }, fail);
    alongside?.(bytes.slice()).then((read) => {
      also = { read };
      show();
    }, fail);
    return () => {
      current = false;
      void opening.destroy();
    };
  }, [bytes, fallback, alongside]);
  return opened;
}
