import { createContext, type ComponentType } from "react";

/** What the attachment bar passes the file preview of the documents workspace. */
export interface FilePreviewProps {
  filename: string;
  mimeType: string;
  bytes: () => Promise<Uint8Array<ArrayBuffer>>;
  onClose: () => void;
}

/** What the attachment bar passes the finance workspace's review drawer. */
export interface SendToFinanceDrawerProps {
  attachmentId: string;
  onClose: () => void;
}

export interface AttachmentScreenSet {
  FilePreview: ComponentType<FilePreviewProps> | null;
  SendToFinanceDrawer: ComponentType<SendToFinanceDrawerProps> | null;
}

/**
 * The screens of other workspaces that the bar opens, each loaded on first use (`React.lazy`);
 * the frame that mounts the reader provides them. Without one, the bar says it is not in this build.
 */
export const AttachmentScreens = createContext<AttachmentScreenSet>({ FilePreview: null, SendToFinanceDrawer: null });
