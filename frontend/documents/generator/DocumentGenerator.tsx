import { useState, type ReactNode } from "react";
import type { ApiClient } from "../../core/api/index.js";
import { toBase64 } from "../../core/base64.js";
import type { PortalOverview, TemplateField } from "../../core/contract/index.js";
import { saveToDownloads } from "../../core/desktop/index.js";
import { errorText } from "../../core/errorText.js";
import { useSessionStore } from "../../core/session/sessionStore.js";
import { activeWorkspaceOf, isOwnerOrAdmin } from "../../shell/activeWorkspace.js";
import { counted } from "../../shell/counted.js";
import { ToolCloseButton, ToolDialog } from "../stage/ToolDialog.js";
import { useRead } from "../../shell/useRead.js";
import { useWrite } from "../../shell/useWrite.js";
import { WriteButton } from "../../shell/WriteButton.js";
import { Icon } from "../../styles/icons/Icon.js";
import "../../styles/sheets/documents.js";
import { fillTemplatePdf } from "../fill/fillTemplatePdf.js";
import { PresetSetsDialog } from "../presets/PresetSetsDialog.js";
import { FilePreview } from "../preview/FilePreview.js";
import {
  choosePreset,
  detailsOf,
  generatedFileName,
  generatedStatus,
  groupsOf,
  knownValues,
  missingFields,
  startingValues,
  valueOf,
  type FieldGroup,
  type Values,
} from "./generatorForm.js";
import { FailureLine } from "../../shell/FailureLine.js";

export interface GeneratedAttachment {
  filename: string;
  mimeType: string;
  contentBase64: string;
}

export interface DocumentGeneratorProps {
  templateId: string;
  referenceId?: string | null;
  paymentId?: string | null;
  onClose: () => void;
  /** Once a document was made and kept. */
  onGenerated?: () => void;
  /** Without it the e-mail button is not offered. */
  onAttach?: (attachment: GeneratedAttachment) => void;
}

type Action = "preview" | "download" | "attach" | "generate";

const MAX_REFERENCES = 200;
const PDF = "application/pdf";

/** The members of the signed-in state the automatic sources read; null when it cannot be read. */
function signedIn() {
  const bootstrap = useSessionStore.getState().bootstrap;
  return bootstrap ? { displayName: bootstrap.user.displayName, workspaceName: bootstrap.activeWorkspace?.name } : null;
}

/** The portal relationship the reference is shared on, through which a made document is shared too. */
function portalRelationship(overview: PortalOverview, referenceId: string | null): string | null {
  if (!overview.portal || !referenceId) return null;
  return overview.shares.find((s) => s.target_kind === "REFERENCE" && s.target_id === referenceId)?.relationship_id ?? null;
}

/** The template, the values its sources know for this context, and its PDF. */
async function openTemplate(api: ApiClient, templateId: string, context: { referenceId: string | null; paymentId: string | null }) {
  const template = await api.template(templateId);
  const resolved = await api.resolveTemplate(templateId, context).then(
    (answer) => answer.values,
    (): Values => ({}),
  );
  const start = startingValues(template.fields, knownValues(signedIn()), resolved);
  if (!template.pdfFileId) throw new Error("That template has no PDF");
  const pdf = new Uint8Array(await api.fileBytes(template.pdfFileId));
  return { template, start, pdf };
}

/** The form that fills a PDF template in and makes the finished document from it. */
export function DocumentGenerator({ templateId, referenceId = null, paymentId = null, onClose, onGenerated, onAttach }: DocumentGeneratorProps) {
  const [values, setValues] = useState<Values>({});
  const [chosen, setChosen] = useState<Record<string, string>>({});
  const [prefilled, setPrefilled] = useState<ReadonlySet<string>>(new Set());
  // Of the prefilled keys, those a saved set filled: the note counts these, not what the
  // generator or the server knew by itself (today's date, the names, the reference's values).
  const [fromSets, setFromSets] = useState<ReadonlySet<string>>(new Set());
  const [images, setImages] = useState<ReadonlyMap<string, Uint8Array>>(new Map());
  const [preview, setPreview] = useState<{ number: number; bytes: Uint8Array; name: string } | null>(null);
  const [managed, setManaged] = useState<string | null>(null);
  const [notice, setNotice] = useState<string | null>(null);
  const [status, setStatus] = useState<string | null>(null);
  const [fileOn, setFileOn] = useState<string | null>(referenceId);
  const [share, setShare] = useState(true);
  // What was typed or chosen since the last document was made from it.
  const [edited, setEdited] = useState(false);
  // The logo of the set picked last, while its bytes are read.
  const [logo, setLogo] = useState<{ key: string; fileId: string } | null>(null);
  const mayManage = useSessionStore((state) => isOwnerOrAdmin(activeWorkspaceOf(state)));
  const action = useWrite<Action>();
  const running = action.running;

  // Neither list is needed to fill the template in: a failed read offers none.
  const references =
    useRead((api) => api.references().then((found) => found.filter((r) => r.state === "ACTIVE").slice(0, MAX_REFERENCES).map((r) => ({ id: r.id, title: r.title }))), [], {
      failure: { empty: [] },
    }).data ?? [];
  const relationship =
    useRead((api) => api.portalOverview().then((overview) => portalRelationship(overview, referenceId)), [referenceId], { failure: { empty: null } }).data ?? null;
  const presets = useRead((api) => api.documentPresets(templateId), [templateId], { failure: { empty: [] } }).data ?? [];
  const opened = useRead((api) => openTemplate(api, templateId, { referenceId, paymentId }), [templateId, referenceId, paymentId], { failure: "keep" });
  const template = opened.data?.template ?? null;
  const templatePdf = opened.data?.pdf ?? null;
  const loading = opened.loading;
  const error = notice ?? action.error ?? (opened.failed ? errorText(opened.error, "Could not open that template") : null);

  const logoRead = useRead((api) => (logo ? api.fileBytes(logo.fileId) : Promise.resolve(null)), [logo]);
  if (logo && !logoRead.loading) {
    setLogo(null);
    if (logoRead.data) {
      const bytes = new Uint8Array(logoRead.data);
      setImages((before) => new Map(before).set(logo.key, bytes));
      setPrefilled((before) => new Set([...before, logo.key]));
      setFromSets((before) => new Set([...before, logo.key]));
    } else if (logoRead.failed) setNotice("That set has a logo Zarim could not load");
  }

  // The form starts from what the template's sources know, once for each template opened.
  const openedFor = `${templateId}|${referenceId ?? ""}|${paymentId ?? ""}`;
  const [startedFor, setStartedFor] = useState<string | null>(null);
  if (opened.data && !loading && startedFor !== openedFor) {
    setStartedFor(openedFor);
    const start = opened.data.start;
    if (Object.keys(start.values).length > 0) setValues(start.values);
    if (start.prefilled.size > 0) setPrefilled(start.prefilled);
  }

  const fields = template?.fields ?? [];
  const groups = groupsOf(fields);
  const details = detailsOf(fields);
  const missing = missingFields(fields, values, images);
  const textCount = fields.filter((field) => field.kind === "TEXT").length;
  const sharing = relationship !== null && fileOn !== null && fileOn === referenceId;
  const fileName = () => generatedFileName(template?.name ?? null, fields, values);

  const type = (key: string, value: string) => {
    setEdited(true);
    setValues((before) => ({ ...before, [key]: value }));
    const unmark = (before: ReadonlySet<string>) => new Set([...before].filter((marked) => marked !== key));
    setPrefilled(unmark);
    setFromSets(unmark);
  };

  const pick = (group: FieldGroup, presetId: string) => {
    setEdited(true);
    setChosen((before) => ({ ...before, [group.name]: presetId }));
    const preset = presets.find((p) => p.id === presetId) ?? null;
    const choice = choosePreset(group, preset, values, images);
    setValues(choice.values);
    setImages(choice.images);
    setNotice(null);
    setLogo(choice.logo);
    if (choice.filled.length > 0) {
      setPrefilled((before) => new Set([...before, ...choice.filled]));
      setFromSets((before) => new Set([...before, ...choice.filled]));
    }
  };

  const makePdf = () => {
    if (!templatePdf) throw new Error("That template is still loading");
    return fillTemplatePdf(templatePdf, fields, values, images);
  };

  const generate = async (api: ApiClient, pdf: Uint8Array) => {
    const name = fileName();
    const bytes = pdf as Uint8Array<ArrayBuffer>;
    const { fileId } = await api.uploadFile({ name, type: PDF, size: pdf.byteLength, bytes: () => Promise.resolve(bytes.buffer) }, null);
    await api.recordGenerated({ templateId, name, values, prefilledFields: [...prefilled], outputFileId: fileId, referenceId: fileOn });
    if (paymentId) await api.attachPaymentDocument(paymentId, { role: "INVOICE", fileId }).catch(() => undefined);
    let shared = false;
    if (sharing && share) {
      shared = await api.sharePortalObject({ relationshipId: relationship, targetKind: "FILE", targetId: fileId, note: name }).then(
        () => true,
        () => false,
      );
    }
    setEdited(false);
    setStatus(generatedStatus({ shared, payment: paymentId !== null, filed: fileOn !== null }));
    onGenerated?.();
  };

  /** Makes the PDF and does one thing with it; one at a time, the failure shown above the form. */
  const run = (kind: Action) => {
    setNotice(null);
    setStatus(null);
    return action.run(
      kind,
      async (api) => {
        const pdf = await makePdf();
        if (kind === "preview") setPreview((before) => ({ number: (before?.number ?? 0) + 1, bytes: pdf, name: fileName() }));
        else if (kind === "download") {
          // Said once the file is written; a save the user cancelled says nothing.
          if (await saveToDownloads(pdf as Uint8Array<ArrayBuffer>, fileName(), PDF)) setStatus("Downloaded");
        } else if (kind === "attach") onAttach?.({ filename: fileName(), mimeType: PDF, contentBase64: toBase64((pdf as Uint8Array<ArrayBuffer>).buffer) });
        else await generate(api, pdf);
      },
      { fallback: "That did not work" },
    );
  };

  const busy = running !== null;
  const textInput = (field: TemplateField, multiline: boolean) => {
    const props = { value: valueOf(values, field.key), placeholder: field.placeholder ?? "", onChange: (e: { target: { value: string } }) => type(field.key, e.target.value) };
    return multiline ? <textarea rows={3} {...props} /> : <input {...props} />;
  };
  const row = (field: TemplateField, label: ReactNode, multiline: boolean) => (
    <label key={field.key} className={`field${prefilled.has(field.key) ? " is-prefilled" : ""}`}>
      <span>{label}</span>
      {textInput(field, multiline)}
    </label>
  );
  const managedGroup = groups.find((group) => group.name === managed);

  return (
    <ToolDialog label={`Filling in ${template?.name ?? ""}`} unsaved={edited} onClose={onClose}>
      <div className="pdf-bar">
        <div className="pdf-title">
          <span className="doc-badge is-pdf">PDF</span>
          <div>
            <strong>{template?.name ?? "Loading…"}</strong>
            <span className="muted">
              {loading ? "Opening…" : `${counted(textCount, "field", "fields")}${groups.length > 0 ? ` · ${counted(groups.length, "saved list", "saved lists")}` : ""}`}
            </span>
          </div>
        </div>
        <div className="pdf-actions">
          {status && <span className="pill ok-pill">{status}</span>}
          <WriteButton className="btn-secondary" busy={running === "download"} busyLabel="Preparing…" disabled={busy || loading} onClick={() => void run("download")}>
            <Icon name="download" size={14} /> Download
          </WriteButton>
          {onAttach && (
            <WriteButton className="btn-secondary" busy={running === "attach"} busyLabel="Preparing…" disabled={busy || loading} onClick={() => void run("attach")}>
              <Icon name="paperclip" size={14} /> Attach to an email
            </WriteButton>
          )}
          <WriteButton
            className="btn-primary"
            busy={running === "generate"}
            busyLabel="Generating…"
            disabled={busy || missing.length > 0}
            title={missing.length > 0 ? `Still needed: ${missing.map((field) => field.label).join(", ")}` : "Make the PDF and keep it in Documents"}
            onClick={() => void run("generate")}
          >
            Generate
          </WriteButton>
          <ToolCloseButton />
        </div>
      </div>
      <FailureLine text={error} />
      <div className="generator">
        <form className="generator-form" onSubmit={(e) => e.preventDefault()}>
          {loading && <p className="muted">Loading…</p>}
          {groups.map((group) => {
            const sets = presets.filter((preset) => preset.groupName === group.name);
            const logoBoxes = group.fields.filter((field) => field.kind === "IMAGE");
            return (
              <fieldset key={group.name} className="generator-group">
                <legend>{group.name}</legend>
                <div className="generator-picker">
                  <select aria-label={group.name} value={chosen[group.name] ?? ""} onChange={(e) => pick(group, e.target.value)}>
                    <option value="">Choose a {group.name.toLowerCase()}…</option>
                    {sets.map((preset) => (
                      <option key={preset.id} value={preset.id}>
                        {preset.name}
                      </option>
                    ))}
                  </select>
                  {mayManage && (
                    <button type="button" className="btn-secondary btn-small" onClick={() => setManaged(group.name)}>
                      <Icon name="settings" size={14} /> Manage
                    </button>
                  )}
                </div>
                {sets.length === 0 && (
                  <p className="muted">
                    {mayManage ? "Nothing saved in this list yet. Add one so it is a single click next time." : "Nothing saved in this list yet. Ask an admin to add one."}
                  </p>
                )}
                {group.fields.filter((field) => field.kind === "TEXT").map((field) => row(field, field.label, false))}
                {logoBoxes.length > 0 && (
                  <p className="muted">
                    <Icon name="check" size={13} /> {group.fields.some((field) => images.has(field.key)) ? "Logo ready" : "The logo comes from the set you choose"}
                  </p>
                )}
              </fieldset>
            );
          })}
          {details.length > 0 && (
            <fieldset className="generator-group">
              <legend>Details</legend>
              {details.map((field) =>
                row(
                  field,
                  <>
                    {field.label}
                    {field.required && <span className={`req${missing.includes(field) ? "" : " is-met"}`}> · needed</span>}
                  </>,
                  field.multiline,
                ),
              )}
            </fieldset>
          )}
          {!loading && template && fields.length === 0 && <p className="muted">This template has no boxes yet. An admin needs to open it and lay them out.</p>}
          <label className="field">
            <span>File it on</span>
            <select aria-label="File it on" value={fileOn ?? ""} onChange={(e) => setFileOn(e.target.value === "" ? null : e.target.value)}>
              <option value="">Documents only</option>
              {references.map((reference) => (
                <option key={reference.id} value={reference.id}>
                  {reference.title}
                </option>
              ))}
            </select>
            <small className="muted">Filing it on a reference keeps the voucher with the job it belongs to.</small>
          </label>
          {sharing && (
            <label className="checkbox-row">
              <input type="checkbox" checked={share} onChange={(e) => setShare(e.target.checked)} /> Share it to the client portal — this job is live there
            </label>
          )}
          {fromSets.size > 0 && (
            <p className="pdf-prefill-note">
              <Icon name="sparkle" size={13} /> {counted(fromSets.size, "value", "values")} came from a saved set. Check them before this goes out.
            </p>
          )}
        </form>
        <section className="generator-preview">
          <div className="generator-preview-head">
            <strong>Preview</strong>
            <WriteButton className="btn-secondary btn-small" busy={running === "preview"} busyLabel="Building…" disabled={busy || loading} onClick={() => void run("preview")}>
              <Icon name="refresh" size={14} /> {preview ? "Refresh" : "Show me"}
            </WriteButton>
          </div>
          {preview ? (
            <FilePreview key={preview.number} inline bytes={() => Promise.resolve(preview.bytes)} filename={preview.name} mimeType={PDF} onClose={() => undefined} />
          ) : (
            <div className="generator-preview-empty">
              <Icon name="file" size={26} />
              <p>Fill the form in, then show the preview to see exactly what goes out.</p>
            </div>
          )}
        </section>
      </div>
      {managedGroup && template && (
        <PresetSetsDialog
          group={managedGroup.name}
          templateId={template.id}
          boxes={managedGroup.fields}
          presets={presets.filter((preset) => preset.groupName === managedGroup.name)}
          onClose={() => setManaged(null)}
        />
      )}
    </ToolDialog>
  );
}
