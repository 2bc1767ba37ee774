import { lazy, Suspense, useEffect, useRef, useState, type ReactNode } from "react";
import { apiClient, type FinanceExtraction } from "../../core/api/index.js";
import type { Payment, PaymentDirection } from "../../core/contract/index.js";
import { errorText } from "../../core/errorText.js";
import { CloseButton, Dialog, DialogTitle } from "../../shell/dialog/index.js";
import { ViewSkeleton } from "../../shell/ViewSkeleton.js";
import { Icon } from "../../styles/icons/Icon.js";
import { mimeTypeFromFilename } from "../money/documents/financeDocuments.js";
import { blankFinanceForm, confirmRequest, formFromProposal, readUncertain, type FinanceForm } from "./financeForm.js";
import { SendToDepartmentDialog } from "./SendToDepartmentDialog.js";

const FilePreview = lazy(() => import("../../documents/index.js").then((m) => ({ default: m.FilePreview })));

/** The document to read: a stored file, or a mail attachment. */
export type FinanceSource = { fileId: string; attachmentId?: undefined } | { attachmentId: string; fileId?: undefined };

export type SendToFinanceDrawerProps = FinanceSource & {
  onClose(): void;
  /** Called once the payment exists and its send dialog has closed, sent or not. */
  onDone?(): void;
};

const documentTypes = [
  ["INVOICE", "An invoice"],
  ["PROFORMA", "A proforma"],
  ["OTHER", "Another document"],
] as const;

/**
 * Turns a document into a payment: the server proposes its figures, the user corrects them
 * beside the document, and the confirmed payment goes straight on to the send dialog.
 */
export function SendToFinanceDrawer(props: SendToFinanceDrawerProps) {
  // Everything the drawer holds belongs to one document; another one starts afresh.
  const source: FinanceSource = props.fileId !== undefined ? { fileId: props.fileId } : { attachmentId: props.attachmentId };
  return <FinanceReview key={props.fileId ?? `attachment:${props.attachmentId}`} source={source} onClose={props.onClose} onDone={props.onDone} />;
}

function FinanceReview({ source, onClose, onDone }: { source: FinanceSource; onClose(): void; onDone: (() => void) | undefined }) {
  const [extraction, setExtraction] = useState<FinanceExtraction | null>(null);
  const [form, setForm] = useState<FinanceForm>(blankFinanceForm);
  const [error, setError] = useState<string | null>(null);
  const [saving, setSaving] = useState(false);
  const [created, setCreated] = useState<Payment | null>(null);
  // The confirmation's answer lands only while this document is still the one shown.
  const shown = useRef(true);
  const [sourceAtOpen] = useState(source);

  useEffect(() => {
    shown.current = true;
    return () => {
      shown.current = false;
    };
  }, []);

  useEffect(() => {
    let live = true;
    apiClient.financeExtract(sourceAtOpen).then(
      (answer) => {
        if (!live) return;
        setExtraction(answer);
        setForm(formFromProposal(answer.proposal));
      },
      (failure: unknown) => live && setError(errorText(failure, "The document could not be read")),
    );
    return () => {
      live = false;
    };
  }, [sourceAtOpen]);

  if (created) {
    const finish = () => {
      onDone?.();
      onClose();
    };
    return <SendToDepartmentDialog payments={[created]} onClose={finish} onSent={finish} />;
  }

  const edit = (change: Partial<FinanceForm>) => setForm((current) => ({ ...current, ...change }));

  const confirm = async () => {
    if (!extraction) return;
    const made = confirmRequest(form, extraction);
    if ("error" in made) {
      setError(made.error);
      return;
    }
    setSaving(true);
    setError(null);
    try {
      const payment = await apiClient.financeExtractConfirm(made.request);
      if (shown.current) setCreated(payment);
    } catch (failure) {
      if (shown.current) setError(errorText(failure, "That could not be saved"));
    } finally {
      if (shown.current) setSaving(false);
    }
  };

  return (
    <Dialog className="modal send-finance-modal" label="Send to Finance" onEscape={onClose} onBackdrop={onClose}>
      <div className="panel-head">
        <DialogTitle>
          <Icon name="receipt" size={16} /> Send to Finance
        </DialogTitle>
        <CloseButton onClick={onClose} />
      </div>
      {error && <div className="banner banner-warn">{error}</div>}
      {!extraction && !error && (
        <div className="send-finance-loading">
          <ViewSkeleton />
          <p className="muted">Reading the document…</p>
        </div>
      )}
      {extraction?.existingPaymentId && (
        <div className="banner banner-info">This document already raised a payment. Confirming here would create a second one.</div>
      )}
      {extraction && (
        <div className="send-finance-body">
          <div className="send-finance-preview">
            <Suspense fallback={<ViewSkeleton />}>
              <FilePreview
                inline
                fileId={extraction.file.id}
                filename={extraction.file.filename}
                mimeType={mimeTypeFromFilename(extraction.file.filename)}
                onClose={onClose}
              />
            </Suspense>
          </div>
          <FinanceFields extraction={extraction} form={form} onEdit={edit}>
            <div className="drawer-actions">
              <button type="button" className="link-button" onClick={onClose}>
                Cancel
              </button>
              <button type="button" className="btn-primary" disabled={saving || extraction.existingPaymentId !== null} onClick={() => void confirm()}>
                {saving ? "Saving…" : "Confirm and choose where it goes"}
              </button>
            </div>
          </FinanceFields>
        </div>
      )}
    </Dialog>
  );
}

/** A labelled field, marked while it is still empty so that missing figures stand out. */
function Field({ label, missing = false, children }: { label: string; missing?: boolean; children: ReactNode }) {
  return (
    <label className={missing ? "field is-uncertain" : "field"}>
      <span>{label}</span>
      {children}
    </label>
  );
}

function FinanceFields({ extraction, form, onEdit, children }: {
  extraction: FinanceExtraction;
  form: FinanceForm;
  onEdit: (change: Partial<FinanceForm>) => void;
  children: ReactNode;
}) {
  const text = (field: "payee" | "total" | "tax" | "documentNumber" | "issueDate" | "dueDate" | "note") => ({
    value: form[field],
    onChange: (event: { target: { value: string } }) => onEdit({ [field]: event.target.value }),
  });
  // A type the reader gave that is none of the usual three stays chosen until the user picks another.
  const types = documentTypes.some(([value]) => value === form.documentType) ? documentTypes : [...documentTypes, [form.documentType, form.documentType] as const];
  return (
    <div className="send-finance-form">
      {readUncertain(extraction) && <div className="banner banner-warn small">Read with low confidence — check every figure against the document.</div>}
      {!extraction.proposal && (
        <div className="banner banner-info small">
          This does not look like an invoice or proforma to the extractor. Fill the fields in from the document yourself.
        </div>
      )}
      <div className="inline-form-row">
        <Field label="This is">
          <select value={form.documentType} onChange={(event) => onEdit({ documentType: event.target.value })}>
            {types.map(([value, label]) => (
              <option key={value} value={value}>
                {label}
              </option>
            ))}
          </select>
        </Field>
        <Field label="Money">
          <select value={form.direction} onChange={(event) => onEdit({ direction: event.target.value as PaymentDirection })}>
            <option value="OUT">Out — we pay this</option>
            <option value="IN">In — we are owed this</option>
          </select>
        </Field>
      </div>
      <Field label={form.direction === "OUT" ? "Payee" : "Who owes it"} missing={form.payee === ""}>
        <input placeholder="As named on the document" {...text("payee")} />
      </Field>
      <div className="inline-form-row">
        <Field label="Total" missing={form.total === ""}>
          <input inputMode="decimal" placeholder="0.00" {...text("total")} />
        </Field>
        <Field label="Of which tax">
          <input inputMode="decimal" placeholder="Optional" {...text("tax")} />
        </Field>
        <Field label="Currency" missing={form.currency === ""}>
          <input maxLength={3} value={form.currency} onChange={(event) => onEdit({ currency: event.target.value.toUpperCase() })} />
        </Field>
      </div>
      <div className="inline-form-row">
        <Field label="Document number" missing={form.documentNumber === ""}>
          <input placeholder="Their number" {...text("documentNumber")} />
        </Field>
        <Field label="Issued">
          <input type="date" {...text("issueDate")} />
        </Field>
        <Field label="Due" missing={form.dueDate === ""}>
          <input type="date" {...text("dueDate")} />
        </Field>
      </div>
      <Field label="Note for Finance">
        <textarea rows={2} placeholder="Optional" {...text("note")} />
      </Field>
      {children}
    </div>
  );
}
