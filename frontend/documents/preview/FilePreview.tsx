import { useEffect, useEffectEvent, useRef, useState } from "react";
import { apiClient } from "../../core/api/index.js";
import { errorText } from "../../core/errorText.js";
import { downloadFile, saveBytes } from "../../mail/index.js";
import { CloseButton, Dialog } from "../../shell/dialog/index.js";
import { openExternalUrl } from "../../shell/openExternalUrl.js";
import { Icon } from "../../styles/icons/Icon.js";
import "../../styles/sheets/documents.js";
import { openPdf, type PdfDocument } from "../pdf/pdfReader.js";
import { drawPages } from "./pageDrawing.js";
import { previewKind } from "./previewKind.js";

export const TEXT_LIMIT = 400_000;

export interface FilePreviewProps {
  /** A stored document; without one the bytes come from `bytes`. */
  fileId?: string;
  bytes?: () => Promise<Uint8Array>;
  filename: string;
  mimeType: string;
  onClose: () => void;
  onEdit?: () => void;
  /** 1-based page to scroll to once the pages are laid out. */
  initialPage?: number;
  /** A passage to mark on the pages. */
  highlight?: string;
  /** Shown in the host's layout: no modal frame, no close button, no Escape. */
  inline?: boolean;
}

type Shown =
  | { kind: "image"; url: string }
  | { kind: "text"; text: string }
  | { kind: "pdf"; doc: PdfDocument }
  | { kind: "unsupported" };

interface Opening {
  /** The file the opening was for. */
  file: string;
  shown: Shown | null;
  error: string | null;
}

/** One file shown inside the application: images, text as text, PDFs page by page. */
export function FilePreview(props: FilePreviewProps) {
  const { fileId, filename, mimeType, onClose, onEdit, initialPage, highlight, inline } = props;
  const file = JSON.stringify([fileId ?? null, filename]);
  const [settled, setSettled] = useState<Opening | null>(null);
  const [saving, setSaving] = useState(false);
  const [saveFailure, setSaveFailure] = useState<{ file: string; error: string } | null>(null);
  const pages = useRef<HTMLDivElement>(null);
  const scroller = useRef<HTMLDivElement>(null);
  // What the newest opening has shown so far; an answer for another file counts as nothing yet.
  const state = settled?.file === file ? settled : { file, shown: null, error: null };
  const loading = settled?.file !== file;

  const fetchBytes = async (): Promise<Uint8Array> => {
    if (fileId) return new Uint8Array(await apiClient.fileBytes(fileId));
    if (!props.bytes) throw new Error("Could not open that file");
    return props.bytes();
  };
  const readBytes = useEffectEvent(fetchBytes);
  const typeNow = useEffectEvent(() => mimeType);

  // A new file starts from nothing; whatever an older opening brings afterwards is dropped.
  useEffect(() => {
    let current = true;
    let objectUrl: string | null = null;
    let pdf: { destroy: () => Promise<void> } | null = null;
    const show = (shown: Shown) => current && setSettled({ file, shown, error: null });
    const open = async () => {
      const kind = previewKind(filename, typeNow());
      if (kind === "image") {
        if (fileId) return show({ kind, url: (await apiClient.fileUrl(fileId)).url });
        const bytes = await readBytes();
        if (!current) return;
        objectUrl = URL.createObjectURL(new Blob([bytes as Uint8Array<ArrayBuffer>], { type: typeNow() }));
        return show({ kind, url: objectUrl });
      }
      if (kind === "unsupported") return show({ kind });
      const bytes = await readBytes();
      if (!current) return;
      if (kind === "text") return show({ kind, text: new TextDecoder().decode(bytes).slice(0, TEXT_LIMIT) });
      const loading = openPdf(bytes);
      pdf = loading;
      show({ kind, doc: await loading.promise });
    };
    open().catch((failure: unknown) => {
      if (current) setSettled({ file, shown: null, error: errorText(failure, "Could not open that file") });
    });
    return () => {
      current = false;
      if (objectUrl) URL.revokeObjectURL(objectUrl);
      void pdf?.destroy();
    };
  }, [file, fileId, filename]);

  const doc = state.shown?.kind === "pdf" ? state.shown.doc : null;
  useEffect(() => {
    const holder = pages.current;
    if (!doc || !holder) return;
    const pass = drawPages(holder, doc, { scroller: scroller.current, initialPage, highlight });
    return pass.stop;
  }, [doc, initialPage, highlight]);

  const save = async () => {
    setSaving(true);
    setSaveFailure(null);
    try {
      if (fileId) await downloadFile(fileId, filename);
      else await saveBytes((await fetchBytes()) as Uint8Array<ArrayBuffer>, filename);
    } catch (failure) {
      setSaveFailure({ file, error: errorText(failure, "Could not save that") });
    } finally {
      setSaving(false);
    }
  };

  const openInBrowser = async () => {
    if (!fileId) return;
    const { url } = await apiClient.fileUrl(fileId);
    await openExternalUrl(url).catch(() => undefined);
  };

  const error = state.error ?? (saveFailure?.file === file ? saveFailure.error : null);
  const frame = (
    <>
      <header className="modal-head panel-head">
        <h2 className="preview-title" title={filename}>
          {filename}
        </h2>
        <div className="pdf-actions">
          {onEdit && (
            <button type="button" className="btn-ghost" onClick={onEdit}>
              <Icon name="pen" size={14} />
              Edit
            </button>
          )}
          <button type="button" className="btn-ghost" disabled={saving} onClick={() => void save()}>
            <Icon name="download" size={14} />
            {saving ? "Saving…" : "Save to computer"}
          </button>
          {!inline && <CloseButton onClick={onClose} />}
        </div>
      </header>
      {error && (
        <p className="auth-error" role="alert">
          {error}
        </p>
      )}
      <div className="preview-scroll" ref={scroller}>
        {loading && <div className="pdf-skeleton" aria-label="Loading" />}
        {state.shown?.kind === "image" && <img className="preview-image" src={state.shown.url} alt={filename} />}
        {state.shown?.kind === "text" && <pre className="preview-text">{state.shown.text}</pre>}
        {state.shown?.kind === "unsupported" && (
          <div className="preview-unsupported">
            <Icon name="file" size={28} />
            <p>No preview for this file type yet.</p>
            {fileId && (
              <button type="button" className="btn-ghost" onClick={() => void openInBrowser()}>
                Open in the browser
              </button>
            )}
          </div>
        )}
        <div className="preview-pages" ref={pages} />
      </div>
    </>
  );

  if (inline) return <div className="preview-inline">{frame}</div>;
  return (
    <Dialog className="modal preview-modal" label={`Preview of ${filename}`} onEscape={onClose} onBackdrop={onClose}>
      {frame}
    </Dialog>
  );
}
