// The front-end's one door to the desktop host.
export { DesktopError, hostCallback, invoke, isDesktop } from "./bridge.js";
export type { HostBridge } from "./bridge.js";
export { emit, listen } from "./events.js";
export type { Unlisten } from "./events.js";
export {
  closeWindow,
  createWindow,
  currentWindowLabel,
  focusWindow,
  isWindowMaximized,
  minimizeWindow,
  onWindowDestroyed,
  setPageZoom,
  startDraggingWindow,
  toggleMaximizeWindow,
  windowDestroyedEvent,
  windowLabels,
} from "./windows.js";
export type { WindowOptions } from "./windows.js";
export { secureDelete, secureRead, secureWrite } from "./secureEntries.js";
export { browserDownload } from "./browserDownload.js";
export { downloadsPath, fileExists, readFile, showSaveDialog, writeFile } from "./files.js";
export { droppedFileName, fileDropEvent, onFilesDropped } from "./fileDrop.js";
export type { FileDrop } from "./fileDrop.js";
export type { SaveFilter } from "./files.js";
export { cleanFileName, cutToUnits, numberedFileName, saveDialogFilters } from "./fileNames.js";
export { downloadFile, saveBytes, saveCsv, saveToDownloads } from "./fileSaving.js";
export type { SavedFile } from "./fileSaving.js";
export { STORED_FILE_DRAG } from "./storedFileDrag.js";
export { openUrl } from "./opener.js";
export { connectorRunning, startConnector, stopConnector } from "./connector.js";
export { noticePermissionGranted, noticePermissionState, notify, requestNoticePermission } from "./notifications.js";
