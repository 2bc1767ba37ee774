import { useRef, useState } from "react";
import type { CompanyRole, DirectoryCompany } from "../../core/contract/index.js";
import { errorText } from "../../core/errorText.js";
import { liveTermLabel } from "../../core/terminology/index.js";
import { ErrorState, SkeletonList, StateCard } from "../../shell/StateCards.js";
import { useRead } from "../../shell/useRead.js";
import { WindowedRows, type RowPlace } from "../../shell/windowedList/index.js";
import { useCursorFocus, useRowCursor, type CursorRow } from "../lists/useRowCursor.js";
import { CompanyForm } from "./CompanyForm.js";
import { CompanyWorkspaceView } from "./CompanyWorkspaceView.js";
import { useSettledFilter } from "./useSettledFilter.js";

const dash = (text: string | null | undefined) => text || "—";
/** Height of a company's row, taken until it is drawn. */
const COMPANY_ROW = 41;
const companyKey = (company: DirectoryCompany) => company.id;

function CompanyRow({ company, place, cursor, onOpen }: { company: DirectoryCompany; place: RowPlace; cursor: CursorRow; onOpen: (companyId: string) => void }) {
  const row = useRef<HTMLTableRowElement>(null);
  const { focus, ...keys } = cursor;
  useCursorFocus(row, focus);
  return (
    <tr ref={row} onClick={() => onOpen(company.id)} {...keys} {...place}>
      <td>{company.name}</td>
      <td>{dash(company.category)}</td>
      <td>{dash(company.roles.join(", "))}</td>
      <td>{company.counts?.contacts ?? 0}</td>
      <td>{company.counts?.locations ?? 0}</td>
      <td>{company.counts?.references ?? 0}</td>
    </tr>
  );
}

/** The companies, of which only the rows within reach of the view are drawn; the keyboard moves between them. */
function CompanyTable({ companies, onOpen }: { companies: readonly DirectoryCompany[]; onOpen: (companyId: string) => void }) {
  const cursor = useRowCursor(companies.length, (index) => {
    const company = companies[index];
    if (company) onOpen(company.id);
  });
  return (
    <table className="data-table" aria-rowcount={companies.length + 1}>
      <thead>
        <tr>
          <th>Name</th>
          <th>Category</th>
          <th>Roles</th>
          <th>Contacts</th>
          <th>Locations</th>
          <th>References</th>
        </tr>
      </thead>
      <WindowedRows as="tbody" columns={6} rows={companies} keyOf={companyKey} estimate={COMPANY_ROW} selected={cursor.moving}>
        {(company, index, place) => <CompanyRow key={company.id} company={company} place={place} cursor={cursor.rowAt(index)} onOpen={onOpen} />}
      </WindowedRows>
    </table>
  );
}

/** The directory's companies, or on the suppliers tab only those with that role. */
export function CompaniesView({ role }: { role?: CompanyRole }) {
  const suppliers = liveTermLabel("supplier", { plural: true });
  const customers = liveTermLabel("customer", { plural: true });
  const [filter, setFilter] = useState("");
  const [creating, setCreating] = useState(false);
  const [openId, setOpenId] = useState<string | null>(null);
  const asked = useSettledFilter(filter, role);
  const list = useRead(
    (api) => api.directoryCompanies({ ...(asked.search ? { search: asked.search } : {}), ...(role ? { role } : {}) }),
    [asked],
  );

  if (openId) return <CompanyWorkspaceView companyId={openId} onBack={() => setOpenId(null)} />;
  if (list.failed)
    return (
      <div className="companies-view">
        <ErrorState message={errorText(list.error, "Could not load companies")} onRetry={list.reload} />
      </div>
    );

  const noun = role === "SUPPLIER" ? suppliers.toLowerCase() : "companies";
  let body;
  if (!list.data) body = <SkeletonList />;
  else if (list.data.length === 0)
    body = (
      <StateCard
        icon="building"
        title={role === "SUPPLIER" ? `No ${suppliers.toLowerCase()} yet` : "No companies yet"}
        body={`${customers}, ${suppliers.toLowerCase()} and partners all live here — one row per firm, roles say which.`}
      />
    );
  else body = <CompanyTable companies={list.data} onOpen={setOpenId} />;

  return (
    <div className="companies-view">
      <div className="list-controls">
        <input className="filter-input" type="search" aria-label={`Filter ${noun}`} placeholder={`Filter ${noun}…`} value={filter} onChange={(event) => setFilter(event.target.value)} />
        <button type="button" className="btn btn-primary" onClick={() => setCreating(true)}>
          New company
        </button>
      </div>
      {creating && (
        <CompanyForm
          onCancel={() => setCreating(false)}
          onCreated={(companyId) => {
            setCreating(false);
            setOpenId(companyId);
          }}
        />
      )}
      {body}
    </div>
  );
}
