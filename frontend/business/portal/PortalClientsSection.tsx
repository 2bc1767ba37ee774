import { Fragment, useState } from "react";
import type { RelationshipType } from "../../core/contract/index.js";
import { liveTermLabel } from "../../core/terminology/index.js";
import { formatDate } from "../../shell/dates.js";
import { useRead } from "../../shell/useRead.js";
import { useWrite } from "../../shell/useWrite.js";
import { WriteButton } from "../../shell/WriteButton.js";
import { PortalLoginForm, type LoginDraft } from "./PortalLoginForm.js";
import type { PortalSectionProps } from "./sectionProps.js";

const relationshipTypes: readonly (readonly [RelationshipType, string])[] = [
  ["CUSTOMER", "As customer"],
  ["SUPPLIER", "As supplier"],
  ["PARTNER", "As partner"],
  ["DISTRIBUTOR", "As distributor"],
  ["AGENT", "As agent"],
];

const emptyDraft: LoginDraft = { email: "", displayName: "", password: "" };

/** Client companies given portal access, and the logins their people sign in with. */
export function PortalClientsSection({ overview, onNotice }: PortalSectionProps) {
  const companies = useRead((api) => api.directoryCompanies(), []).data ?? [];
  const [companyId, setCompanyId] = useState("");
  const [relationshipType, setRelationshipType] = useState<RelationshipType>("CUSTOMER");
  const [loginFor, setLoginFor] = useState<string | null>(null);
  const [draft, setDraft] = useState(emptyDraft);
  const access = useWrite();
  const status = useWrite<string>();
  const title = `${liveTermLabel("customer", { plural: true })} on the portal`;

  const related = new Set(overview.relationships.map((relationship) => relationship.company_id));
  const offered = companies.filter((company) => !related.has(company.id));

  // A refused access or status change goes to the application's notices, and the choice stays.
  const giveAccess = async () => {
    const given = await access.run(true, (api) => api.addPortalRelationship({ companyId, relationshipType }), { notice: true });
    if (given.done) setCompanyId("");
  };
  const setStatus = (accountId: string, next: "ACTIVE" | "REVOKED") =>
    status.run(accountId, (api) => api.setPortalAccountStatus(accountId, next), { notice: true });

  return (
    <section className="profile-section">
      <h3>{title}</h3>
      <div className="inline-form-row">
        <select aria-label="Company" value={companyId} onChange={(event) => setCompanyId(event.target.value)}>
          <option value="">Add a company…</option>
          {offered.map((company) => (
            <option key={company.id} value={company.id}>
              {company.name}
            </option>
          ))}
        </select>
        <select aria-label="Relationship" value={relationshipType} onChange={(event) => setRelationshipType(event.target.value as RelationshipType)}>
          {relationshipTypes.map(([value, label]) => (
            <option key={value} value={value}>
              {label}
            </option>
          ))}
        </select>
        <WriteButton className="btn btn-secondary" busy={access.running !== null} busyLabel="Giving access…" disabled={companyId === ""} onClick={() => void giveAccess()}>
          Give portal access
        </WriteButton>
      </div>

      {overview.relationships.length === 0 ? (
        <p className="muted">No companies on the portal yet.</p>
      ) : (
        <table className="data-table">
          <thead>
            <tr>
              <th>Company</th>
              <th>Users</th>
              <th>Shared</th>
              <th aria-label="Actions" />
            </tr>
          </thead>
          <tbody>
            {overview.relationships.map((relationship) => (
              <Fragment key={relationship.id}>
              <tr>
                <td>{relationship.company_name}</td>
                <td>{relationship.accounts}</td>
                <td>{relationship.shares}</td>
                <td>
                  <button
                    type="button"
                    className="btn btn-ghost"
                    aria-label={`Add login for ${relationship.company_name}`}
                    onClick={() => setLoginFor(relationship.id)}
                  >
                    Add login
                  </button>
                </td>
              </tr>
              {loginFor === relationship.id && (
                // The form opens under the company it is for.
                <tr className="inline-form-host">
                  <td colSpan={4}>
                    <PortalLoginForm
                      relationshipId={relationship.id}
                      companyName={relationship.company_name}
                      draft={draft}
                      onDraft={setDraft}
                      onNotice={onNotice}
                      onCreated={() => {
                        setLoginFor(null);
                        setDraft(emptyDraft);
                      }}
                      onCancel={() => setLoginFor(null)}
                    />
                  </td>
                </tr>
              )}
              </Fragment>
            ))}
          </tbody>
        </table>
      )}

      {overview.accounts.length > 0 && (
        <table className="data-table">
          <thead>
            <tr>
              <th>Login</th>
              <th>Name</th>
              <th>Status</th>
              <th>Last seen</th>
              <th aria-label="Actions" />
            </tr>
          </thead>
          <tbody>
            {overview.accounts.map((account) => {
              const active = account.status === "ACTIVE";
              return (
                <tr key={account.id}>
                  <td>{account.email}</td>
                  <td>{account.displayName}</td>
                  <td>{active ? "Active" : "Revoked"}</td>
                  <td>{account.lastLoginAt ? formatDate(account.lastLoginAt) : "Never"}</td>
                  <td>
                    <WriteButton
                      className="btn btn-ghost"
                      busy={status.running === account.id}
                      busyLabel={active ? "Revoking…" : "Restoring…"}
                      disabled={status.running !== null}
                      onClick={() => void setStatus(account.id, active ? "REVOKED" : "ACTIVE")}
                    >
                      {active ? "Revoke" : "Restore"}
                    </WriteButton>
                  </td>
                </tr>
              );
            })}
          </tbody>
        </table>
      )}
    </section>
  );
}
