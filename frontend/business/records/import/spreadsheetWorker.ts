import { readSpreadsheet } from "./readSpreadsheetText.js";

// Reads a picked spreadsheet file off the page's thread and answers what `readSpreadsheet` makes of it.
self.onmessage = async (event: MessageEvent<Blob>) => {
  self.postMessage(readSpreadsheet(new Uint8Array(await event.data.arrayBuffer())));
};
