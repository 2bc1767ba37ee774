import type { PaymentDirection, PaymentKind } from "../../core/contract/index.js";
import { Dialog, DialogHead } from "../../shell/dialog/index.js";
import { ScreenToCome } from "../../shell/ScreenToCome.js";

// The payments list and the new payment dialog that the money tabs host. This build does not
// have them yet; each holds its place with the inputs the money area gives it.

export interface PaymentsPaneProps {
  fixedDirection?: PaymentDirection;
  fixedKind?: PaymentKind;
  initialFilter?: string;
}

export function PaymentsPane(_props: PaymentsPaneProps) {
  return <ScreenToCome title="Payments" />;
}

export interface NewPaymentProps {
  defaultCurrency: string;
  defaultKind?: PaymentKind;
  onClose: () => void;
  onCreated: () => void;
}

export function NewPaymentDialog({ onClose }: NewPaymentProps) {
  return (
    <Dialog onEscape={onClose} onBackdrop={onClose}>
      <DialogHead title="New payable or receivable" onClose={onClose} />
      <ScreenToCome title="New payable or receivable" />
    </Dialog>
  );
}
