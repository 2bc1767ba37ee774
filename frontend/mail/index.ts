// What the other features use of the mail client: saving files to the computer.
export { downloadFile, saveBytes } from "./attachments/index.js";
