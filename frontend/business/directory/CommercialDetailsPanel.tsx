import { useState, type FormEvent } from "react";
import { apiClient } from "../../core/api/index.js";
import type { CompanyPreference, CompanyWorkspace } from "../../core/contract/index.js";
import { errorText } from "../../core/errorText.js";
import { textOrNull } from "./formText.js";

export interface CommercialDraft {
  legalName: string;
  taxId: string;
  billingEmail: string;
  paymentTerms: string;
  currency: string;
  preference: CompanyPreference | "";
  notes: string;
}

export const commercialDraftOf = (company: CompanyWorkspace): CommercialDraft => ({
  legalName: company.legalName ?? "",
  taxId: company.taxId ?? "",
  billingEmail: company.billingEmail ?? "",
  paymentTerms: company.paymentTerms ?? "",
  currency: company.currency ?? "",
  preference: company.preference ?? "",
  notes: company.notes ?? "",
});

/** The commercial details as the server takes them: blanks as null, the currency in capitals. */
export function commercialRequest(draft: CommercialDraft) {
  return {
    legalName: textOrNull(draft.legalName),
    taxId: textOrNull(draft.taxId),
    billingEmail: textOrNull(draft.billingEmail),
    paymentTerms: textOrNull(draft.paymentTerms),
    currency: textOrNull(draft.currency)?.toUpperCase() ?? null,
    preference: draft.preference || null,
    notes: textOrNull(draft.notes),
  };
}

type TextField = Exclude<keyof CommercialDraft, "preference">;

/** The editable terms a company is dealt with on; keeps what was typed across reloads. */
export function CommercialDetailsPanel({ company, onSaved }: { company: CompanyWorkspace; onSaved: () => void }) {
  const [draft, setDraft] = useState(() => commercialDraftOf(company));
  const [saving, setSaving] = useState(false);
  const [error, setError] = useState<string | null>(null);

  const field = (name: TextField, label: string, extra: { placeholder?: string; maxLength?: number } = {}) => (
    <label className="field">
      <span>{label}</span>
      <input value={draft[name]} onChange={(event) => setDraft({ ...draft, [name]: event.target.value })} {...extra} />
    </label>
  );

  async function save(event: FormEvent) {
    event.preventDefault();
    if (saving) return;
    setSaving(true);
    setError(null);
    try {
      await apiClient.updateDirectoryCompany(company.id, commercialRequest(draft));
      onSaved();
    } catch (failure) {
      setError(errorText(failure, "Could not save"));
    } finally {
      setSaving(false);
    }
  }

  return (
    <form className="panel inline-form" aria-label="Commercial details" onSubmit={(event) => void save(event)}>
      <h2>Commercial details</h2>
      <div className="inline-form-row">
        {field("legalName", "Legal name")}
        {field("taxId", "VAT / tax id")}
        {field("billingEmail", "Billing email")}
      </div>
      <div className="inline-form-row">
        {field("paymentTerms", "Payment terms", { placeholder: "e.g. 30 days from invoice" })}
        {field("currency", "Preferred currency", { maxLength: 3 })}
        <label className="field">
          <span>Standing</span>
          <select value={draft.preference} onChange={(event) => setDraft({ ...draft, preference: event.target.value as CommercialDraft["preference"] })}>
            <option value="">No preference recorded</option>
            <option value="PREFERRED">Preferred — use them first</option>
            <option value="AVOID">Avoid — there is history</option>
          </select>
        </label>
      </div>
      <label className="field">
        <span>Internal notes</span>
        <textarea rows={3} value={draft.notes} onChange={(event) => setDraft({ ...draft, notes: event.target.value })} />
      </label>
      {error && (
        <div className="banner banner-warn" role="alert">
          {error}
        </div>
      )}
      <div className="inline-form-actions">
        <button type="submit" className="btn btn-primary" disabled={saving}>
          {saving ? "Saving…" : "Save"}
        </button>
      </div>
    </form>
  );
}
