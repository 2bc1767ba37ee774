// The documents feature as the other features and the frame see it. The PDF renderer and the
// PDF writer load on first use, never with the start-up code.
/** The file preview, loaded the first time it is shown. */
export const loadFilePreview = () => import("./preview/FilePreview.js");
export type { FilePreviewProps } from "./preview/FilePreview.js";
export { MovableBox } from "./boxes/MovableBox.js";
export type { MovableBoxProps } from "./boxes/MovableBox.js";
export { boxAtClick, boxStyle, clamp, clampToPage, fromPdfRect, fromPointRect, toPdfRect, toPointRect } from "./boxes/pageBox.js";
export type { BoxRect, PageBox, PageSize, PdfRect, PointRect } from "./boxes/pageBox.js";
export { findTemplateBoxes } from "./finder/findTemplateBoxes.js";
export type { FoundBox } from "./finder/findTemplateBoxes.js";
export { asFinderPage, openPdf } from "./pdf/pdfReader.js";
export type { PdfDocument, PdfOpening, PdfPage, PdfRenderTask, PdfViewport } from "./pdf/pdfReader.js";
export type { EditablePdf, StandardFace, WriterFont, WriterImage } from "./pdf/pdfWriter.js";

/** The PDF writer, loaded on first use. */
export const loadPdfWriter = () => import("./pdf/pdfWriter.js");
export { fillTemplatePdf } from "./fill/fillTemplatePdf.js";
/** The document generator, loaded the first time it is shown. */
export const loadDocumentGenerator = () => import("./generator/DocumentGenerator.js");
export type { DocumentGeneratorProps, GeneratedAttachment } from "./generator/DocumentGenerator.js";
export { DocumentsView } from "./library/DocumentsView.js";
