import { createContext, useContext, type ComponentType } from "react";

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
  FilePreview: ComponentType<FilePreviewProps>;
  SendToFinanceDrawer: ComponentType<SendToFinanceDrawerProps>;
}

/**
 * The screens of other workspaces that the bar opens, each loaded on first use (`React.lazy`);
 * the frame that mounts the reader provides them.
 */
export const AttachmentScreens = createContext<AttachmentScreenSet | null>(null);

export function useAttachmentScreens(): AttachmentScreenSet {
  const screens = useContext(AttachmentScreens);
  if (!screens) throw new Error("The attachment bar is drawn outside the frame that provides its screens");
  return screens;
}
