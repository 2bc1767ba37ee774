import type { AttachmentScreenSet } from "../mail/attachments/index.js";
import { onFirstUse } from "../shell/onFirstUse.js";

// The screens of other features that the mail reader's attachments open, each loaded on first use.
export const attachmentScreens: AttachmentScreenSet = {
  FilePreview: onFirstUse(() => import("../documents/index.js").then((documents) => documents.loadFilePreview()).then((m) => m.FilePreview), null),
  SendToFinanceDrawer: onFirstUse(() => import("../business/index.js").then((business) => business.SendToFinanceDrawer), null),
};
