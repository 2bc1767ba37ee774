// Attachments of the open message, and the file helpers the whole front-end shares.
export { AttachmentBar } from "./AttachmentBar.js";
export type { AttachmentBarProps } from "./AttachmentBar.js";
export { AttachmentScreens } from "./attachmentScreens.js";
export type { AttachmentScreenSet, FilePreviewProps, SendToFinanceDrawerProps } from "./attachmentScreens.js";
export { downloadFile, saveBytes, saveCsv, saveToDownloads } from "./fileSaving.js";
export { attachmentIcon, cleanFileName, fileErrorText, formatSize, numberedFileName, saveDialogFilters } from "./fileNames.js";
