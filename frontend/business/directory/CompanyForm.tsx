import { useState, type FormEvent } from "react";
import type { CompanyRole } from "../../core/contract/index.js";
import { FailureLine } from "../../shell/FailureLine.js";
import { type Refusal, refusalOf, useRefusalMarks } from "../../shell/fieldRefusal.js";
import { useWrite } from "../../shell/useWrite.js";
import { WriteButton } from "../../shell/WriteButton.js";
import { companyRoles, roleWord } from "./companyRoles.js";
import { textOrNull } from "./formText.js";

export interface CompanyDraft {
  name: string;
  category: string;
  country: string;
  phone: string;
  website: string;
  /** In the order they were ticked. */
  roles: CompanyRole[];
}

const blankDraft: CompanyDraft = { name: "", category: "", country: "", phone: "", website: "", roles: [] };

/** The new company as the server takes it: texts trimmed, blanks as null. */
export function newCompanyRequest(draft: CompanyDraft) {
  return {
    name: draft.name.trim(),
    category: textOrNull(draft.category),
    phone: textOrNull(draft.phone),
    website: textOrNull(draft.website),
    country: textOrNull(draft.country),
    roles: draft.roles,
  };
}

type TextField = Exclude<keyof CompanyDraft, "roles">;

/** The inline form that makes a company; answers the new company's id. */
export function CompanyForm({ onCreated, onCancel }: { onCreated: (companyId: string) => void; onCancel: () => void }) {
  const [draft, setDraft] = useState(blankDraft);
  const write = useWrite();
  // Why the server did not take the company, with the fields it names.
  const [refusal, setRefusal] = useState<Refusal | null>(null);
  const { textId, marks } = useRefusalMarks(refusal);

  const text = (field: TextField, placeholder: string) => (
    <input {...marks(field)} aria-label={placeholder} placeholder={placeholder} value={draft[field]} onChange={(event) => setDraft({ ...draft, [field]: event.target.value })} />
  );
  const toggle = (role: CompanyRole, on: boolean) =>
    setDraft({ ...draft, roles: on ? [...draft.roles, role] : draft.roles.filter((kept) => kept !== role) });

  async function submit(event: FormEvent) {
    event.preventDefault();
    if (!draft.name.trim()) return;
    const created = await write.run(true, (api) => api.createDirectoryCompany(newCompanyRequest(draft)), { fallback: "Could not save the company" });
    if (created.done) onCreated(created.value.id);
    else setRefusal(refusalOf(created));
  }

  return (
    <form className="inline-form" aria-label="New company" onSubmit={(event) => void submit(event)}>
      <div className="inline-form-row">
        {text("name", "Name")}
        {text("category", "Category (e.g. Accommodation provider)")}
        {text("country", "Country")}
      </div>
      <div className="inline-form-row">
        {text("phone", "Phone")}
        {text("website", "Website")}
        <div className="role-toggles">
          {companyRoles.map((role) => (
            <label key={role} className="check-inline">
              <input type="checkbox" checked={draft.roles.includes(role)} onChange={(event) => toggle(role, event.target.checked)} /> {roleWord(role)}
            </label>
          ))}
        </div>
      </div>
      <FailureLine text={refusal?.text ?? null} id={textId} />
      <div className="inline-form-actions">
        <WriteButton type="submit" className="btn btn-primary" busy={write.running !== null} busyLabel="Creating…" disabled={!draft.name.trim()}>
          Create company
        </WriteButton>
        <button type="button" className="btn btn-secondary" onClick={onCancel}>
          Cancel
        </button>
      </div>
    </form>
  );
}
