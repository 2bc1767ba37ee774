import type { SpreadsheetReading } from "./readSpreadsheetText.js";

/** Reads a picked file into spreadsheet text on a worker thread, so that a large file never stalls the page. */
export function readSpreadsheetFile(file: Blob): Promise<SpreadsheetReading> {
  return new Promise((resolve, reject) => {
    const worker = new Worker(new URL("./spreadsheetWorker.ts", import.meta.url), { type: "module" });
    worker.onmessage = (event: MessageEvent<SpreadsheetReading>) => {
      worker.terminate();
      resolve(event.data);
    };
    worker.onerror = () => {
      worker.terminate();
      reject(new Error("Could not read that file"));
    };
    worker.postMessage(file);
  });
}
