import { apiClient } from "../../core/api/index.js";
import { browserDownload, downloadsPath, fileExists, isDesktop, showSaveDialog, writeFile } from "../../core/desktop/index.js";
import { cleanFileName, numberedFileName, saveDialogFilters } from "./fileNames.js";

const LAST_NUMBER = 199;

const download = (bytes: Uint8Array<ArrayBuffer>, name: string) => browserDownload(new Blob([bytes]), name);

/**
 * Writes the bytes into the Downloads folder without asking and answers the name used; an
 * existing file is never replaced, a numbered name is taken instead.
 */
export async function saveToDownloads(bytes: Uint8Array<ArrayBuffer>, name: string): Promise<string> {
  const clean = cleanFileName(name);
  if (!isDesktop()) {
    download(bytes, clean);
    return clean;
  }
  for (let n = 1; n <= LAST_NUMBER; n++) {
    const candidate = n === 1 ? clean : numberedFileName(clean, n);
    const path = await downloadsPath(candidate);
    if (await fileExists(path)) continue;
    await writeFile(path, bytes);
    return candidate;
  }
  throw new Error(`Downloads already holds ${clean} and ${LAST_NUMBER - 1} numbered copies of it`);
}

/**
 * Asks for a place with the save dialog and writes the bytes there; false when the user
 * cancels. Without the desktop shell, or when the shell fails, the browser downloads them.
 */
export async function saveBytes(bytes: Uint8Array<ArrayBuffer>, suggestedName: string): Promise<boolean> {
  try {
    const path = await showSaveDialog(suggestedName, saveDialogFilters(suggestedName));
    if (path === null) return false;
    await writeFile(path, bytes);
  } catch {
    download(bytes, suggestedName);
  }
  return true;
}

/** Saves a stored file through the save dialog; a failed fetch passes to the caller. */
export async function downloadFile(fileId: string, suggestedName: string): Promise<boolean> {
  return saveBytes(new Uint8Array(await apiClient.fileBytes(fileId)), suggestedName);
}
