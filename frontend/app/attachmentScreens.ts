import { lazy } from "react";
import type { AttachmentScreenSet } from "../mail/attachments/index.js";

// The screens of other features that the mail reader's attachments open, each loaded on first use.
export const attachmentScreens: AttachmentScreenSet = {
  FilePreview: lazy(() => import("../documents/index.js").then((documents) => documents.loadFilePreview()).then((m) => ({ default: m.FilePreview }))),
  SendToFinanceDrawer: lazy(() => import("../business/index.js").then((business) => ({ default: business.SendToFinanceDrawer }))),
};
