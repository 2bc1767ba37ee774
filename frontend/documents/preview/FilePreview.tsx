import { useEffect, useLayoutEffect, useRef, useState } from "react";
import { errorText } from "../../core/errorText.js";
import { downloadFile, saveBytes } from "../../core/desktop/index.js";
import { CloseButton, Dialog } from "../../shell/dialog/index.js";
import { openExternalUrl } from "../../shell/openExternalUrl.js";
import { scrollRegion } from "../../shell/scrollRegion.js";
import { useRead } from "../../shell/useRead.js";
import { useWrite } from "../../shell/useWrite.js";
import { WriteButton } from "../../shell/WriteButton.js";
import { Icon } from "../../styles/icons/Icon.js";
import "../../styles/sheets/documents.js";
import { loadRenderer, openPdf, type PdfDocument } from "../pdf/pdfReader.js";
import { drawPages } from "./pageDrawing.js";
import { previewKind } from "./previewKind.js";
import { FailureLine } from "../../shell/FailureLine.js";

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

/** What is read for a file: the address of a stored image, or the bytes of anything else shown. */
type Source = { kind: "image"; url: string } | { kind: "image" | "text" | "pdf"; bytes: Uint8Array } | { kind: "unsupported" };

interface Opening {
  /** The source the opening was made from. */
  source: Source;
  shown: Shown | null;
  error: string | null;
}

/** One file shown inside the application: images, text as text, PDFs page by page. */
export function FilePreview(props: FilePreviewProps) {
  const { fileId, filename, mimeType, onClose, onEdit, initialPage, highlight, inline } = props;
  const file = JSON.stringify([fileId ?? null, filename]);
  const [opening, setOpening] = useState<Opening | null>(null);
  const saving = useWrite();
  const browsing = useWrite();
  const pages = useRef<HTMLDivElement>(null);
  const scroller = useRef<HTMLDivElement>(null);

  const fetchBytes = async (): Promise<Uint8Array> => {
    if (!props.bytes) throw new Error("Could not open that file");
    return props.bytes();
  };
  // A new file starts from nothing; only the newest read is shown.
  const source = useRead(
    async (api): Promise<Source> => {
      const kind = previewKind(filename, mimeType);
      if (kind === "unsupported") return { kind };
      if (kind === "image" && fileId) return { kind, url: (await api.fileUrl(fileId)).url };
      // The renderer's code and worker load while the file comes.
      if (kind === "pdf") loadRenderer();
      return { kind, bytes: fileId ? new Uint8Array(await api.fileBytes(fileId)) : await fetchBytes() };
    },
    [file],
  );
  const read = source.loading ? null : (source.data ?? null);

  // Turns the bytes read into what is shown; what an opening made is let go with it.
  useEffect(() => {
    if (!read) return;
    let current = true;
    let objectUrl: string | null = null;
    let pdf: { destroy: () => Promise<void> } | null = null;
    const show = (shown: Shown) => current && setOpening({ source: read, shown, error: null });
    const open = async () => {
      if (read.kind === "unsupported") return show({ kind: "unsupported" });
      if ("url" in read) return show({ kind: "image", url: read.url });
      if (read.kind === "image") {
        objectUrl = URL.createObjectURL(new Blob([read.bytes as Uint8Array<ArrayBuffer>], { type: mimeType }));
        return show({ kind: "image", url: objectUrl });
      }
      if (read.kind === "text") return show({ kind: "text", text: new TextDecoder().decode(read.bytes).slice(0, TEXT_LIMIT) });
      const loading = openPdf(read.bytes);
      pdf = loading;
      show({ kind: "pdf", doc: await loading.promise });
    };
    open().catch((failure: unknown) => {
      if (current) setOpening({ source: read, shown: null, error: errorText(failure, "Could not open that file") });
    });
    return () => {
      current = false;
      if (objectUrl) URL.revokeObjectURL(objectUrl);
      void pdf?.destroy();
    };
  }, [read, mimeType]);

  const openedNow = read !== null && opening?.source === read ? opening : null;
  const state = { shown: openedNow?.shown ?? null, error: source.failed ? errorText(source.error, "Could not open that file") : (openedNow?.error ?? null) };
  const loading = !source.failed && openedNow === null;

  const doc = state.shown?.kind === "pdf" ? state.shown.doc : null;
  // The pages are laid out in the commit that shows the document, not a frame later.
  useLayoutEffect(() => {
    const holder = pages.current;
    if (!doc || !holder) return;
    const pass = drawPages(holder, doc, { scroller: scroller.current, initialPage, highlight });
    return pass.stop;
  }, [doc, initialPage, highlight]);

  const save = () =>
    saving.run(
      true,
      async () => {
        if (fileId) await downloadFile(fileId, filename);
        else await saveBytes((await fetchBytes()) as Uint8Array<ArrayBuffer>, filename);
      },
      { fallback: "Could not save that" },
    );

  // The address is asked for at the click: it is good for minutes only.
  const openInBrowser = () => {
    if (!fileId) return;
    void browsing.run(true, async (api) => {
      const { url } = await api.fileUrl(fileId);
      await openExternalUrl(url).catch(() => undefined);
    });
  };

  const error = state.error ?? saving.error ?? browsing.error;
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
          <WriteButton className="btn-ghost" busy={saving.running !== null} onClick={() => void save()}>
            <Icon name="download" size={14} />
            Save to computer
          </WriteButton>
          {!inline && <CloseButton onClick={onClose} />}
        </div>
      </header>
      <FailureLine text={error} />
      <div className="preview-scroll" ref={scroller} {...scrollRegion(`Contents of ${filename}`)}>
        {loading && <div className="pdf-skeleton" aria-label="Loading" />}
        {state.shown?.kind === "image" && <img className="preview-image" src={state.shown.url} alt={filename} />}
        {state.shown?.kind === "text" && <pre className="preview-text">{state.shown.text}</pre>}
        {state.shown?.kind === "unsupported" && (
          <div className="preview-unsupported">
            <Icon name="file" size={28} />
            <p>No preview for this file type yet.</p>
            {fileId && (
              <button type="button" className="btn-ghost" onClick={openInBrowser}>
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
