import { useState } from "react";
import { apiClient } from "../../core/api/index.js";
import { clientPortalDomain } from "../../core/backend/index.js";
import type { PortalDomainCheck } from "../../core/contract/index.js";
import { errorText } from "../../core/errorText.js";
import { useWriteMark } from "../../shell/useWriteMark.js";
import { portalHost } from "./portalText.js";
import type { PortalSectionProps } from "./sectionProps.js";

/** The notice after a domain's verification. */
export const verificationNotice = (check: PortalDomainCheck): string =>
  check.status === "ACTIVE"
    ? "Domain verified — it now serves the portal."
    : `Not yet: the CNAME resolves to ${check.checkedTarget ?? "nothing"}. Point it at your portal's ${clientPortalDomain} address and try again.`;

/** Host names of the organisation's own that serve the portal once their CNAME record points at it. */
export function PortalDomainSection({ overview, onNotice, onChanged }: PortalSectionProps) {
  const [hostname, setHostname] = useState("");
  const adding = useWriteMark();
  const row = useWriteMark<string>();
  const domains = overview.domains ?? [];
  const typed = hostname.trim();

  const add = () =>
    adding.run(true, async () => {
      try {
        await apiClient.addPortalDomain(typed);
      } catch (failure) {
        onNotice(errorText(failure, "Could not add that domain"));
        return;
      }
      setHostname("");
      onChanged();
    });
  // Failures of a verification or a removal are left to the application's notice.
  const verify = (domainId: string) =>
    row.run(domainId, async () => {
      onNotice(verificationNotice(await apiClient.verifyPortalDomain(domainId)));
      onChanged();
    });
  const remove = (domainId: string) =>
    row.run(domainId, async () => {
      await apiClient.removePortalDomain(domainId);
      onChanged();
    });

  return (
    <section className="profile-section">
      <h3>Custom domain</h3>
      <p className="muted">
        Optional: clients can open the portal on your own address. Add a CNAME record for it pointing at your <code>{portalHost("yourname")}</code>{" "}
        address, then verify. The certificate is issued automatically the first time the address is opened.
      </p>
      <div className="inline-form-row">
        <input aria-label="Host name" placeholder="portal.yourcompany.com" value={hostname} onChange={(event) => setHostname(event.target.value)} />
        <button type="button" className="btn btn-secondary" disabled={typed === "" || adding.running !== null} onClick={() => void add()}>
          Add domain
        </button>
      </div>
      {domains.length > 0 && (
        <table className="data-table">
          <thead>
            <tr>
              <th>Hostname</th>
              <th>Status</th>
              <th aria-label="Actions" />
            </tr>
          </thead>
          <tbody>
            {domains.map((domain) => (
              <tr key={domain.id}>
                <td>{domain.hostname}</td>
                <td>{domain.status === "ACTIVE" ? "Active" : "Waiting for DNS"}</td>
                <td>
                  <button type="button" className="btn btn-ghost" disabled={row.running !== null} onClick={() => void verify(domain.id)}>
                    Verify
                  </button>
                  <button type="button" className="btn btn-ghost" disabled={row.running !== null} onClick={() => void remove(domain.id)}>
                    Remove
                  </button>
                </td>
              </tr>
            ))}
          </tbody>
        </table>
      )}
    </section>
  );
}
