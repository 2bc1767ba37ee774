import { useState } from "react";
import type { PaymentCheck } from "../../core/contract/index.js";
import { errorText } from "../../core/errorText.js";
import { formatMoney, paymentDirectionLabel, paymentDueLabel, paymentKindLabel, paymentStatusLabel, paymentStatusTone } from "../../core/money/index.js";
import { useNavigationStore, useWorkStore } from "../../core/stores/index.js";
import { formatDayMonth } from "../../shell/dates.js";
import { useRead } from "../../shell/useRead.js";
import { WriteButton } from "../../shell/WriteButton.js";
import { Icon } from "../../styles/icons/Icon.js";
import { useInvoiceFromPayment } from "./InvoiceFromPayment.js";
import { MarkPaidDialog } from "./MarkPaidDialog.js";
import { NewPaymentDialog } from "./NewPaymentDialog.js";
import { PaymentActions, type PaneDialog } from "./PaymentActions.js";
import { checkKindLabel, checkOutcomeBadge, documentRoleText, dueSourceText, paymentActivityText, previewMimeType } from "./paymentTexts.js";
import { paymentSteps, usePaymentWrite } from "./paymentWrites.js";
import { SendToDepartmentDialog } from "./SendToDepartmentDialog.js";
import { onFirstUse } from "../../shell/onFirstUse.js";

const FilePreview = onFirstUse(() => import("../../documents/index.js").then((m) => m.loadFilePreview()).then((m) => m.FilePreview), null);

export interface PaymentDetailPaneProps {
  paymentId: string;
  onClose(): void;
}

type Preview = { fileId: string; filename: string; page: number | null; quote: string | null };

const activityDay = (iso: string) => formatDayMonth(new Date(iso));

/**
 * One payment beside the list. Everything in it belongs to the payment it was opened for: when
 * another is opened, the pane starts afresh, so no late answer, form or dialog of the first shows.
 */
export function PaymentDetailPane(props: PaymentDetailPaneProps) {
  return <PaymentPane key={props.paymentId} {...props} />;
}

function PaymentPane({ paymentId, onClose }: PaymentDetailPaneProps) {
  const [open, setOpen] = useState<PaneDialog | null>(null);
  const [preview, setPreview] = useState<Preview | null>(null);
  // Every write that changes the payment reads it again; a re-read that fails keeps what it had.
  const read = useRead((api) => api.payment(paymentId), [paymentId], { failure: "keep" });
  const payment = read.data ?? null;
  const write = usePaymentWrite();
  const invoice = useInvoiceFromPayment(payment);
  const banner = write.error ?? invoice.notice ?? (read.failed ? errorText(read.error, "That payment could not be opened") : null);

  if (!payment) {
    return <aside className="payments-detail">{banner ? <div className="banner banner-warn">{banner}</div> : <p className="muted">Loading…</p>}</aside>;
  }

  const busy = write.running !== null;
  const afterDialog = () => setOpen(null);

  const money = (minor: number) => formatMoney(minor, payment.currency);
  const due = paymentDueLabel(payment);
  const openReference = (referenceId: string) => {
    void useWorkStore.getState().openReference(referenceId);
    useNavigationStore.getState().setView("references");
  };
  const viewContract = (check: PaymentCheck) =>
    check.contractFileId &&
    setPreview({ fileId: check.contractFileId, filename: check.contractFilename ?? "Contract", page: check.pageNumber, quote: check.quote });

  return (
    <aside className="payments-detail">
      <header className="payments-detail-head">
        <div>
          <h2>{payment.counterpartyName || payment.title}</h2>
          <div className="payments-detail-amount">{money(payment.amountMinor)}</div>
          <div className="muted small">
            {[paymentKindLabel(payment.kind), paymentDirectionLabel(payment.direction), payment.installmentLabel].filter(Boolean).join(" · ")}
          </div>
        </div>
        <button type="button" className="icon-button" aria-label="Close" onClick={onClose}>
          <Icon name="x" size={16} />
        </button>
      </header>
      <div className="payments-detail-meta">
        <span className={`set-badge tone-${paymentStatusTone(payment.status)}`}>{paymentStatusLabel(payment)}</span>
        {payment.documentNumber && <span>{`Doc ${payment.documentNumber}`}</span>}
        {payment.taxMinor !== null && payment.taxMinor > 0 && (
          <span>{`${payment.subtotalMinor !== null ? `${money(payment.subtotalMinor)} + ` : ""}${money(payment.taxMinor)} tax`}</span>
        )}
        {payment.duplicateOfId && <span className="status-chip is-overdue">Possible duplicate</span>}
        {due && <span className={payment.overdue ? "payments-due is-bad" : "payments-due"}>{due}</span>}
        {payment.dueSource && <span className="muted">{dueSourceText(payment.dueSource)}</span>}
      </div>
      {!payment.confirmed && (
        <div className="banner banner-warn payments-unconfirmed">
          <strong>Zarim read this amount from a document.</strong> A person confirms it before it goes anywhere. Check the figure against the document.
          {payment.actions.includes("confirm") && (
            <WriteButton
              className="btn-primary btn-small"
              busy={write.running === "confirm"}
              busyLabel="Confirming…"
              disabled={busy}
              onClick={() => void write.run("confirm", paymentSteps.confirm(payment.id))}
            >
              {`Confirm ${money(payment.amountMinor)}`}
            </WriteButton>
          )}
        </div>
      )}
      {payment.checkOutcome === "MISMATCH" && (
        <div className="banner banner-warn">
          <strong>Payment needs review</strong>{" "}
          {payment.expectedAmountMinor === null ? (
            "This does not match what the contract says."
          ) : (
            <>
              {`Expected according to the contract ${money(payment.expectedAmountMinor)}; this asks for ${money(payment.amountMinor)}`}
              {payment.differenceMinor !== null && (
                <>
                  {" — a difference of "}
                  <strong>{money(Math.abs(payment.differenceMinor))}</strong>
                </>
              )}
              .
            </>
          )}
        </div>
      )}
      {payment.infoRequest && (
        <div className="banner banner-warn">
          <strong>{`${payment.assignedDepartmentName || "A department"} needs information`}</strong>
          <p>{payment.infoRequest}</p>
        </div>
      )}
      <section className="payments-section">
        <h3>Checks</h3>
        {payment.checks.length === 0 ? (
          <p className="muted">Not checked against a contract yet.</p>
        ) : (
          <ul className="payments-checks">
            {payment.checks.map((check) => {
              const [tone, label] = checkOutcomeBadge(check.outcome);
              return (
                <li key={check.id}>
                  <span className={`set-badge tone-${tone}`}>{label}</span> <strong>{checkKindLabel(check.checkKind)}</strong>
                  {check.expectedText && <span className="muted">{` ${check.expectedText}`}</span>}
                  {check.quote && <blockquote className="payments-quote">{`“${check.quote}”`}</blockquote>}
                  {check.contractFileId && (
                    <button type="button" className="link-button" onClick={() => viewContract(check)}>
                      {`View contract${check.pageNumber !== null ? ` · p.${check.pageNumber}` : ""}`}
                    </button>
                  )}
                </li>
              );
            })}
          </ul>
        )}
        <WriteButton
          className="link-button"
          busy={write.running === "check"}
          busyLabel="Checking…"
          disabled={busy || !payment.referenceId}
          onClick={() => void write.run("check", paymentSteps.check(payment.id))}
        >
          <Icon name="sparkles" size={13} /> Check against the contract
        </WriteButton>
      </section>
      <section className="payments-section">
        <h3>Documents</h3>
        {payment.documents.length === 0 ? (
          <p className="muted">Nothing attached.</p>
        ) : (
          <ul className="payments-docs">
            {payment.documents.map((d) => (
              <li key={d.id}>
                <Icon name="paperclip" size={13} /> {d.label} <span className="muted">{documentRoleText(d.role)}</span>
              </li>
            ))}
          </ul>
        )}
      </section>
      {payment.referenceContext && (
        <section className="payments-section">
          <h3>Reference</h3>
          <p>
            <strong>{payment.referenceContext.title}</strong>
            {payment.referenceContext.externalIds.length > 0 && ` · ${payment.referenceContext.externalIds.join(", ")}`}
          </p>
          <p className="muted small">
            {`Owned by ${payment.referenceContext.ownerName || "someone else"}`}
            {!payment.referenceContext.canOpen && " — you can see this payment, not the mailbox behind it"}
          </p>
          {payment.referenceContext.canOpen && (
            <button type="button" className="link-button" onClick={() => openReference(payment.referenceContext?.id ?? "")}>
              <Icon name="arrowRight" size={13} /> Open reference
            </button>
          )}
        </section>
      )}
      {payment.siblings.length > 0 && (
        <section className="payments-section">
          <h3>Instalments</h3>
          <ul className="payments-siblings">
            {payment.siblings.map((s) => (
              <li key={s.id}>
                <span>{s.installmentLabel || s.title}</span> <span>{formatMoney(s.amountMinor, s.currency)}</span>{" "}
                <span className={`set-badge tone-${paymentStatusTone(s.status)}`}>{paymentStatusLabel({ status: s.status, assignedDepartmentName: null })}</span>
              </li>
            ))}
          </ul>
        </section>
      )}
      <section className="payments-section">
        <h3>Activity</h3>
        <ul className="payments-activity">
          {payment.activity.map((entry) => (
            <li key={entry.id}>
              <span className="muted small">{activityDay(entry.createdAt)}</span> {paymentActivityText(entry.action, entry.actorName)}
            </li>
          ))}
        </ul>
        {payment.comments.length > 0 && (
          <ul className="payments-comments">
            {payment.comments.map((c) => (
              <li key={c.id}>
                <strong>{c.authorName || "Someone"}</strong> {c.body}
              </li>
            ))}
          </ul>
        )}
      </section>
      {banner && <div className="banner banner-warn">{banner}</div>}
      {invoice.choice}
      <PaymentActions payment={payment} write={write} onOpen={setOpen} leading={invoice.button} />
      {invoice.generator}
      {open === "markPaid" && <MarkPaidDialog payment={payment} onClose={() => setOpen(null)} onDone={afterDialog} />}
      {open === "send" && <SendToDepartmentDialog payments={[payment]} onClose={() => setOpen(null)} onSent={afterDialog} />}
      {open === "repeat" && <NewPaymentDialog repeat={payment} onClose={() => setOpen(null)} />}
      {preview && (
        <FilePreview
          fileId={preview.fileId}
          filename={preview.filename}
          mimeType={previewMimeType(preview.filename)}
          initialPage={preview.page ?? undefined}
          highlight={preview.quote ?? undefined}
          onClose={() => setPreview(null)}
        />
      )}
    </aside>
  );
}
