import { useState } from "react";
import type { SavedFile } from "../../core/desktop/index.js";
import { errorText } from "../../core/errorText.js";

/** What the last export did: where the file went, or why it was not written. */
export interface ExportNote {
  text: string;
  failed: boolean;
}

/** The sentence for a finished save; null when the user cancelled the save dialog. */
export function savedNote(saved: SavedFile | null): ExportNote | null {
  if (!saved) return null;
  return { text: saved.inDownloads ? `${saved.name} saved to Downloads` : `${saved.name} saved`, failed: false };
}

/** Runs an export and keeps its note for the place beside the button that started it. */
export function useExportNote() {
  const [note, setNote] = useState<ExportNote | null>(null);
  const run = async (save: () => Promise<SavedFile | null>) => {
    setNote(null);
    try {
      setNote(savedNote(await save()));
    } catch (failure) {
      setNote({ text: `The file was not saved: ${errorText(failure, "it could not be written")}`, failed: true });
    }
  };
  return { note, run };
}
