// The documents feature as the other features and the frame see it. The file preview and the
// document generator are loaded the first time they are shown, and with them the PDF renderer
// and writer; nothing here brings them in with the start-up code.
/** The file preview, loaded the first time it is shown. */
export const loadFilePreview = () => import("./preview/FilePreview.js");
export type { FilePreviewProps } from "./preview/FilePreview.js";
/** The document generator, loaded the first time it is shown. */
export const loadDocumentGenerator = () => import("./generator/DocumentGenerator.js");
export type { DocumentGeneratorProps, GeneratedAttachment } from "./generator/DocumentGenerator.js";
export { DocumentsView } from "./library/DocumentsView.js";
