import { useState, type FormEvent } from "react";
import type { CompanyPreference, CompanyWorkspace } from "../../core/contract/index.js";
import { FailureLine } from "../../shell/FailureLine.js";
import { type Refusal, refusalOf, useRefusalMarks } from "../../shell/fieldRefusal.js";
import { useWrite } from "../../shell/useWrite.js";
import { WriteButton } from "../../shell/WriteButton.js";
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
export function CommercialDetailsPanel({ company }: { company: CompanyWorkspace }) {
  const [draft, setDraft] = useState(() => commercialDraftOf(company));
  const write = useWrite();
  // Why the last save did not land, said in the panel at the fields it names.
  const [refusal, setRefusal] = useState<Refusal | null>(null);
  const { textId, marks } = useRefusalMarks(refusal);

  const field = (name: TextField, label: string, extra: { placeholder?: string; maxLength?: number } = {}) => (
    <label className="field">
      <span>{label}</span>
      <input {...marks(name)} value={draft[name]} onChange={(event) => setDraft({ ...draft, [name]: event.target.value })} {...extra} />
    </label>
  );

  const save = (event: FormEvent) => {
    event.preventDefault();
    void write.run(true, (api) => api.updateDirectoryCompany(company.id, commercialRequest(draft)), { fallback: "Could not save" }).then((outcome) => setRefusal(refusalOf(outcome)));
  };

  return (
    <form className="panel inline-form" aria-label="Commercial details" onSubmit={save}>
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
          <select {...marks("preference")} value={draft.preference} onChange={(event) => setDraft({ ...draft, preference: event.target.value as CommercialDraft["preference"] })}>
            <option value="">No preference recorded</option>
            <option value="PREFERRED">Preferred — use them first</option>
            <option value="AVOID">Avoid — there is history</option>
          </select>
        </label>
      </div>
      <label className="field">
        <span>Internal notes</span>
        <textarea {...marks("notes")} rows={3} value={draft.notes} onChange={(event) => setDraft({ ...draft, notes: event.target.value })} />
      </label>
      <FailureLine text={refusal?.text ?? null} id={textId} />
      <div className="inline-form-actions">
        <WriteButton type="submit" className="btn btn-primary" busy={write.running !== null}>
          Save
        </WriteButton>
      </div>
    </form>
  );
}
