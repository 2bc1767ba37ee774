// The compose dialog and the send-undo notice, loaded together on first use.
export { ComposeModal } from "./ComposeModal.js";
export { SendUndoToast } from "./SendUndoToast.js";
export type { OutgoingAttachment } from "./attachments.js";
