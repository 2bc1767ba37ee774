import { useState } from "react";
import { apiClient } from "../../core/api/index.js";
import type { PortalTargetKind } from "../../core/contract/index.js";
import { errorText } from "../../core/errorText.js";
import { liveTermLabel } from "../../core/terminology/index.js";
import { useRead } from "../../shell/useRead.js";
import { useWriteMark } from "../../shell/useWriteMark.js";
import { financeDocumentLabel, paymentLabel, referenceLabel, shareKindText } from "./portalText.js";
import type { PortalSectionProps } from "./sectionProps.js";

interface ShareObject {
  id: string;
  label: string;
}

// Each list is asked once, when the section is first shown; a failed one stays empty.
const readReferences = () => apiClient.references();
const readFiles = () => apiClient.files().then((page) => page.files);
const readFinanceDocuments = () => apiClient.financeDocuments({ limit: 100 });
const readPayments = () => apiClient.payments({ box: "all", limit: 200 });

const notOffered = new Set(["CANCELLED", "REJECTED"]);

/** The objects of each kind that can be shared, labelled as the choice shows them. */
function useShareObjects(): Record<PortalTargetKind, ShareObject[]> {
  const references = useRead(readReferences, []).data ?? [];
  const files = useRead(readFiles, []).data ?? [];
  const documents = useRead(readFinanceDocuments, []).data ?? [];
  const payments = useRead(readPayments, []).data ?? [];
  return {
    REFERENCE: references.map((reference) => ({ id: reference.id, label: referenceLabel(reference) })),
    FILE: files.map((file) => ({ id: file.id, label: file.filename })),
    FINANCIAL_DOCUMENT: documents.map((document) => ({ id: document.id, label: financeDocumentLabel(document) })),
    PAYMENT: payments.filter((payment) => !notOffered.has(payment.status)).map((payment) => ({ id: payment.id, label: paymentLabel(payment) })),
  };
}

/** What is shared with which client company, object by object, each share revocable. */
export function PortalSharesSection({ overview, onNotice, onChanged }: PortalSectionProps) {
  const objects = useShareObjects();
  const reference = liveTermLabel("reference");
  const [relationshipId, setRelationshipId] = useState("");
  const [targetKind, setTargetKind] = useState<PortalTargetKind>("REFERENCE");
  const [targetId, setTargetId] = useState("");
  const [showStatus, setShowStatus] = useState(true);
  const [showDates, setShowDates] = useState(true);
  const sharing = useWriteMark();
  const revoking = useWriteMark<string>();

  const kinds: readonly (readonly [PortalTargetKind, string, string])[] = [
    ["REFERENCE", reference, `Pick a ${reference.toLowerCase()}…`],
    ["FILE", "Document", "Pick a document…"],
    ["FINANCIAL_DOCUMENT", "Invoice", "Pick an invoice or proforma…"],
    ["PAYMENT", "Amount due", "Pick an amount…"],
  ];
  const firstEntry = kinds.find(([kind]) => kind === targetKind)?.[2];

  const share = () =>
    sharing.run(true, async () => {
      try {
        // The policy goes with every kind; only a reference's form shows it.
        await apiClient.sharePortalObject({ relationshipId, targetKind, targetId: targetId.trim(), fieldPolicy: { showStatus, showDates } });
      } catch (failure) {
        onNotice(errorText(failure, "Could not share that"));
        return;
      }
      onNotice("Shared. It appears on their portal immediately.");
      setTargetId("");
      onChanged();
    });
  // A refused revoke is left to the application's notice, and the row stays.
  const revoke = (shareId: string) =>
    revoking.run(shareId, async () => {
      await apiClient.revokePortalShare(shareId);
      onChanged();
    });

  const companyOf = (id: string) => overview.relationships.find((relationship) => relationship.id === id)?.company_name ?? "—";

  return (
    <section className="profile-section">
      <h3>Shared with clients</h3>
      <p className="muted">Nothing is visible outside without a row here — and every share is revocable in one click.</p>
      <div className="inline-form-row">
        <select aria-label="Share with" value={relationshipId} onChange={(event) => setRelationshipId(event.target.value)}>
          <option value="">Share with…</option>
          {overview.relationships.map((relationship) => (
            <option key={relationship.id} value={relationship.id}>
              {relationship.company_name}
            </option>
          ))}
        </select>
        <select
          aria-label="Kind"
          value={targetKind}
          onChange={(event) => {
            setTargetKind(event.target.value as PortalTargetKind);
            setTargetId("");
          }}
        >
          {kinds.map(([kind, label]) => (
            <option key={kind} value={kind}>
              {label}
            </option>
          ))}
        </select>
        <select aria-label="What to share" value={targetId} onChange={(event) => setTargetId(event.target.value)}>
          <option value="">{firstEntry}</option>
          {objects[targetKind].map((object) => (
            <option key={object.id} value={object.id}>
              {object.label}
            </option>
          ))}
        </select>
        <button
          type="button"
          className="btn btn-primary"
          disabled={relationshipId === "" || targetId === "" || sharing.running !== null}
          onClick={() => void share()}
        >
          Share
        </button>
      </div>
      {targetKind === "REFERENCE" && (
        <div className="role-toggles">
          <label className="check-inline">
            <input type="checkbox" checked={showStatus} onChange={(event) => setShowStatus(event.target.checked)} />
            Client sees the status
          </label>
          <label className="check-inline">
            <input type="checkbox" checked={showDates} onChange={(event) => setShowDates(event.target.checked)} />
            Client sees the dates
          </label>
        </div>
      )}

      {overview.shares.length === 0 ? (
        <p className="muted">Nothing shared yet.</p>
      ) : (
        <table className="data-table">
          <thead>
            <tr>
              <th>What</th>
              <th>Kind</th>
              <th>With</th>
              <th aria-label="Actions" />
            </tr>
          </thead>
          <tbody>
            {overview.shares.map((row) => (
              <tr key={row.id}>
                <td>{row.label ?? row.target_id}</td>
                <td>{shareKindText(row.target_kind)}</td>
                <td>{companyOf(row.relationship_id)}</td>
                <td>
                  <button type="button" className="btn btn-ghost" disabled={revoking.running !== null} onClick={() => void revoke(row.id)}>
                    Revoke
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
