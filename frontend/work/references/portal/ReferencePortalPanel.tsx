import { useState } from "react";
import type { ApiClient } from "../../../core/api/index.js";
import { liveTermLabel } from "../../../core/terminology/index.js";
import { useRead } from "../../../shell/useRead.js";
import { useWrite } from "../../../shell/useWrite.js";
import { Icon } from "../../../styles/icons/Icon.js";
import { portalCase } from "./portalCase.js";

export interface ReferencePortalPanelProps {
  referenceId: string;
  primaryCompanyId: string | null;
}

/** Whether the reference shows on the client portal, with the one next step; hidden without a portal. */
export function ReferencePortalPanel(props: ReferencePortalPanelProps) {
  return <PortalPanel key={props.referenceId} {...props} />;
}

function PortalPanel({ referenceId, primaryCompanyId }: ReferencePortalPanelProps) {
  // Read again after each action; a failed read hides the panel.
  const { data: overview, failed: hidden } = useRead((api) => api.portalOverview(), []);
  const write = useWrite();
  const busy = write.running !== null;
  const failure = write.error;
  const [showStatus, setShowStatus] = useState(true);
  const [showDates, setShowDates] = useState(true);
  const customer = liveTermLabel("customer").toLowerCase();

  if (hidden || !overview?.portal) return null;
  const state = portalCase(overview, referenceId, primaryCompanyId);

  /** One action; a refusal shows in the banner. */
  const run = (request: (api: ApiClient) => Promise<unknown>) => write.run(true, request, { fallback: "That did not work" });

  const step = () => {
    switch (state.kind) {
      case "shared": {
        const { share, relationship } = state;
        return (
          <>
            <p className="muted small">
              {`${relationship?.company_name ?? "The client"} sees this job on their portal${share.note ? ` — ${share.note}` : ""}.`}
            </p>
            <button
              type="button"
              className="link-button danger"
              disabled={busy}
              onClick={() => void run((api) => api.revokePortalShare(share.id))}
            >
              Take it off the portal
            </button>
          </>
        );
      }
      case "shareable": {
        const { relationship } = state;
        return (
          <>
            <p className="muted small">{`Make this job visible to ${relationship.company_name} on their portal.`}</p>
            <div className="chip-row tight">
              <label className="check-inline">
                <input type="checkbox" checked={showStatus} onChange={(event) => setShowStatus(event.target.checked)} />
                They see the status
              </label>
              <label className="check-inline">
                <input type="checkbox" checked={showDates} onChange={(event) => setShowDates(event.target.checked)} />
                They see the dates
              </label>
            </div>
            <button
              type="button"
              className="btn-primary"
              disabled={busy}
              onClick={() => {
                const share = { relationshipId: relationship.id, targetKind: "REFERENCE", targetId: referenceId } as const;
                void run((api) => api.sharePortalObject({ ...share, fieldPolicy: { showStatus, showDates } }));
              }}
            >
              <Icon name="eye" size={14} /> Make it active on the portal
            </button>
          </>
        );
      }
      case "addCompany": {
        const { companyId } = state;
        return (
          <>
            <p className="muted small">
              {`The ${customer} on this job is not on the portal yet. Adding them creates the relationship; logins are handed out from Business → Client portal.`}
            </p>
            <button
              type="button"
              className="btn-secondary"
              disabled={busy}
              onClick={() => void run((api) => api.addPortalRelationship({ companyId, relationshipType: "CUSTOMER" }))}
            >
              Add them to the portal
            </button>
          </>
        );
      }
      case "noCompany":
        return <p className="muted small">{`Link a ${customer} company to this job first — the portal shares to a company's people.`}</p>;
    }
  };

  const shared = state.kind === "shared";
  return (
    <section className="context-card ref-panel">
      <div className="context-card-head">
        <span className={shared ? "card-icon tone-green" : "card-icon"}>
          <Icon name="eye" size={14} />
        </span>
        <span>Client portal</span>
        {shared && <span className="status-chip tone-ok">Visible to the client</span>}
      </div>
      {failure && <div className="banner banner-warn">{failure}</div>}
      {step()}
    </section>
  );
}
