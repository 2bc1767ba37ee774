import { useState } from "react";
import type { PortalTargetKind } from "../../core/contract/index.js";
import { liveTermLabel } from "../../core/terminology/index.js";
import { useRead } from "../../shell/useRead.js";
import { useWrite } from "../../shell/useWrite.js";
import { WriteButton } from "../../shell/WriteButton.js";
import { financeDocumentLabel, paymentLabel, referenceLabel, shareKindText } from "./portalText.js";
import type { PortalSectionProps } from "./sectionProps.js";
import { useFailureNotice } from "./useFailureNotice.js";

interface ShareObject {
  id: string;
  label: string;
}

const notOffered = new Set(["CANCELLED", "REJECTED"]);

/** The objects of each kind that can be shared, labelled as the choice shows them. */
// Each list is asked when the section is first shown, and again only when it changes; a failed one stays empty.
function useShareObjects(): Record<PortalTargetKind, ShareObject[]> {
  const references = useRead((api) => api.references(), []).data ?? [];
  const files = useRead((api) => api.files().then((page) => page.files), []).data ?? [];
  const documents = useRead((api) => api.financeDocuments({ limit: 100 }), []).data ?? [];
  const payments = useRead((api) => api.payments({ box: "all", limit: 200 }), []).data ?? [];
  return {
    REFERENCE: references.map((reference) => ({ id: reference.id, label: referenceLabel(reference) })),
    FILE: files.map((file) => ({ id: file.id, label: file.filename })),
    FINANCIAL_DOCUMENT: documents.map((document) => ({ id: document.id, label: financeDocumentLabel(document) })),
    PAYMENT: payments.filter((payment) => !notOffered.has(payment.status)).map((payment) => ({ id: payment.id, label: paymentLabel(payment) })),
  };
}

/** What is shared with which client company, object by object, each share revocable. */
export function PortalSharesSection({ overview, onNotice }: PortalSectionProps) {
  const objects = useShareObjects();
  const reference = liveTermLabel("reference");
  const [relationshipId, setRelationshipId] = useState("");
  const [targetKind, setTargetKind] = useState<PortalTargetKind>("REFERENCE");
  const [targetId, setTargetId] = useState("");
  const [showStatus, setShowStatus] = useState(true);
  const [showDates, setShowDates] = useState(true);
  const sharing = useWrite();
  const revoking = useWrite<string>();
  useFailureNotice(sharing.error, onNotice);

  const kinds: readonly (readonly [PortalTargetKind, string, string])[] = [
    ["REFERENCE", reference, `Pick a ${reference.toLowerCase()}…`],
    ["FILE", "Document", "Pick a document…"],
    ["FINANCIAL_DOCUMENT", "Invoice", "Pick an invoice or proforma…"],
    ["PAYMENT", "Amount due", "Pick an amount…"],
  ];
  const firstEntry = kinds.find(([kind]) => kind === targetKind)?.[2];

  const share = async () => {
    const shared = await sharing.run(
      true,
      // The policy goes with every kind; only a reference's form shows it.
      (api) => api.sharePortalObject({ relationshipId, targetKind, targetId: targetId.trim(), fieldPolicy: { showStatus, showDates } }),
      { fallback: "Could not share that" },
    );
    if (!shared.done) return;
    onNotice("Shared. It appears on their portal immediately.");
    setTargetId("");
  };
  // A refused revoke goes to the application's notices, and the row stays.
  const revoke = (shareId: string) => revoking.run(shareId, (api) => api.revokePortalShare(shareId), { notice: true });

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
        <WriteButton className="btn btn-primary" busy={sharing.running !== null} busyLabel="Sharing…" disabled={relationshipId === "" || targetId === ""} onClick={() => void share()}>
          Share
        </WriteButton>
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
                  <WriteButton
                    className="btn btn-ghost"
                    busy={revoking.running === row.id}
                    busyLabel="Revoking…"
                    disabled={revoking.running !== null}
                    onClick={() => void revoke(row.id)}
                  >
                    Revoke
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
