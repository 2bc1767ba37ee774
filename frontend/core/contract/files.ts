// Stored files, document templates with their boxes, and saved value sets.
import { z } from "zod";
import { Integer, IsoTimestamp, Uuid } from "./values";

export const FileCategory = z.enum(["vouchers", "contracts", "invoicing", "rates", "templates", "images", "other"]);
export type FileCategory = z.infer<typeof FileCategory>;

export const FileOrigin = z.enum(["UPLOAD", "EMAIL_ATTACHMENT"]);
export type FileOrigin = z.infer<typeof FileOrigin>;

export const TemplateKind = z.enum(["HTML", "PDF_OVERLAY"]);
export type TemplateKind = z.infer<typeof TemplateKind>;

export const TemplateFieldKind = z.enum(["TEXT", "IMAGE"]);
export type TemplateFieldKind = z.infer<typeof TemplateFieldKind>;

/** What fills a box automatically. */
export const TemplateFieldSource = z.enum([
  "reference",
  "client_name",
  "date",
  "employee_name",
  "employee_title",
  "company_name",
]);
export type TemplateFieldSource = z.infer<typeof TemplateFieldSource>;

export const StoredFile = z.object({
  id: Uuid,
  filename: z.string(),
  mimeType: z.string(),
  sizeBytes: Integer,
  category: FileCategory,
  /** When the file was kept. */
  createdAt: IsoTimestamp,
  origin: FileOrigin,
  /** The message it came from. */
  sourceEmailId: Uuid.nullable(),
});
export type StoredFile = z.input<typeof StoredFile>;

/** Answer of `files`; readers take an absent part as empty or 0. */
export const FileList = z.object({
  files: z.array(StoredFile).optional(),
  /** Files per category. */
  counts: z.partialRecord(FileCategory, Integer).optional(),
  total: Integer.optional(),
});
export type FileList = z.input<typeof FileList>;

/** A file the finder offers for a search, with what it matched on. */
export const FileCandidate = z.object({
  fileId: Uuid,
  filename: z.string(),
  mimeType: z.string(),
  date: IsoTimestamp,
  counterparty: z.string().nullish(),
  subject: z.string().nullish(),
  matchedOn: z.string().nullish(),
});
export type FileCandidate = z.input<typeof FileCandidate>;

export const FileCandidates = z.object({ candidates: z.array(FileCandidate) });
export type FileCandidates = z.input<typeof FileCandidates>;

/** A short-lived download address of a stored file. */
export const FileAddress = z.object({ url: z.string() });
export type FileAddress = z.input<typeof FileAddress>;

const fraction = z.number().min(0).max(1);

/** A box on a PDF page: fractions of the page, `y` from the top. */
export const PageBox = z.object({
  page: z.int().min(1),
  x: fraction,
  y: fraction,
  width: fraction,
  height: fraction,
});
export type PageBox = z.input<typeof PageBox>;

/** One box to fill; members beyond these are kept and returned unchanged. */
export const TemplateField = z.looseObject({
  key: z.string(),
  label: z.string(),
  kind: TemplateFieldKind,
  /** Present for a box on a PDF. */
  rect: PageBox.optional(),
  /** The font size in points. */
  size: z.number(),
  align: z.enum(["left", "center", "right"]),
  multiline: z.boolean(),
  required: z.boolean(),
  /** Boxes of one group are filled together from a saved value set. */
  presetGroup: z.string().nullish(),
  /** Absent: typed in. */
  source: TemplateFieldSource.optional(),
  defaultValue: z.string().optional(),
  /** Cover what the page prints beneath the box. */
  mask: z.boolean().optional(),
  maskColor: z.string().optional(),
  /** Absent: `sans`. */
  font: z.enum(["sans", "serif", "mono"]).optional(),
  bold: z.boolean().optional(),
  italic: z.boolean().optional(),
  /** A hexadecimal colour; absent: a dark ink. */
  color: z.string().optional(),
  /** The hint shown in the empty input. */
  placeholder: z.string().optional(),
});
export type TemplateField = z.input<typeof TemplateField>;

export const DocumentTemplate = z.object({
  id: Uuid,
  name: z.string(),
  kind: TemplateKind,
  /** Placeholders are field keys in double braces (kind `HTML`). */
  contentHtml: z.string().nullable(),
  /** The stored PDF the boxes lie on (kind `PDF_OVERLAY`). */
  pdfFileId: Uuid.nullable(),
  fields: z.array(TemplateField),
  version: Integer,
  archived: z.boolean(),
});
export type DocumentTemplate = z.input<typeof DocumentTemplate>;

/** A field as a save sends it: a key and a label, with whatever else the designer set; the server fills the rest. */
export const NamedTemplateField = TemplateField.partial().required({ key: true, label: true });
export type NamedTemplateField = z.input<typeof NamedTemplateField>;

/** The body of `saveTemplate`; a null id makes a new template. */
export const SaveTemplateRequest = z.object({
  id: Uuid.nullable(),
  name: z.string().trim().min(1).max(200),
  kind: TemplateKind,
  contentHtml: z.string().nullable(),
  pdfFileId: Uuid.nullish(),
  fields: z.array(NamedTemplateField),
});
export type SaveTemplateRequest = z.input<typeof SaveTemplateRequest>;

/** A saved set of values for one template's preset group. */
export const DocumentPreset = z.object({
  id: Uuid,
  /** The `presetGroup` it fills. */
  groupName: z.string(),
  /** What shows in the choice list. */
  name: z.string(),
  /** Box key to text. */
  valuesJson: z.record(z.string(), z.string()).nullable(),
  /** A stored image, such as a logo. */
  imageFileId: Uuid.nullable(),
});
export type DocumentPreset = z.input<typeof DocumentPreset>;

/** The answer of `resolveTemplate`: box key to the text found for it. */
export const ResolvedTemplate = z.object({ values: z.record(z.string(), z.string()) });
export type ResolvedTemplate = z.input<typeof ResolvedTemplate>;

/** The body of `saveDocumentPreset`; a null id makes a new set. */
export const SaveDocumentPresetRequest = z.object({
  id: Uuid.nullable(),
  templateId: Uuid,
  groupName: z.string(),
  name: z.string(),
  values: z.record(z.string(), z.string()),
  imageFileId: Uuid.nullable(),
});
export type SaveDocumentPresetRequest = z.input<typeof SaveDocumentPresetRequest>;
