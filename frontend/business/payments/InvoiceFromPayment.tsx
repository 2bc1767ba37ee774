import { lazy, Suspense, useState } from "react";
import { apiClient } from "../../core/api/index.js";
import type { DocumentTemplate, PaymentDetail } from "../../core/contract/index.js";
import { errorText } from "../../core/errorText.js";
import { Icon } from "../../styles/icons/Icon.js";

const DocumentGenerator = lazy(() => import("../../documents/index.js").then((m) => ({ default: m.DocumentGenerator })));

const NO_TEMPLATES =
  "No document templates yet. Build one under Documents → Templates first — an invoice template with payment.* bindings fills itself in.";

export interface InvoiceFromPaymentOptions {
  /** None while the pane still loads it. */
  payment: PaymentDetail | null;
  reload(): Promise<void>;
  onChanged(): void;
  onBanner(text: string): void;
}

/** Whether the pane offers an invoice: money owed to us that was not called off. */
export const offersInvoice = ({ direction, status }: Pick<PaymentDetail, "direction" | "status">) =>
  direction === "IN" && status !== "CANCELLED" && status !== "REJECTED";

/**
 * "Generate invoice" for a payment: the template choice, a number claimed for the payment on
 * every pick, then the document generator on that template.
 */
export function useInvoiceFromPayment({ payment, reload, onChanged, onBanner }: InvoiceFromPaymentOptions) {
  const [templates, setTemplates] = useState<DocumentTemplate[] | null>(null);
  const [templateId, setTemplateId] = useState<string | null>(null);

  const offer = async () => {
    try {
      const list = await apiClient.templates(false);
      if (list.length === 0) onBanner(NO_TEMPLATES);
      else setTemplates(list);
    } catch (failure) {
      onBanner(errorText(failure, "Templates could not be loaded"));
    }
  };

  const pick = async (id: string) => {
    if (!payment) return;
    setTemplates(null);
    try {
      await apiClient.claimInvoiceNumber(payment.id);
    } catch (failure) {
      onBanner(errorText(failure, "A number could not be claimed"));
      return;
    }
    await reload().catch(() => {});
    setTemplateId(id);
  };

  const button = payment && offersInvoice(payment) && (
    <button type="button" className="btn-secondary btn-small" onClick={() => void offer()}>
      <Icon name="file" size={13} /> Generate invoice
    </button>
  );

  const choice = templates && (
    <div className="banner banner-info">
      <strong>Which template?</strong>
      {templates.map((t) => (
        <button key={t.id} type="button" className="chip" onClick={() => void pick(t.id)}>
          {t.name}
        </button>
      ))}
      <button type="button" className="link-button" onClick={() => setTemplates(null)}>
        Cancel
      </button>
    </div>
  );

  const generator = payment && templateId && (
    <Suspense fallback={null}>
      <DocumentGenerator
        templateId={templateId}
        paymentId={payment.id}
        referenceId={payment.referenceId}
        onClose={() => setTemplateId(null)}
        onGenerated={() => {
          void reload().catch(() => {});
          onChanged();
        }}
      />
    </Suspense>
  );

  return { button, choice, generator };
}
