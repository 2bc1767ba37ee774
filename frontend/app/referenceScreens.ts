import type { SendPaymentsDialogProps } from "../work/index.js";
import { onFirstUse } from "../shell/onFirstUse.js";

/** The Business workspace's send dialog, loaded the first time a payment is sent from a reference. */
export const DepartmentSendDialog = onFirstUse<SendPaymentsDialogProps>(() => import("../business/index.js").then((business) => business.SendToDepartmentDialog), null);
