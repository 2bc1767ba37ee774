import type { DocumentTemplate, NamedTemplateField, SaveTemplateRequest, TemplateKind } from "../../core/contract/index.js";

/** The template being edited; fields made in the designer keep everything they carry. */
export interface TemplateCopy {
  id: string | null;
  name: string;
  kind: TemplateKind;
  contentHtml: string;
  pdfFileId: string | null;
  fields: NamedTemplateField[];
}

export const blankTemplate: TemplateCopy = {
  id: null,
  name: "",
  kind: "HTML",
  contentHtml: "<h1>Voucher</h1>\n<p>Reference: {{reference}}</p>\n<p>Client: {{client}}</p>",
  pdfFileId: null,
  fields: [],
};

export const templateCopyOf = (template: DocumentTemplate): TemplateCopy => ({
  id: template.id,
  name: template.name,
  kind: template.kind,
  contentHtml: template.contentHtml ?? "",
  pdfFileId: template.pdfFileId,
  fields: [...template.fields],
});

/** The copy with one more field; an empty key or one it has already changes nothing, an empty label takes the key. */
export function withField(copy: TemplateCopy, key: string, label: string): TemplateCopy {
  const trimmedKey = key.trim();
  if (trimmedKey === "" || copy.fields.some((field) => field.key === trimmedKey)) return copy;
  return { ...copy, fields: [...copy.fields, { key: trimmedKey, label: label.trim() || trimmedKey }] };
}

/** What a save sends: the body only for an HTML template; an overlay keeps the PDF it lies on. */
export const templateBody = (copy: TemplateCopy): SaveTemplateRequest => ({
  id: copy.id,
  name: copy.name,
  kind: copy.kind,
  contentHtml: copy.kind === "HTML" ? copy.contentHtml : null,
  pdfFileId: copy.pdfFileId,
  fields: copy.fields,
});

/** "HTML document · v3 · 2 fields", with " · archived" for an archived one. */
export const templateLine = (template: DocumentTemplate) =>
  `${template.kind === "HTML" ? "HTML document" : "PDF overlay"} · v${template.version} · ${template.fields.length} fields${template.archived ? " · archived" : ""}`;
