import type { FinanceConfirmRequest } from "../../core/api/index.js";
import type { ExtractionProposal, FinanceExtraction, PaymentDirection } from "../../core/contract/index.js";
import { readAmount } from "../../core/money/index.js";

/** The finance drawer's fields as typed: amounts in major units, dates as ISO text or empty. */
export interface FinanceForm {
  direction: PaymentDirection;
  documentType: string;
  payee: string;
  total: string;
  tax: string;
  currency: string;
  documentNumber: string;
  issueDate: string;
  dueDate: string;
  note: string;
}

export const blankFinanceForm: FinanceForm = {
  direction: "OUT",
  documentType: "INVOICE",
  payee: "",
  total: "",
  tax: "",
  currency: "EUR",
  documentNumber: "",
  issueDate: "",
  dueDate: "",
  note: "",
};

const majorText = (minor: number | null) => (minor === null ? "" : (minor / 100).toFixed(2));

/** The form as the server proposed it; without a proposal the user starts from the blanks. */
export function formFromProposal(proposal: ExtractionProposal | null): FinanceForm {
  if (!proposal) return blankFinanceForm;
  return {
    ...blankFinanceForm,
    direction: proposal.direction,
    documentType: proposal.documentType,
    payee: proposal.counterpartyName ?? "",
    total: majorText(proposal.amountMinor),
    tax: majorText(proposal.taxMinor),
    currency: proposal.currency ?? "EUR",
    documentNumber: proposal.documentNumber ?? "",
    issueDate: proposal.issueDate ?? "",
    dueDate: proposal.dueDate ?? "",
  };
}

/** Below this the reading is flagged; no proposal, or no confidence given, counts as sure. */
export const LOW_CONFIDENCE = 0.7;

export const readUncertain = (extraction: FinanceExtraction) => (extraction.proposal?.confidence ?? 1) < LOW_CONFIDENCE;

const orNull = (text: string) => text.trim() || null;

/** The confirmation the form makes, or the sentence that says what is missing. */
export function confirmRequest(form: FinanceForm, extraction: FinanceExtraction): { request: FinanceConfirmRequest } | { error: string } {
  const { minor: amountMinor, problem } = readAmount(form.total);
  if (amountMinor === null) return { error: `Total: ${problem}` };
  const payee = form.payee.trim();
  if (!payee) return { error: form.direction === "OUT" ? "Who is being paid?" : "Who owes this?" };
  const taxReading = readAmount(form.tax);
  if (form.tax.trim() && taxReading.minor === null) return { error: `Of which tax: ${taxReading.problem}` };
  const tax = taxReading.minor;
  const taxMinor = tax !== null && tax < amountMinor ? tax : null;
  return {
    request: {
      fileId: extraction.file.id,
      documentType: form.documentType,
      direction: form.direction,
      title: payee,
      counterpartyName: payee,
      counterpartyContactId: form.direction === "OUT" ? extraction.senderContactId : null,
      documentNumber: orNull(form.documentNumber),
      issueDate: form.issueDate || null,
      dueDate: form.dueDate || null,
      amountMinor,
      taxMinor,
      subtotalMinor: taxMinor === null ? null : amountMinor - taxMinor,
      currency: form.currency.toUpperCase(),
      referenceId: extraction.referenceId,
      sourceEmailId: extraction.sourceEmailId,
      note: orNull(form.note),
    },
  };
}
