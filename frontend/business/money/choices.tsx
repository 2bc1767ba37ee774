import type { ApiClient } from "../../core/api/index.js";

/** Something to pick by name: a contact as supplier, a reference as the job. */
export interface Choice {
  id: string;
  name: string;
}

/** The workspace's contacts by display name. */
export const readContactChoices = (api: ApiClient) =>
  api.contacts().then((contacts) => contacts.map((contact): Choice => ({ id: contact.id, name: contact.displayName })));

/** The workspace's references by code and title. */
export const readReferenceChoices = (api: ApiClient) =>
  api
    .references()
    .then((references) => references.map((reference): Choice => ({ id: reference.id, name: reference.code ? `${reference.code} · ${reference.title}` : reference.title })));

/** A choice of "—" (none) and the given entries. */
export function ChoiceSelect({ value, choices, disabled = false, onChoose }: { value: string | null; choices: readonly Choice[]; disabled?: boolean; onChoose: (id: string | null) => void }) {
  return (
    <select disabled={disabled} value={value ?? ""} onChange={(event) => onChoose(event.target.value || null)}>
      <option value="">—</option>
      {choices.map((choice) => (
        <option key={choice.id} value={choice.id}>
          {choice.name}
        </option>
      ))}
    </select>
  );
}
