// What the other features use of the mail client: the compose dialog, fetched on first use.
export { ComposeModal } from "./lazyOverlays.js";
