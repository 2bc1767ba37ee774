import { useState } from "react";
import type { PaymentDetail } from "../../core/contract/index.js";
import { errorText } from "../../core/errorText.js";
import { useRead } from "../../shell/useRead.js";
import { useWrite } from "../../shell/useWrite.js";
import { Icon } from "../../styles/icons/Icon.js";
import { onFirstUse } from "../../shell/onFirstUse.js";

const DocumentGenerator = onFirstUse(() => import("../../documents/index.js").then((m) => m.loadDocumentGenerator()).then((m) => m.DocumentGenerator), null);

const NO_TEMPLATES =
  "No document templates yet. Build one under Documents → Templates first — an invoice template with payment.* bindings fills itself in.";

/** Whether the pane offers an invoice: money owed to us that was not called off. */
export const offersInvoice = ({ direction, status }: Pick<PaymentDetail, "direction" | "status">) =>
  direction === "IN" && status !== "CANCELLED" && status !== "REJECTED";

/**
 * "Generate invoice" for a payment (none while the pane still loads it): the template choice,
 * a number claimed for the payment on every pick, then the document generator on that template.
 * `notice` is what the pane's banner says when the choice cannot be offered or a claim failed.
 */
export function useInvoiceFromPayment(payment: PaymentDetail | null) {
  // Each "Generate invoice" asks for the templates afresh.
  const [asked, setAsked] = useState(0);
  const [choosing, setChoosing] = useState(false);
  const [templateId, setTemplateId] = useState<string | null>(null);
  const templates = useRead((api) => (asked === 0 ? Promise.resolve(null) : api.templates(false)), [asked]);
  const claim = useWrite();

  const offer = () => {
    claim.clearError();
    setChoosing(true);
    setAsked((count) => count + 1);
  };

  const pick = async (id: string) => {
    if (!payment) return;
    setChoosing(false);
    const outcome = await claim.run(true, (api) => api.claimInvoiceNumber(payment.id), { fallback: "A number could not be claimed" });
    if (outcome.done) setTemplateId(id);
  };

  const list = choosing && !templates.loading ? templates.data : null;
  const readFailure = choosing && templates.failed ? errorText(templates.error, "Templates could not be loaded") : null;
  const notice = claim.error ?? readFailure ?? (list?.length === 0 ? NO_TEMPLATES : null);

  const button = payment && offersInvoice(payment) && (
    <button type="button" className="btn-secondary btn-small" onClick={offer}>
      <Icon name="file" size={13} /> Generate invoice
    </button>
  );

  const choice = list && list.length > 0 && (
    <div className="banner banner-info">
      <strong>Which template?</strong>
      {list.map((t) => (
        <button key={t.id} type="button" className="chip is-literal" onClick={() => void pick(t.id)}>
          {t.name}
        </button>
      ))}
      <button type="button" className="link-button" onClick={() => setChoosing(false)}>
        Cancel
      </button>
    </div>
  );

  const generator = payment && templateId && (
    <DocumentGenerator
      templateId={templateId}
      paymentId={payment.id}
      referenceId={payment.referenceId}
      onClose={() => setTemplateId(null)}
    />
  );

  return { button, choice, generator, notice };
}
