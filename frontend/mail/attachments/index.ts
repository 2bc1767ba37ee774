// Attachments of the open message.
export { AttachmentBar } from "./AttachmentBar.js";
export type { AttachmentBarProps } from "./AttachmentBar.js";
export { AttachmentScreens } from "./attachmentScreens.js";
export type { AttachmentScreenSet, FilePreviewProps, SendToFinanceDrawerProps } from "./attachmentScreens.js";
export { attachmentIcon, fileErrorText, formatSize } from "./fileNames.js";
