import { useState } from "react";
import type { DirectoryCompany, DirectoryLocation } from "../../core/contract/index.js";
import { errorText } from "../../core/errorText.js";
import { ErrorState, SkeletonList, StateCard } from "../../shell/StateCards.js";
import { useRead } from "../../shell/useRead.js";
import { LocationForm } from "./LocationForm.js";
import { ownerLabel } from "./locationDraft.js";
import { useSettledFilter } from "./useSettledFilter.js";

const noCompanies: DirectoryCompany[] = [];

/** Every place the business deals with, its own and its companies'. */
export function LocationsView() {
  const [filter, setFilter] = useState("");
  // The form holds a new location (null) or the row clicked; absent while closed.
  const [editing, setEditing] = useState<DirectoryLocation | null | undefined>(undefined);
  const asked = useSettledFilter(filter);
  const list = useRead((api) => api.directoryLocations(asked.search ? { search: asked.search } : {}), [asked]);
  // Without the companies, every location reads as one of the organisation's own.
  const companies = useRead((api) => api.directoryCompanies(), [], { failure: { empty: noCompanies } });
  const owners = companies.data ?? noCompanies;

  if (list.failed)
    return (
      <div className="locations-view">
        <ErrorState message={errorText(list.error, "Could not load locations")} onRetry={list.reload} />
      </div>
    );

  let body;
  if (!list.data) body = <SkeletonList />;
  else if (list.data.length === 0)
    body = (
      <StateCard
        icon="building"
        title="No locations yet"
        body="A hotel, a warehouse, an office, a venue — every place the business touches, whether it belongs to you or to a company you work with."
      />
    );
  else
    body = (
      <table className="data-table">
        <thead>
          <tr>
            <th>Name</th>
            <th>Type</th>
            <th>Belongs to</th>
            <th>City</th>
            <th>Country</th>
          </tr>
        </thead>
        <tbody>
          {list.data.map((location) => (
            <tr key={location.id} className={editing?.id === location.id ? "is-selected" : undefined} onClick={() => setEditing(location)}>
              <td>{location.name}</td>
              <td>{location.kind}</td>
              <td>{ownerLabel(location, owners)}</td>
              <td>{location.city || "—"}</td>
              <td>{location.country || "—"}</td>
            </tr>
          ))}
        </tbody>
      </table>
    );

  return (
    <div className="locations-view">
      <div className="list-controls">
        <input className="filter-input" type="search" aria-label="Filter locations" placeholder="Filter locations…" value={filter} onChange={(event) => setFilter(event.target.value)} />
        <button type="button" className="btn btn-primary" onClick={() => setEditing(null)}>
          New location
        </button>
      </div>
      {editing !== undefined && (
        <LocationForm
          key={editing?.id ?? "new"}
          location={editing}
          companies={owners}
          onCancel={() => setEditing(undefined)}
          onSaved={() => setEditing(undefined)}
        />
      )}
      {body}
    </div>
  );
}
