import { useRef, useState, type MouseEvent } from "react";
import { inputLimits, SaveTemplateRequest, type DocumentTemplate, type TemplateField } from "../../core/contract/index.js";
import { errorText } from "../../core/errorText.js";
import { counted } from "../../shell/counted.js";
import { ToolCloseButton, ToolDialog } from "../stage/ToolDialog.js";
import { useRead } from "../../shell/useRead.js";
import { useWrite } from "../../shell/useWrite.js";
import { WriteButton } from "../../shell/WriteButton.js";
import { Icon } from "../../styles/icons/Icon.js";
import "../../styles/sheets/documents.js";
import { MovableBox } from "../boxes/MovableBox.js";
import { findTemplateBoxes, type FoundBox } from "../finder/findTemplateBoxes.js";
import { asFinderPage } from "../pdf/pdfReader.js";
import { PagerZoom } from "../stage/PagerZoom.js";
import { PageSurface } from "../stage/PageSurface.js";
import { usePageCanvas } from "../stage/usePageCanvas.js";
import { usePdfOpening } from "../stage/usePdfOpening.js";
import { BoxSettings } from "./BoxSettings.js";
import { DESIGNER_TOOLS, groupNames, notPlacedYet, placedBox, saveProblem, templateNameFrom, type DesignerTool } from "./designerBoxes.js";
import { FoundBoxesReview } from "./FoundBoxesReview.js";
import { FailureLine } from "../../shell/FailureLine.js";

export interface TemplateDesignerProps {
  fileId: string;
  filename: string;
  /** The template to change; absent or null for a new one. */
  templateId?: string | null;
  onClose: () => void;
  onSaved: (templateId: string) => void;
}

/** The PDF and the stored template read for the designer's inputs. */
type Opened = { inputs: string; bytes: Uint8Array; stored: DocumentTemplate | null };

const takenBoxes = (opened: Opened | null): TemplateField[] => opened?.stored?.fields.filter((field) => field.rect) ?? [];

/** The full-window tool that lays a template's boxes over the pages of a stored PDF. */
export function TemplateDesigner({ fileId, filename, templateId = null, onClose, onSaved }: TemplateDesignerProps) {
  const [name, setName] = useState(() => templateNameFrom(filename));
  const [boxes, setBoxes] = useState<TemplateField[]>([]);
  const [pageNumber, setPageNumber] = useState(1);
  const [zoom, setZoom] = useState(1.25);
  const [tool, setTool] = useState<DesignerTool>("select");
  const [selected, setSelected] = useState<string | null>(null);
  const [finding, setFinding] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const [review, setReview] = useState<FoundBox[] | null>(null);
  const saving = useWrite();
  const pageElement = useRef<HTMLDivElement>(null);
  const inputs = JSON.stringify([fileId, templateId]);
  // Read once for each file and template: what is laid out here is the user's until it is saved,
  // so the template's own save, announced before the designer closes, reads nothing again.
  const reading = useRef<Opened | null>(null);
  const read = useRead(async (api) => {
    if (reading.current?.inputs !== inputs)
      reading.current = { inputs, bytes: new Uint8Array(await api.fileBytes(fileId)), stored: templateId ? await api.template(templateId) : null };
    return reading.current;
  }, [fileId, templateId]);
  const opened = read.loading ? null : (read.data ?? null);
  const pdf = usePdfOpening(opened?.bytes ?? null, "Could not open that PDF");
  const doc = pdf.doc;
  const pageCount = doc?.pageCount ?? 0;
  const loading = !read.failed && (opened === null || pdf.from !== opened.bytes);
  const shownError = error ?? saving.error ?? (read.failed ? errorText(read.error, "Could not open that PDF") : pdf.failure);

  // The stored template's name and boxes are taken once for each template opened.
  const [takenFor, setTakenFor] = useState<string | null>(null);
  if (opened && takenFor !== inputs) {
    setTakenFor(inputs);
    if (opened.stored) {
      setName(opened.stored.name);
      setBoxes(takenBoxes(opened));
    }
  }

  const { canvas, pageSize } = usePageCanvas(doc, pageNumber, zoom, loading);

  const replace = (box: TemplateField) => setBoxes((before) => before.map((b) => (b.key === box.key ? box : b)));

  const place = (event: MouseEvent<HTMLDivElement>) => {
    setSelected(null);
    const area = event.currentTarget.getBoundingClientRect();
    if (tool === "select" || area.width === 0 || area.height === 0) return;
    const click = { x: (event.clientX - area.left) / area.width, y: (event.clientY - area.top) / area.height };
    const box = placedBox(tool, click, pageNumber, boxes.length);
    if (!box) return;
    setBoxes((before) => [...before, box]);
    setSelected(box.key);
    setTool("select");
  };

  const find = async () => {
    if (!doc) return;
    setFinding(true);
    setError(null);
    try {
      const found: FoundBox[] = [];
      for (let number = 1; number <= doc.pageCount; number += 1) found.push(...(await findTemplateBoxes(asFinderPage(await doc.page(number)), number)));
      const fresh = notPlacedYet(found, boxes);
      if (fresh.length > 0) setReview(fresh);
      else
        setError(
          found.length > 0
            ? "Everything it found is already placed."
            : "Nothing found. This artwork has no drawn boxes or labels to go on — place the boxes yourself.",
        );
    } catch (failure) {
      setError(errorText(failure, "Could not read that PDF"));
    } finally {
      setFinding(false);
    }
  };

  const save = async () => {
    const problem = saveProblem(name, boxes);
    if (problem) {
      setError(problem.message);
      if (problem.select) setSelected(problem.select);
      return;
    }
    setError(null);
    const body = { id: templateId, name: name.trim(), kind: "PDF_OVERLAY" as const, contentHtml: null, pdfFileId: fileId, fields: boxes };
    const outcome = await saving.run(true, (api) => api.saveTemplate(body), { fallback: "Could not save that template" });
    if (outcome.done) onSaved(outcome.value.id);
  };

  // The designer closes once its template is saved, so its work is unsaved while it differs from what was opened.
  const unsaved = name !== (opened?.stored?.name ?? templateNameFrom(filename)) || JSON.stringify(boxes) !== JSON.stringify(takenBoxes(opened));
  const groups = groupNames(boxes);
  const box = boxes.find((b) => b.key === selected) ?? null;
  const onPage = boxes.filter((b) => b.rect?.page === pageNumber);

  return (
    <ToolDialog label={`Designing ${filename}`} unsaved={unsaved} onClose={onClose}>
      <div className="pdf-bar">
        <div className="pdf-title">
          <span className="doc-badge is-pdf">PDF</span>
          <div>
            <input className="template-name" aria-label="Template name" placeholder="Name this template" value={name} {...inputLimits(SaveTemplateRequest.shape.name)} onChange={(e) => setName(e.target.value)} />
            <span className="muted">
              Template · {counted(boxes.length, "box", "boxes")}
              {groups.length > 0 && ` · ${counted(groups.length, "group", "groups")}`}
            </span>
          </div>
        </div>
        <div className="pdf-actions">
          <WriteButton className="btn-primary" busy={saving.running !== null} onClick={() => void save()}>
            Save template
          </WriteButton>
          <ToolCloseButton />
        </div>
      </div>
      <FailureLine text={shownError} />
      <p className="designer-hint">
        <Icon name="info" size={14} /> You are setting up the boxes, not filling them in. Place a box, give it a label like “Group name”, and everyone else gets a form of those labels.
      </p>
      <div className="pdf-body">
        <div className="pdf-stage">
          <div className="pdf-toolbar">
            {DESIGNER_TOOLS.map((t) => (
              <button key={t.tool} type="button" className={`pdf-tool${tool === t.tool ? " is-active" : ""}`} title={t.hint} onClick={() => setTool(t.tool)}>
                <Icon name={t.icon} size={14} /> {t.label}
              </button>
            ))}
            <button type="button" className="pdf-tool is-suggest" title="Read the labels and boxes off the artwork" disabled={finding || loading} onClick={() => void find()}>
              <Icon name="sparkles" size={14} /> {finding ? "Looking…" : "Find the boxes"}
            </button>
            <span className="pdf-toolbar-gap" />
            <PagerZoom pageNumber={pageNumber} pageCount={pageCount} zoom={zoom} setPageNumber={setPageNumber} setZoom={setZoom} />
          </div>
          <PageSurface loading={loading} placing={tool !== "select"} pageSize={pageSize} canvas={canvas} pageElement={pageElement} testId="designer-page" onClick={place}>
            {onPage.map((b) =>
              b.rect ? (
                <MovableBox
                  key={b.key}
                  rect={b.rect}
                  className={`design-box is-${b.kind.toLowerCase()}`}
                  selected={b.key === selected}
                  zoomed={() => pageElement.current?.getBoundingClientRect()}
                  onSelect={() => setSelected(b.key)}
                  onChange={(rect) => replace({ ...b, rect })}
                >
                  {/* A box over the page's own wording keeps its name off that wording: above the box, while pointed at or selected. */}
                  <span className={`design-box-label${b.mask ? " is-over-wording" : ""}`}>{b.label}</span>
                  {b.presetGroup && <span className="design-box-group">{b.presetGroup}</span>}
                </MovableBox>
              ) : null,
            )}
          </PageSurface>
        </div>
        <aside className="pdf-side">
          {box ? (
            <BoxSettings
              box={box}
              groups={groups}
              onChange={replace}
              onRemove={() => {
                setBoxes((before) => before.filter((b) => b.key !== box.key));
                setSelected(null);
              }}
            />
          ) : (
            <>
              <h3>Boxes on this template</h3>
              <p className="muted">{boxes.length === 0 ? "Use the tools above the page to place your first box." : "Click a box on the page, or one below, to rename it."}</p>
            </>
          )}
          {boxes.length > 0 && (
            <ul className="designer-list">
              {boxes.map((b) => (
                <li key={b.key}>
                  <button
                    type="button"
                    className={`designer-list-row${b.key === selected ? " is-active" : ""}`}
                    onClick={() => {
                      if (b.rect) setPageNumber(b.rect.page);
                      setSelected(b.key);
                    }}
                  >
                    <Icon name={b.kind === "IMAGE" ? "building" : "type"} size={14} />
                    <span>{b.label || "Unnamed"}</span>
                    {b.presetGroup && <span className="pill muted-pill">{b.presetGroup}</span>}
                  </button>
                </li>
              ))}
            </ul>
          )}
        </aside>
      </div>
      {review && (
        <FoundBoxesReview
          found={review}
          onCancel={() => setReview(null)}
          onUse={(accepted) => {
            setBoxes((before) => [...before, ...accepted]);
            setReview(null);
            setSelected(accepted[0]?.key ?? null);
          }}
        />
      )}
    </ToolDialog>
  );
}
