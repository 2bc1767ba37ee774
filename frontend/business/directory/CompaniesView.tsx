import { useState } from "react";
import type { CompanyRole, DirectoryCompany } from "../../core/contract/index.js";
import { errorText } from "../../core/errorText.js";
import { liveTermLabel } from "../../core/terminology/index.js";
import { ErrorState, SkeletonList, StateCard } from "../../shell/StateCards.js";
import { useRead } from "../../shell/useRead.js";
import { CompanyForm } from "./CompanyForm.js";
import { CompanyWorkspaceView } from "./CompanyWorkspaceView.js";
import { useSettledFilter } from "./useSettledFilter.js";

const dash = (text: string | null | undefined) => text || "—";

function CompanyTable({ companies, onOpen }: { companies: readonly DirectoryCompany[]; onOpen: (companyId: string) => void }) {
  return (
    <table className="data-table">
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
      <tbody>
        {companies.map((company) => (
          <tr key={company.id} onClick={() => onOpen(company.id)}>
            <td>{company.name}</td>
            <td>{dash(company.category)}</td>
            <td>{dash(company.roles.join(", "))}</td>
            <td>{company.counts?.contacts ?? 0}</td>
            <td>{company.counts?.locations ?? 0}</td>
            <td>{company.counts?.references ?? 0}</td>
          </tr>
        ))}
      </tbody>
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
