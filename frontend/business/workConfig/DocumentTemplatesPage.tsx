import { useState } from "react";
import type { ApiClient } from "../../core/api/index.js";
import { checkFields, inputLimits, SaveTemplateRequest, type TemplateKind } from "../../core/contract/index.js";
import { useIsOwnerOrAdmin } from "../../shell/activeWorkspace.js";
import { useRead } from "../../shell/useRead.js";
import { useWrite } from "../../shell/useWrite.js";
import { WriteButton } from "../../shell/WriteButton.js";
import { Icon } from "../../styles/icons/Icon.js";
import { blankTemplate, templateBody, templateCopyOf, templateLine, withField, type TemplateCopy } from "./templateCopy.js";
import { FailureLine } from "../../shell/FailureLine.js";

/** The documents the company fills in and sends: the list, and for managers the editor of one template. */
export function DocumentTemplatesPage() {
  const managers = useIsOwnerOrAdmin();
  const [archived, setArchived] = useState(false);
  const read = useRead((api) => api.templates(archived), [archived]);
  const [copy, setCopy] = useState<TemplateCopy>(blankTemplate);
  const [fieldKey, setFieldKey] = useState("");
  const [fieldLabel, setFieldLabel] = useState("");
  // One change at a time, marked "save" or by the template archived; the list is read again after it.
  const write = useWrite<string>();
  const templates = read.failed ? [] : (read.data ?? []);

  const run = async (mark: string, change: (api: ApiClient) => Promise<unknown>, then?: () => void) => {
    const outcome = await write.run(mark, change, { fallback: "That did not work" });
    if (outcome.done) then?.();
  };
  const addField = () => {
    const next = withField(copy, fieldKey, fieldLabel);
    if (next === copy) return;
    setCopy(next);
    setFieldKey("");
    setFieldLabel("");
  };

  return (
    <section className="settings-section">
      <FailureLine text={write.error} />
      <label className="field checkbox">
        <input type="checkbox" checked={archived} onChange={(event) => setArchived(event.target.checked)} />
        <span>Show archived templates</span>
      </label>
      {templates.length === 0 ? (
        <p className="muted">No templates yet.</p>
      ) : (
        <table className="data-table">
          <tbody>
            {templates.map((template) => (
              <tr key={template.id}>
                <td>
                  <strong>{template.name}</strong>
                  <div className="muted small">{templateLine(template)}</div>
                </td>
                {managers && (
                  <td className="row-actions">
                    <button type="button" className="link-button" onClick={() => setCopy(templateCopyOf(template))}>
                      Edit
                    </button>
                    <WriteButton
                      className="link-button"
                      busy={write.running === template.id}
                      busyLabel={template.archived ? "Restore" : "Archive"}
                      disabled={write.running !== null}
                      onClick={() => void run(template.id, (api) => api.archiveTemplate(template.id, !template.archived))}
                    >
                      {template.archived ? "Restore" : "Archive"}
                    </WriteButton>
                  </td>
                )}
              </tr>
            ))}
          </tbody>
        </table>
      )}
      {managers && (
        <div>
          <h3>{copy.id ? "Edit template" : "New template"}</h3>
          {copy.id && <p className="muted small">Saving creates a new version. Documents already produced keep the version they were built from.</p>}
          <label className="field">
            <span>Name</span>
            <input value={copy.name} placeholder="Name this template" {...inputLimits(SaveTemplateRequest.shape.name)} onChange={(event) => setCopy({ ...copy, name: event.target.value })} />
          </label>
          <label className="field">
            <span>Kind</span>
            <select value={copy.kind} onChange={(event) => setCopy({ ...copy, kind: event.target.value as TemplateKind })}>
              <option value="HTML">HTML document</option>
              <option value="PDF_OVERLAY">PDF overlay</option>
            </select>
          </label>
          <div className="field">
            <span>Fields</span>
            <div className="chip-row">
              {copy.fields.map((field) => (
                <button
                  key={field.key}
                  type="button"
                  className="chip on"
                  aria-label={`Remove ${field.label}`}
                  onClick={() => setCopy({ ...copy, fields: copy.fields.filter((other) => other !== field) })}
                >
                  {field.label} <code>{`{{${field.key}}}`}</code>
                  <Icon name="x" size={11} />
                </button>
              ))}
            </div>
            <div className="member-form-row">
              <input aria-label="Field key" value={fieldKey} placeholder="field_key" onChange={(event) => setFieldKey(event.target.value)} />
              <input aria-label="Field label" value={fieldLabel} placeholder="Label shown to the person filling it" onChange={(event) => setFieldLabel(event.target.value)} />
              <button type="button" className="link-button" onClick={addField}>
                Add field
              </button>
            </div>
          </div>
          {copy.kind === "HTML" ? (
            <label className="field">
              <span>Document HTML</span>
              <textarea rows={12} spellCheck={false} value={copy.contentHtml} onChange={(event) => setCopy({ ...copy, contentHtml: event.target.value })} />
            </label>
          ) : (
            <p className="muted small">A PDF overlay places the fields onto an uploaded PDF. Upload the PDF from the Documents view once the template exists.</p>
          )}
          <div className="row-actions">
            <WriteButton
              className="btn-primary"
              busy={write.running === "save"}
              disabled={write.running !== null}
              onClick={() =>
                void run(
                  "save",
                  (api) => {
                    const body = templateBody(copy);
                    checkFields([["Name", SaveTemplateRequest.shape.name, body.name]]);
                    return api.saveTemplate(body);
                  },
                  () => setCopy(blankTemplate),
                )
              }
            >
              {copy.id ? "Save new version" : "Create template"}
            </WriteButton>
            {copy.id && (
              <button type="button" className="link-button" onClick={() => setCopy(blankTemplate)}>
                New template
              </button>
            )}
          </div>
        </div>
      )}
    </section>
  );
}
