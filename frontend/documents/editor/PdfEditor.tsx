import { useRef, useState, type MouseEvent } from "react";
import { toBase64 } from "../../core/base64.js";
import { saveToDownloads } from "../../core/desktop/index.js";
import { errorText } from "../../core/errorText.js";
import { counted } from "../../shell/counted.js";
import { firstStop, useFocusStays } from "../../shell/focusMoves.js";
import { ToolCloseButton, ToolDialog } from "../stage/ToolDialog.js";
import { SkeletonList } from "../../shell/StateCards.js";
import { useRead } from "../../shell/useRead.js";
import { useWrite } from "../../shell/useWrite.js";
import { WriteButton } from "../../shell/WriteButton.js";
import { Icon } from "../../styles/icons/Icon.js";
import "../../styles/sheets/documents.js";
import { boxStyle } from "../boxes/pageBox.js";
import type { GeneratedAttachment } from "../generator/DocumentGenerator.js";
import { PagerZoom } from "../stage/PagerZoom.js";
import { PageSurface } from "../stage/PageSurface.js";
import { loadRenderer } from "../pdf/pdfReader.js";
import { PDF_LOCKED } from "../pdf/pdfSentences.js";
import { usePageCanvas } from "../stage/usePageCanvas.js";
import { usePdfOpening } from "../stage/usePdfOpening.js";
import { buildEditedPdf } from "./buildEditedPdf.js";
import { filledCount, loadFormReader, readForm, type EditorField, type ReadForm } from "./editorFields.js";
import { afterTyping, MARK_DEFAULTS, pdfFileName, placedMark, typedAtOnce, withMark, type EditorTool, type PageMark } from "./editorMarks.js";
import { FieldControl } from "./FieldControl.js";
import { MarkOnPage } from "./MarkOnPage.js";
import { FailureLine } from "../../shell/FailureLine.js";

export interface PdfEditorProps {
  fileId: string;
  filename: string;
  onClose: () => void;
  /** Called after each successful save. */
  onSaved?: () => void;
  /** Without it the e-mail button is not offered. */
  onAttach?: (attachment: GeneratedAttachment) => void;
}

type Action = "save" | "download" | "attach";

const PDF = "application/pdf";

/** The full-window tool that fills a stored PDF's form, stamps its pages and saves a new revision. */
export function PdfEditor({ fileId, filename, onClose, onSaved, onAttach }: PdfEditorProps) {
  // The document as stored: as fetched for the file, and after each save the saved bytes.
  const fetched = useRead(async (api) => {
    // The renderer and the form's reader load while the file comes.
    loadRenderer();
    loadFormReader();
    return new Uint8Array(await api.fileBytes(fileId));
  }, [fileId]);
  // `flattened`: a save wrote the form's values into the pages, so the stored file has no boxes.
  const [saved, setSaved] = useState<{ fileId: string; bytes: Uint8Array; flattened: boolean } | null>(null);
  const [pageNumber, setPageNumber] = useState(1);
  const [zoom, setZoom] = useState(1.25);
  const [fields, setFields] = useState<EditorField[]>([]);
  const [marks, setMarks] = useState<PageMark[]>([]);
  const [tool, setTool] = useState<EditorTool>("select");
  const [typing, setTyping] = useState<string | null>(null);
  const [selected, setSelected] = useState<string | null>(null);
  const [status, setStatus] = useState<string | null>(null);
  const action = useWrite<Action>();
  const running = action.running;
  const [unsaved, setUnsaved] = useState(false);
  const pageElement = useRef<HTMLDivElement>(null);
  // An action's button is disabled while it runs: the focus comes back to Save, or the first action, after it.
  const actions = useRef<HTMLDivElement>(null);
  useFocusStays(actions, (bar) => bar.querySelector<HTMLElement>(".btn-primary:not(:disabled)") ?? firstStop(bar));
  const nextMark = useRef(0);
  const bytes = saved?.fileId === fileId ? saved.bytes : fetched.loading ? null : (fetched.data ?? null);
  const opened = usePdfOpening(bytes, "Could not open that document", readForm);
  const doc = opened.doc;
  const waiting = bytes === null && !fetched.failed;
  const loading = waiting || (bytes !== null && opened.from !== bytes);
  const pageCount = doc?.pageCount ?? 0;
  const { canvas, pageSize, drawnFrom, failure: drawing } = usePageCanvas(doc, pageNumber, zoom, loading);
  const error = action.error ?? opened.failure ?? drawing ?? (fetched.failed ? errorText(fetched.error, "Could not open that document") : null);

  // Each opening's page count bounds the page shown.
  const [pagesFrom, setPagesFrom] = useState<Uint8Array | null>(null);
  if (opened.from && opened.from !== pagesFrom) {
    setPagesFrom(opened.from);
    setPageNumber((n) => Math.max(1, Math.min(n, opened.doc?.pageCount ?? 1)));
  }
  // The page draws as soon as the renderer has the document; its form, read meanwhile, comes onto
  // the screen once the page has been drawn, so that its controls are not laid out while the page
  // draws. Its fields are taken once (none while a newer opening's are read, or after a failed
  // one); from then on they are the user's until saved. The actions wait for them.
  const [form, setForm] = useState<ReadForm | null>(null);
  if (opened.also !== form && (opened.also === null || (opened.doc !== null && drawnFrom === opened.doc))) {
    setForm(opened.also);
    setFields(opened.also?.fields ?? []);
  }
  // Reading lasts at least as long as loading: the form's bytes are never ahead of the document's.
  const reading = waiting || (bytes !== null && (opened.alsoFrom !== bytes || opened.also !== form));
  const locked = form?.locked ?? false;

  // Every change of the document: an edit never sits under a "Saved" that does not hold it.
  const changed = () => {
    setUnsaved(true);
    setStatus(null);
  };
  const replaceField = (field: EditorField) => {
    setFields((before) => before.map((f) => (f.name === field.name ? field : f)));
    changed();
  };
  const replaceMark = (mark: PageMark) => {
    setMarks((before) => before.map((m) => (m.id === mark.id ? mark : m)));
    changed();
  };
  const removeMark = (id: string) => {
    setMarks((before) => before.filter((m) => m.id !== id));
    setSelected((s) => (s === id ? null : s));
    changed();
  };

  const endTyping = (id: string) => {
    setTyping(null);
    setMarks((before) => afterTyping(before, id));
  };

  const place = (event: MouseEvent<HTMLDivElement>) => {
    setSelected(null);
    const area = event.currentTarget.getBoundingClientRect();
    if (tool === "select" || running || area.width === 0 || area.height === 0) return;
    const click = { x: (event.clientX - area.left) / area.width, y: (event.clientY - area.top) / area.height };
    nextMark.current += 1;
    const mark = placedMark(tool, click, pageNumber, `mark-${nextMark.current}`);
    if (!mark) return;
    setMarks((before) => withMark(before, mark));
    changed();
    setSelected(mark.id);
    if (typedAtOnce(mark.tool)) setTyping(mark.id);
    setTool("select");
  };

  /** Builds the edited PDF and does one thing with it; one at a time, the failure shown above the pages. */
  const act = (kind: Action) => {
    setStatus(null);
    return action.run(
      kind,
      async (api) => {
        const imageBytes = async (imageId: string) => new Uint8Array(await api.fileBytes(imageId));
        // A form not yet read could be one that forbids changes, or lose its fields' values.
        const pdf = await buildEditedPdf({ bytes: reading ? null : bytes, fields, marks, imageBytes });
        const name = pdfFileName(filename);
        if (kind === "save") {
          await api.reviseFile(fileId, new Uint8Array(pdf));
          // The saved file is opened again, so what shows is what was stored.
          setSaved({ fileId, bytes: pdf, flattened: fields.length > 0 || (saved?.fileId === fileId && saved.flattened) });
          setMarks([]);
          setSelected(null);
          setTyping(null);
          setUnsaved(false);
          setStatus("Saved");
          onSaved?.();
        } else if (kind === "download") {
          // Said once the file is written; a save the user cancelled says nothing.
          if (await saveToDownloads(new Uint8Array(pdf), name, PDF)) setStatus("Downloaded");
        } else {
          onAttach?.({ filename: name, mimeType: PDF, contentBase64: toBase64(new Uint8Array(pdf).buffer) });
        }
      },
      { fallback: "That did not work" },
    );
  };

  const filled = filledCount(fields);
  const savedFlat = saved?.fileId === fileId && saved.flattened;
  const fieldsHere = tool === "select" ? fields.filter((f) => f.page === pageNumber && f.rect) : [];
  const marksHere = marks.filter((m) => m.page === pageNumber);
  const controlFont = { fontSize: `${Math.max(8, 10 * zoom)}px` };
  // A file that forbids changes offers nothing to save; its sentence stands in the side list.
  const busy = running !== null || locked;

  return (
    <ToolDialog label={`Editing ${filename}`} unsaved={unsaved} onClose={onClose}>
      <div className="pdf-bar">
        <div className="pdf-title">
          <span className="doc-badge is-pdf">PDF</span>
          <div>
            <strong title={filename}>{filename}</strong>
            <span className="muted">
              {reading
                ? "Opening…"
                : !doc
                  ? "Not opened"
                  : `${counted(pageCount, "page", "pages")}${fields.length > 0 ? ` · ${filled} of ${fields.length} filled` : ""}${unsaved ? " · unsaved changes" : ""}`}
            </span>
          </div>
        </div>
        <div className="pdf-actions" ref={actions}>
          {status && <span className="pill ok-pill">{status}</span>}
          <WriteButton className="btn-secondary" busy={running === "download"} busyLabel="Preparing…" disabled={busy} onClick={() => void act("download")}>
            <Icon name="download" size={14} /> Download
          </WriteButton>
          {onAttach && (
            <WriteButton className="btn-secondary" busy={running === "attach"} busyLabel="Preparing…" disabled={busy} onClick={() => void act("attach")}>
              <Icon name="paperclip" size={14} /> Attach to an email
            </WriteButton>
          )}
          <WriteButton className="btn-primary" busy={running === "save"} disabled={busy} onClick={() => void act("save")}>
            Save
          </WriteButton>
          <ToolCloseButton />
        </div>
      </div>
      <FailureLine text={error} />
      <div className="pdf-body">
        <div className="pdf-stage">
          <div className="pdf-toolbar">
            {MARK_DEFAULTS.map((t) => (
              <button key={t.tool} type="button" className={`pdf-tool${tool === t.tool ? " is-active" : ""}`} title={t.hint} onClick={() => setTool(t.tool)}>
                <Icon name={t.icon} size={14} /> {t.label}
              </button>
            ))}
            <span className="pdf-toolbar-gap" />
            <PagerZoom pageNumber={pageNumber} pageCount={pageCount} zoom={zoom} setPageNumber={setPageNumber} setZoom={setZoom} />
          </div>
          <PageSurface loading={loading} placing={tool !== "select"} pageSize={pageSize} canvas={canvas} pageElement={pageElement} testId="editor-page" onClick={place}>
            {fieldsHere.map((field) =>
              field.rect ? (
                <div
                  key={field.name}
                  className={`pdf-box is-${field.kind}`}
                  style={boxStyle(field.rect)}
                  title={field.label}
                  onClick={(event) => event.stopPropagation()}
                >
                  <FieldControl field={field} place="page" style={controlFont} disabled={locked} onChange={replaceField} />
                </div>
              ) : null,
            )}
            {marksHere.map((mark) => (
              <MarkOnPage
                key={mark.id}
                mark={mark}
                zoom={zoom}
                selected={mark.id === selected}
                typing={mark.id === typing}
                pageElement={() => pageElement.current?.getBoundingClientRect()}
                onSelect={() => setSelected(mark.id)}
                onChange={replaceMark}
                onType={() => setTyping(mark.id)}
                onTypingEnd={() => endTyping(mark.id)}
                onDelete={() => removeMark(mark.id)}
              />
            ))}
          </PageSurface>
        </div>
        <aside className="pdf-side">
          {reading ? (
            // Whether the file has form fields is not known until its form has been read.
            <SkeletonList rows={3} />
          ) : locked ? (
            <>
              <h3>Protected against changes</h3>
              <p className="muted">{PDF_LOCKED}</p>
            </>
          ) : (
            <>
              <h3>{fields.length > 0 ? "Fields in this document" : savedFlat ? "Saved as a flat copy" : "This document has no form fields"}</h3>
              <p className="muted">
                {fields.length > 0
                  ? "Click a box on the page to fill it in, or use the list here."
                  : savedFlat
                    ? "The filled values are now part of the pages, so the boxes are gone. Use the tools above the page to add to it."
                    : "Use the tools above the page to type onto it, tick a box or add a date."}
              </p>
            </>
          )}
          {fields.map((field) => (
            <label key={field.name} className="pdf-field">
              <span>
                {field.label}
                {field.page !== pageNumber && ` · page ${field.page}`}
              </span>
              <FieldControl field={field} place="list" disabled={locked} onChange={replaceField} onFocus={() => setPageNumber(field.page)} />
            </label>
          ))}
          {marks.length > 0 && (
            <>
              <h4>Added to the page</h4>
              <ul className="pdf-mark-list">
                {marks.map((mark) => (
                  <li key={mark.id}>
                    <button type="button" className="link-button" onClick={() => setPageNumber(mark.page)}>
                      {mark.tool === "image" ? "Logo box" : mark.text.trim() === "" ? "Empty" : mark.text}
                    </button>
                    <span className="muted">Page {mark.page}</span>
                    <button type="button" className="icon-button" aria-label="Remove" onClick={() => removeMark(mark.id)}>
                      <Icon name="x" size={12} />
                    </button>
                  </li>
                ))}
              </ul>
            </>
          )}
        </aside>
      </div>
    </ToolDialog>
  );
}
