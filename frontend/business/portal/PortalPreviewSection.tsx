import { useState } from "react";
import type { PortalOverview, PortalPreview } from "../../core/contract/index.js";
import { useRead } from "../../shell/useRead.js";
import { previewAmountLine, previewHeadings, previewReferenceTail } from "./portalText.js";

function PreviewBody({ preview }: { preview: PortalPreview }) {
  const headings = previewHeadings(preview);
  return (
    <div className="portal-preview-body">
      <h4>{headings.references}</h4>
      <ul className="plain-list">
        {preview.references.map((reference) => (
          <li key={reference.id}>
            <strong>{reference.code ?? ""}</strong>
            <span>
              {reference.title}
              {previewReferenceTail(reference)}
            </span>
          </li>
        ))}
      </ul>
      <h4>{headings.documents}</h4>
      <ul className="plain-list">
        {preview.documents.map((document) => (
          <li key={document.id}>{document.filename}</li>
        ))}
      </ul>
      <h4>{headings.amounts}</h4>
      <ul className="plain-list">
        {preview.amounts.map((amount) => (
          <li key={amount.id}>{previewAmountLine(amount)}</li>
        ))}
      </ul>
    </div>
  );
}

/** What one client company's users see, read-only; asked again when the company or anything on the portal changes. */
export function PortalPreviewSection({ overview }: { overview: PortalOverview }) {
  const [relationshipId, setRelationshipId] = useState("");
  const read = useRead((api) => (relationshipId ? api.portalPreview(relationshipId) : Promise.resolve(null)), [relationshipId]);
  // Only the answer for the company chosen now; a failure shows nothing.
  const preview = read.loading || read.failed ? null : read.data;

  return (
    <section className="profile-section portal-preview">
      <h3>Preview as a client</h3>
      <p className="muted">
        Exactly what that company&apos;s users can see — rendered read-only for you, never a real portal session. If something private shows
        here, revoke the share above.
      </p>
      <div className="inline-form-row">
        <select aria-label="Preview as" value={relationshipId} onChange={(event) => setRelationshipId(event.target.value)}>
          <option value="">Preview as…</option>
          {overview.relationships.map((relationship) => (
            <option key={relationship.id} value={relationship.id}>
              {relationship.company_name}
            </option>
          ))}
        </select>
      </div>
      {preview && <PreviewBody preview={preview} />}
    </section>
  );
}
