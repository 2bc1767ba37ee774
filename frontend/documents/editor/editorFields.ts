import type { PageBox } from "../boxes/pageBox.js";
import { fromPdfRect } from "../boxes/pageBox.js";
import type { EditablePdf } from "../pdf/pdfWriter.js";

/** One form field of the PDF, as the editor lists and fills it. */
export interface EditorField {
  name: string;
  label: string;
  kind: "text" | "check" | "choice";
  /** A text's text, a choice's first selected option; empty when none. */
  value: string;
  checked: boolean;
  options: string[];
  multiline: boolean;
  /** A text field's most characters (its /MaxLen); null without a limit. */
  maxLength: number | null;
  /** 1-based page of the first widget; 1 when it cannot be told. */
  page: number;
  /** The first widget's place on its page; null without a widget or when it cannot be read. */
  rect: Omit<PageBox, "page"> | null;
}

/** Runs of dots, underscores and hyphens become a space, camel case is split, the first letter is raised. */
export function labelFromFieldName(name: string): string {
  const spaced = name
    .replace(/[._-]+/g, " ")
    .replace(/([a-z])([A-Z])/g, "$1 $2")
    .trim();
  return spaced.charAt(0).toUpperCase() + spaced.slice(1);
}

type FieldReader = Pick<EditablePdf, "fields" | "pages" | "readText" | "isMultiline" | "maxLength" | "isTicked" | "options" | "selected">;

/** The fields of an open PDF that the editor can fill: text fields, tick boxes, drop-downs and lists. */
export function fieldsOf(pdf: FieldReader): EditorField[] {
  const pages = pdf.pages();
  return pdf.fields().flatMap((field): EditorField[] => {
    const index = field.pageIndex ?? 0;
    const page = pages[index] ? index + 1 : 1;
    const size = pages[page - 1];
    const [x1, y1, x2, y2] = field.widgetRect ?? [0, 0, 0, 0];
    const rect = field.widgetRect && size ? fromPdfRect({ left: x1, bottom: y1, width: x2 - x1, height: y2 - y1 }, size) : null;
    const base = { name: field.name, label: labelFromFieldName(field.name), page, rect, value: "", checked: false, options: [], multiline: false, maxLength: null };
    switch (field.kind) {
      case "checkbox":
        return [{ ...base, kind: "check", checked: pdf.isTicked(field.name) }];
      case "dropdown":
      case "list":
        return [{ ...base, kind: "choice", options: pdf.options(field.name), value: pdf.selected(field.name)[0] ?? "" }];
      case "text":
        return [{ ...base, kind: "text", value: pdf.readText(field.name), multiline: pdf.isMultiline(field.name), maxLength: pdf.maxLength(field.name) }];
      default:
        return [];
    }
  });
}

/** A PDF's form as the editor shows it. */
export interface ReadForm {
  fields: EditorField[];
  /** The file's owner forbids changes: the fields are shown, and saving says why it cannot. */
  locked: boolean;
}

/** Starts loading the writer that reads a form, so that it loads while the file comes. */
export function loadFormReader(): void {
  import("../pdf/pdfWriter.js").catch(() => undefined);
}

/**
 * The fields of a PDF; none when its form cannot be read. A file the writer cannot open fails
 * with the writer's sentence (the page renderer tells its own).
 */
export async function readForm(bytes: Uint8Array): Promise<ReadForm> {
  const { EditablePdf } = await import("../pdf/pdfWriter.js");
  const pdf = await EditablePdf.open(bytes);
  try {
    return { fields: fieldsOf(pdf), locked: pdf.locked };
  } catch {
    return { fields: [], locked: pdf.locked };
  }
}

/** Ticked boxes and fields with a value that is not blank. */
export const filledCount = (fields: readonly EditorField[]): number =>
  fields.filter((f) => (f.kind === "check" ? f.checked : f.value.trim() !== "")).length;
