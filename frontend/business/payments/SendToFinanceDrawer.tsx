import { Suspense, useRef, useState, type ReactNode } from "react";
import type { FinanceExtraction, Payment, PaymentDirection } from "../../core/contract/index.js";
import { errorText } from "../../core/errorText.js";
import { CloseButton, Dialog, DialogTitle } from "../../shell/dialog/index.js";
import { useRead } from "../../shell/useRead.js";
import { useWrite } from "../../shell/useWrite.js";
import { ViewSkeleton } from "../../shell/ViewSkeleton.js";
import { AmountInput } from "../../shell/AmountInput.js";
import { WriteButton } from "../../shell/WriteButton.js";
import { Icon } from "../../styles/icons/Icon.js";
import { mimeTypeFromFilename } from "../money/documents/financeDocuments.js";
import { blankFinanceForm, confirmRequest, formFromProposal, readUncertain, type FinanceForm } from "./financeForm.js";
import { SendToDepartmentDialog } from "./SendToDepartmentDialog.js";
import { onFirstUse } from "../../shell/onFirstUse.js";

const FilePreview = onFirstUse(() => import("../../documents/index.js").then((m) => m.loadFilePreview()).then((m) => m.FilePreview));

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
  // The document is read once, as it was when the drawer opened: a reading is a costly proposal,
  // so a change announced afterwards keeps the one there is. The form is the user's from then on.
  const [sourceAtOpen] = useState(source);
  const [edited, setEdited] = useState<FinanceForm | null>(null);
  const [refusal, setRefusal] = useState<string | null>(null);
  const [created, setCreated] = useState<Payment | null>(null);
  const reading = useRef<FinanceExtraction | null>(null);
  const read = useRead(
    async (api) => reading.current ?? (reading.current = await api.financeExtract(sourceAtOpen)),
    [sourceAtOpen],
  );
  const extraction = read.data ?? null;
  const write = useWrite();
  const saving = write.running !== null;
  const form = edited ?? (extraction ? formFromProposal(extraction.proposal) : blankFinanceForm);
  const error = refusal ?? write.error ?? (read.failed ? errorText(read.error, "The document could not be read") : null);

  if (created) {
    const finish = () => {
      onDone?.();
      onClose();
    };
    return <SendToDepartmentDialog payments={[created]} onClose={finish} onSent={finish} />;
  }

  const edit = (change: Partial<FinanceForm>) => setEdited({ ...form, ...change });
  // Once the payment is being made the drawer stays open, so its send dialog always follows.
  const close = () => {
    if (!saving) onClose();
  };

  const confirm = async () => {
    if (!extraction) return;
    const made = confirmRequest(form, extraction);
    if ("error" in made) {
      setRefusal(made.error);
      return;
    }
    setRefusal(null);
    const outcome = await write.run(true, (api) => api.financeExtractConfirm(made.request), { fallback: "That could not be saved" });
    if (outcome.done) setCreated(outcome.value);
  };

  return (
    <Dialog className="modal send-finance-modal" label="Send to Finance" onEscape={close} onBackdrop={close}>
      <div className="panel-head">
        <DialogTitle>
          <Icon name="receipt" size={16} /> Send to Finance
        </DialogTitle>
        <CloseButton onClick={close} />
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
                onClose={close}
              />
            </Suspense>
          </div>
          <FinanceFields extraction={extraction} form={form} onEdit={edit}>
            <div className="drawer-actions">
              <button type="button" className="link-button" disabled={saving} onClick={close}>
                Cancel
              </button>
              <WriteButton className="btn-primary" busy={saving} busyLabel="Saving…" disabled={extraction.existingPaymentId !== null} onClick={() => void confirm()}>
                Confirm and choose where it goes
              </WriteButton>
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
  const text = (field: "payee" | "documentNumber" | "issueDate" | "dueDate" | "note") => ({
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
          <AmountInput label="Total" placeholder="0.00" value={form.total} currency={form.currency} onValue={(total) => onEdit({ total })} />
        </Field>
        <Field label="Of which tax">
          <AmountInput label="Of which tax" placeholder="Optional" value={form.tax} currency={form.currency} onValue={(tax) => onEdit({ tax })} />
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
