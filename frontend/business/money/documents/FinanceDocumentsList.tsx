import { useState } from "react";
import type { FinanceDocument } from "../../../core/contract/index.js";
import { errorText } from "../../../core/errorText.js";
import { formatMoney, paymentStatusLabel } from "../../../core/money/index.js";
import { useManagementStore, useNavigationStore } from "../../../core/stores/index.js";
import { formatDate } from "../../../shell/dates.js";
import { StateCard } from "../../../shell/StateCards.js";
import { useRead } from "../../../shell/useRead.js";
import { Icon } from "../../../styles/icons/Icon.js";
import { capitalizeCode, documentsQuery, documentTypeFilters, mimeTypeFromFilename } from "./financeDocuments.js";
import { onFirstUse } from "../../../shell/onFirstUse.js";

const FilePreview = onFirstUse(() => import("../../../documents/index.js").then((documents) => documents.loadFilePreview()).then((m) => m.FilePreview), null);

const amount = (minor: number | null, currency: string | null) => (minor !== null && currency ? formatMoney(minor, currency) : "—");

function openPayment(paymentId: string) {
  useNavigationStore.getState().focusPayment(paymentId);
  void useManagementStore.getState().setMoneyTab("payables");
}

function DocumentRow({ document, onPreview }: { document: FinanceDocument; onPreview: (fileId: string, filename: string) => void }) {
  const { fileId, paymentId } = document;
  return (
    <tr>
      <td>
        <span className={`status-chip status-${document.docType.toLowerCase()}`}>{document.docType === "UNCLASSIFIED" ? "Document" : capitalizeCode(document.docType)}</span>
      </td>
      <td>
        {document.supplierName ?? "—"}
        {document.referenceTitle && <small className="muted"> · {document.referenceTitle}</small>}
      </td>
      <td className="col-nowrap">{document.documentNumber ?? "—"}</td>
      <td className="col-nowrap">{formatDate(document.issueDate)}</td>
      <td className="col-nowrap">{formatDate(document.dueDate)}</td>
      <td className="col-nowrap">{amount(document.totalMinor, document.currency)}</td>
      <td className="col-nowrap muted">{amount(document.taxMinor, document.currency)}</td>
      <td>
        {document.duplicateOfId && <span className="chip is-overdue">Duplicate</span>}
        {document.bankDetailChanged && <span className="chip is-overdue">Bank details changed</span>}
        {document.settlesDocumentNumber && <span className="chip is-literal">Settles proforma {document.settlesDocumentNumber}</span>}
      </td>
      <td>
        {paymentId ? (
          <button type="button" className="link-button" onClick={() => openPayment(paymentId)}>
            {document.paymentStatus ? paymentStatusLabel({ status: document.paymentStatus, assignedDepartmentName: null }) : "open"}
          </button>
        ) : (
          "—"
        )}
      </td>
      <td>
        {fileId ? (
          <button type="button" className="link-button" onClick={() => onPreview(fileId, document.filename ?? "document")}>
            <Icon name="file" /> Open
          </button>
        ) : (
          "—"
        )}
      </td>
    </tr>
  );
}

/** The register of invoices, proformas and other documents the service has read. */
export function FinanceDocumentsList() {
  const [docType, setDocType] = useState("");
  const [search, setSearch] = useState("");
  const [unlinked, setUnlinked] = useState(false);
  const [preview, setPreview] = useState<{ fileId: string; filename: string } | null>(null);
  const read = useRead((api) => api.financeDocuments(documentsQuery(docType, search, unlinked)), [docType, search, unlinked]);

  if (read.failed) return <div className="banner banner-warn">{errorText(read.error, "Documents could not be loaded")}</div>;
  const documents = read.data ?? [];
  return (
    <div className="view-pane">
      <div className="chip-row">
        {documentTypeFilters.map(([key, label]) => (
          <button key={key} type="button" className={`chip${docType === key ? " is-active" : ""}`} onClick={() => setDocType(key)}>
            {label}
          </button>
        ))}
        <button type="button" className={`chip${unlinked ? " is-active" : ""}`} aria-pressed={unlinked} onClick={() => setUnlinked(!unlinked)}>
          Without a payment
        </button>
        <label className="records-search">
          <Icon name="search" />
          <input value={search} placeholder="Supplier or document number" aria-label="Search documents" onChange={(event) => setSearch(event.target.value)} />
        </label>
      </div>
      {documents.length === 0 && !read.loading ? (
        <StateCard
          icon="receipt"
          title="No financial documents yet"
          body="When an invoice or proforma arrives by email, Zarim reads it and records it here — supplier, number, dates, amounts and the account it names — beside the payable it proposes. Nothing becomes payable without a person confirming it."
        />
      ) : (
        <div className="table-wrap">
          <table className="record-table">
            <thead>
              <tr>
                {["Type", "Supplier", "Number", "Issued", "Due", "Total", "Tax", "Flags", "Payment", "Document"].map((heading) => (
                  <th key={heading}>{heading}</th>
                ))}
              </tr>
            </thead>
            <tbody>
              {documents.map((document) => (
                <DocumentRow key={document.id} document={document} onPreview={(fileId, filename) => setPreview({ fileId, filename })} />
              ))}
            </tbody>
          </table>
        </div>
      )}
      {preview && (
        <FilePreview fileId={preview.fileId} filename={preview.filename} mimeType={mimeTypeFromFilename(preview.filename)} onClose={() => setPreview(null)} />
      )}
    </div>
  );
}
