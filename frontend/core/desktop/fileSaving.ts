import { apiClient } from "../api/index.js";
import { CSV_TYPE } from "../csv.js";
import { DesktopError, isDesktop } from "./bridge.js";
import { browserDownload } from "./browserDownload.js";
import { cleanFileName, numberedFileName, saveDialogFilters } from "./fileNames.js";
import { downloadsPath, fileExists, showSaveDialog, writeFile } from "./files.js";

const LAST_NUMBER = 199;

const download = (bytes: Uint8Array<ArrayBuffer>, name: string, type?: string) => browserDownload(new Blob([bytes], { type }), name);

/** Where a save put the file: its name, and whether that is in the Downloads folder. */
export interface SavedFile {
  name: string;
  inDownloads: boolean;
}

// The saves into Downloads, one after the other: two of one name started together would both find
// the name free, and the second would replace the first.
let savesBefore: Promise<unknown> = Promise.resolve();

// A name in Downloads the host will not reach, a link there that leads elsewhere, is taken too.
const taken = (path: string) =>
  fileExists(path).catch((reason: unknown) => {
    if (reason instanceof DesktopError && reason.message.startsWith("forbidden path: ")) return true;
    throw reason;
  });

/**
 * Writes the bytes into the Downloads folder without asking; an existing file is never
 * replaced, a numbered name is taken instead. When the system has no Downloads folder to give,
 * the save dialog asks where; null when the user cancels it.
 */
export function saveToDownloads(bytes: Uint8Array<ArrayBuffer>, name: string, type?: string): Promise<SavedFile | null> {
  const saved = savesBefore.catch(() => undefined).then(() => saveNow(bytes, name, type));
  savesBefore = saved;
  return saved;
}

async function saveNow(bytes: Uint8Array<ArrayBuffer>, name: string, type?: string): Promise<SavedFile | null> {
  const clean = cleanFileName(name);
  if (!isDesktop()) {
    download(bytes, clean, type);
    return { name: clean, inDownloads: true };
  }
  const folder = await downloadsPath(clean).catch(() => null);
  if (folder === null) {
    const path = await showSaveDialog(clean, saveDialogFilters(clean));
    if (path === null) return null;
    await writeFile(path, bytes);
    return { name: path.split(/[\\/]/).pop() || clean, inDownloads: false };
  }
  for (let n = 1; n <= LAST_NUMBER; n++) {
    const candidate = n === 1 ? clean : numberedFileName(clean, n);
    const path = n === 1 ? folder : await downloadsPath(candidate);
    if (await taken(path)) continue;
    await writeFile(path, bytes);
    return { name: candidate, inDownloads: true };
  }
  throw new Error(`Downloads already holds ${clean} and ${LAST_NUMBER - 1} numbered copies of it`);
}

/**
 * Asks for a place with the save dialog and writes the bytes there; false when the user
 * cancels. A dialog or write that fails passes to the caller: the file is not where the user
 * asked, and no download stands in for it. Without the desktop shell the browser downloads them.
 */
export async function saveBytes(bytes: Uint8Array<ArrayBuffer>, suggestedName: string): Promise<boolean> {
  if (!isDesktop()) {
    download(bytes, suggestedName);
    return true;
  }
  const path = await showSaveDialog(suggestedName, saveDialogFilters(suggestedName));
  if (path === null) return false;
  await writeFile(path, bytes);
  return true;
}

/** Saves an export the client wrote itself into the Downloads folder, without asking where. */
export const saveCsv = (text: string, name: string) => saveToDownloads(new TextEncoder().encode(text), name, CSV_TYPE);

/** Saves a stored file through the save dialog; a failed fetch passes to the caller. */
export async function downloadFile(fileId: string, suggestedName: string): Promise<boolean> {
  return saveBytes(new Uint8Array(await apiClient.fileBytes(fileId)), suggestedName);
}
