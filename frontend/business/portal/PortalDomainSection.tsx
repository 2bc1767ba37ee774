import { useState } from "react";
import type { ApiClient } from "../../core/api/index.js";
import { clientPortalDomain } from "../../core/backend/index.js";
import { AddPortalDomainRequest, checkFields, inputLimits, type PortalDomainCheck } from "../../core/contract/index.js";
import { useWrite } from "../../shell/useWrite.js";
import { WriteButton } from "../../shell/WriteButton.js";
import { portalHost } from "./portalText.js";
import type { PortalSectionProps } from "./sectionProps.js";
import { useFailureNotice } from "./useFailureNotice.js";

/** The notice after a domain's verification. */
export const verificationNotice = (check: PortalDomainCheck): string =>
  check.status === "ACTIVE"
    ? "Domain verified — it now serves the portal."
    : `Not yet: the CNAME resolves to ${check.checkedTarget ?? "nothing"}. Point it at your portal's ${clientPortalDomain} address and try again.`;

/** Host names of the organisation's own that serve the portal once their CNAME record points at it. */
export function PortalDomainSection({ overview, onNotice }: PortalSectionProps) {
  const [hostname, setHostname] = useState("");
  const adding = useWrite();
  const row = useWrite<`${"verify" | "remove"}:${string}`>();
  useFailureNotice(adding.error, onNotice);
  const domains = overview.domains ?? [];
  const typed = hostname.trim();

  const add = async () => {
    const send = (api: ApiClient) => {
      checkFields([["Host name", AddPortalDomainRequest.shape.hostname, typed]]);
      return api.addPortalDomain(typed);
    };
    const added = await adding.run(true, send, { fallback: "Could not add that domain" });
    if (added.done) setHostname("");
  };
  // Failures of a verification or a removal go to the application's notices.
  const verify = async (domainId: string) => {
    const check = await row.run(`verify:${domainId}`, (api) => api.verifyPortalDomain(domainId), { notice: true });
    if (check.done) onNotice(verificationNotice(check.value));
  };
  const remove = (domainId: string) => row.run(`remove:${domainId}`, (api) => api.removePortalDomain(domainId), { notice: true });

  return (
    <section className="profile-section">
      <h3>Custom domain</h3>
      <p className="muted">
        Optional: clients can open the portal on your own address. Add a CNAME record for it pointing at your <code>{portalHost("yourname")}</code>{" "}
        address, then verify. The certificate is issued automatically the first time the address is opened.
      </p>
      <div className="inline-form-row">
        <input aria-label="Host name" placeholder="portal.yourcompany.com" value={hostname} {...inputLimits(AddPortalDomainRequest.shape.hostname)} onChange={(event) => setHostname(event.target.value)} />
        <WriteButton className="btn btn-secondary" busy={adding.running !== null} busyLabel="Adding…" disabled={typed === ""} onClick={() => void add()}>
          Add domain
        </WriteButton>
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
                  <WriteButton
                    className="btn btn-ghost"
                    busy={row.running === `verify:${domain.id}`}
                    busyLabel="Verifying…"
                    disabled={row.running !== null}
                    onClick={() => void verify(domain.id)}
                  >
                    Verify
                  </WriteButton>
                  <WriteButton
                    className="btn btn-ghost"
                    busy={row.running === `remove:${domain.id}`}
                    busyLabel="Removing…"
                    disabled={row.running !== null}
                    onClick={() => void remove(domain.id)}
                  >
                    Remove
                  </WriteButton>
                </td>
              </tr>
            ))}
          </tbody>
        </table>
      )}
    </section>
  );
}
