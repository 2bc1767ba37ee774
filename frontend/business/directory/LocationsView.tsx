import { useRef, useState } from "react";
import type { DirectoryCompany, DirectoryLocation } from "../../core/contract/index.js";
import { errorText } from "../../core/errorText.js";
import { ErrorState, SkeletonList, StateCard } from "../../shell/StateCards.js";
import { useRead } from "../../shell/useRead.js";
import { WindowedRows, type RowPlace } from "../../shell/windowedList/index.js";
import { useCursorFocus, useRowCursor, type CursorRow } from "../lists/useRowCursor.js";
import { LocationForm } from "./LocationForm.js";
import { ownerLabel } from "./locationDraft.js";
import { useSettledFilter } from "./useSettledFilter.js";

const noCompanies: DirectoryCompany[] = [];
/** Height of a location's row, taken until it is drawn. */
const LOCATION_ROW = 41;
const locationKey = (location: DirectoryLocation) => location.id;

interface LocationRowProps {
  location: DirectoryLocation;
  owners: readonly DirectoryCompany[];
  selected: boolean;
  place: RowPlace;
  cursor: CursorRow;
  onOpen(location: DirectoryLocation): void;
}

function LocationRow({ location, owners, selected, place, cursor, onOpen }: LocationRowProps) {
  const row = useRef<HTMLTableRowElement>(null);
  const { focus, ...keys } = cursor;
  useCursorFocus(row, focus);
  return (
    <tr ref={row} className={selected ? "is-selected" : undefined} aria-selected={selected} onClick={() => onOpen(location)} {...keys} {...place}>
      <td>{location.name}</td>
      <td>{location.kind}</td>
      <td>{ownerLabel(location, owners)}</td>
      <td>{location.city || "—"}</td>
      <td>{location.country || "—"}</td>
    </tr>
  );
}

interface LocationTableProps {
  locations: readonly DirectoryLocation[];
  owners: readonly DirectoryCompany[];
  selectedId: string | null;
  onOpen(location: DirectoryLocation): void;
}

/** The locations, of which only the rows within reach of the view are drawn; the keyboard moves between them. */
function LocationTable({ locations, owners, selectedId, onOpen }: LocationTableProps) {
  const cursor = useRowCursor(locations.length, (index) => {
    const location = locations[index];
    if (location) onOpen(location);
  });
  return (
    <table className="data-table" aria-rowcount={locations.length + 1}>
      <thead>
        <tr>
          <th>Name</th>
          <th>Type</th>
          <th>Belongs to</th>
          <th>City</th>
          <th>Country</th>
        </tr>
      </thead>
      <WindowedRows as="tbody" columns={5} rows={locations} keyOf={locationKey} estimate={LOCATION_ROW} selected={cursor.moving}>
        {(location, index, place) => (
          <LocationRow key={location.id} location={location} owners={owners} selected={selectedId === location.id} place={place} cursor={cursor.rowAt(index)} onOpen={onOpen} />
        )}
      </WindowedRows>
    </table>
  );
}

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
  else body = <LocationTable locations={list.data} owners={owners} selectedId={editing?.id ?? null} onOpen={setEditing} />;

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
