import { useState, type FormEvent } from "react";
import { formProblem, inputLimits, SaveDirectoryLocationRequest, type DirectoryCompany, type DirectoryLocation } from "../../core/contract/index.js";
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
  // A draft the form refuses before anything is sent.
  const [refusal, setRefusal] = useState<string | null>(null);
  const write = useWrite();
  const error = refusal ?? write.error;

  const text = (field: TextField, placeholder: string, list?: string) => (
    <input aria-label={placeholder} placeholder={placeholder} list={list} value={draft[field]} {...inputLimits(SaveDirectoryLocationRequest.shape[field])} onChange={(event) => setDraft({ ...draft, [field]: event.target.value })} />
  );

  async function save(event: FormEvent) {
    event.preventDefault();
    if (write.running || !draft.name.trim()) return;
    const built = locationRequest(draft);
    if (!built.ok) {
      setRefusal(built.error);
      return;
    }
    const fields = SaveDirectoryLocationRequest.shape;
    const { request } = built;
    const problem = formProblem([
      ["Name", fields.name, request.name],
      ["Type", fields.kind, request.kind],
      ["Address", fields.addressLine1, request.addressLine1],
      ["City", fields.city, request.city],
      ["Country", fields.country, request.country],
      ["Latitude", fields.latitude, request.latitude],
      ["Longitude", fields.longitude, request.longitude],
    ]);
    setRefusal(problem);
    if (problem) return;
    const saved = await write.run(
      true,
      (api) => (location ? api.updateDirectoryLocation(location.id, built.request) : api.createDirectoryLocation(built.request)),
      { fallback: "Could not save the location" },
    );
    if (saved.done) onSaved();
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
      {error && <p className="form-error">{error}</p>}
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
