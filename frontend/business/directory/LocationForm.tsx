import { useState, type FormEvent } from "react";
import { apiClient } from "../../core/api/index.js";
import type { DirectoryCompany, DirectoryLocation } from "../../core/contract/index.js";
import { errorText } from "../../core/errorText.js";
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
  const [saving, setSaving] = useState(false);
  const [error, setError] = useState<string | null>(null);

  const text = (field: TextField, placeholder: string, list?: string) => (
    <input aria-label={placeholder} placeholder={placeholder} list={list} value={draft[field]} onChange={(event) => setDraft({ ...draft, [field]: event.target.value })} />
  );

  async function save(event: FormEvent) {
    event.preventDefault();
    if (saving || !draft.name.trim()) return;
    const built = locationRequest(draft);
    if (!built.ok) {
      setError(built.error);
      return;
    }
    setSaving(true);
    setError(null);
    try {
      if (location) await apiClient.updateDirectoryLocation(location.id, built.request);
      else await apiClient.createDirectoryLocation(built.request);
      onSaved();
    } catch (failure) {
      setError(errorText(failure, "Could not save the location"));
    } finally {
      setSaving(false);
    }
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
        <button type="submit" className="btn btn-primary" disabled={saving || !draft.name.trim()}>
          {location ? "Save changes" : "Create location"}
        </button>
        <button type="button" className="btn btn-secondary" onClick={onCancel}>
          Cancel
        </button>
      </div>
    </form>
  );
}
