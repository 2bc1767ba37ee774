// What the other features use of the mail client: the compose dialog, fetched on first use, and
// saving files to the computer.
export { ComposeModal } from "./lazyOverlays.js";
export { downloadFile, saveBytes } from "./attachments/index.js";
