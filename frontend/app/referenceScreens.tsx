import { lazy, Suspense } from "react";
import type { SendPaymentsDialogProps } from "../work/index.js";

const Loaded = lazy(() => import("../business/index.js").then((business) => ({ default: business.SendToDepartmentDialog })));

/** The Business workspace's send dialog, loaded the first time a payment is sent from a reference. */
export function DepartmentSendDialog(props: SendPaymentsDialogProps) {
  return (
    <Suspense fallback={null}>
      <Loaded {...props} />
    </Suspense>
  );
}
