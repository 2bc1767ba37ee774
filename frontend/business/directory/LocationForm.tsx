import { useState, type FormEvent } from "react";
import { inputLimits, SaveDirectoryLocationRequest, type DirectoryCompany, type DirectoryLocation } from "../../core/contract/index.js";
import { FailureLine } from "../../shell/FailureLine.js";
import { checkedRefusal, type Refusal, refusalOf, useRefusalMarks } from "../../shell/fieldRefusal.js";
import { useWrite } from "../../shell/useWrite.js";
import { WriteButton } from "../../shell/WriteButton.js";
import { blankLocationDraft, locationDraftOf, locationKinds, locationRequest, type LocationDraft } from "./locationDraft.js";

type TextField = Exclude<keyof LocationDraft, "companyId">;

/** Makes a location or edits one; the caller keys it by the location so a new row starts afresh. */
export function LocationForm({
  location,
  companies,
  onSaved,
  onCancel,
}: {
  location: DirectoryLocation | null;
  companies: readonly DirectoryCompany[];
  onSaved: () => void;
  onCancel: () => void;
}) {
  const [draft, setDraft] = useState(() => (location ? locationDraftOf(location) : blankLocationDraft));
  // Why the draft was refused, by the form before anything was sent or by the server, with the
  // fields it names.
  const [refusal, setRefusal] = useState<Refusal | null>(null);
  const write = useWrite();
  const { textId, marks } = useRefusalMarks(refusal);

  const text = (field: TextField, placeholder: string, list?: string) => (
    <input {...marks(field)} aria-label={placeholder} placeholder={placeholder} list={list} value={draft[field]} {...inputLimits(SaveDirectoryLocationRequest.shape[field])} onChange={(event) => setDraft({ ...draft, [field]: event.target.value })} />
  );

  async function save(event: FormEvent) {
    event.preventDefault();
    if (write.running || !draft.name.trim()) return;
    const built = locationRequest(draft);
    if (!built.ok) {
      setRefusal({ text: built.error, fields: [] });
      return;
    }
    const fields = SaveDirectoryLocationRequest.shape;
    const { request } = built;
    const problem = checkedRefusal([
      ["Name", fields.name, request.name, "name"],
      ["Type", fields.kind, request.kind, "kind"],
      ["Address", fields.addressLine1, request.addressLine1, "addressLine1"],
      ["City", fields.city, request.city, "city"],
      ["Country", fields.country, request.country, "country"],
      ["Latitude", fields.latitude, request.latitude, "latitude"],
      ["Longitude", fields.longitude, request.longitude, "longitude"],
    ]);
    setRefusal(problem);
    if (problem) return;
    const saved = await write.run(
      true,
      (api) => (location ? api.updateDirectoryLocation(location.id, built.request) : api.createDirectoryLocation(built.request)),
      { fallback: "Could not save the location" },
    );
    if (saved.done) onSaved();
    else setRefusal(refusalOf(saved));
  }

  return (
    <form className="inline-form" aria-label={location ? location.name : "New location"} onSubmit={(event) => void save(event)}>
      <div className="inline-form-row">
        {text("name", "Name")}
        {text("kind", "Type (Hotel, Warehouse, …)", "location-kinds")}
        <datalist id="location-kinds">
          {locationKinds.map((kind) => (
            <option key={kind} value={kind} />
          ))}
        </datalist>
        <select aria-label="Belongs to" value={draft.companyId} onChange={(event) => setDraft({ ...draft, companyId: event.target.value })}>
          <option value="">Our own location</option>
          {companies.map((company) => (
            <option key={company.id} value={company.id}>
              {company.name}
            </option>
          ))}
        </select>
      </div>
      <div className="inline-form-row">
        {text("addressLine1", "Address")}
        {text("city", "City")}
        {text("country", "Country")}
      </div>
      <div className="inline-form-row">
        {text("latitude", "Latitude (optional)")}
        {text("longitude", "Longitude (optional)")}
      </div>
      <FailureLine text={refusal?.text ?? null} id={textId} />
      <div className="inline-form-actions">
        <WriteButton type="submit" className="btn btn-primary" busy={write.running !== null} disabled={!draft.name.trim()}>
          {location ? "Save changes" : "Create location"}
        </WriteButton>
        <button type="button" className="btn btn-secondary" onClick={onCancel}>
          Cancel
        </button>
      </div>
    </form>
  );
}
