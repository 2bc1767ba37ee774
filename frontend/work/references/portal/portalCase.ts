import type { PortalOverview } from "../../../core/contract/index.js";

type Relationship = PortalOverview["relationships"][number];
type Share = PortalOverview["shares"][number];

/** Where a reference stands with the client portal, and so the one step the card offers. */
export type PortalCase =
  | { kind: "shared"; share: Share; relationship: Relationship | undefined }
  | { kind: "shareable"; relationship: Relationship }
  | { kind: "addCompany"; companyId: string }
  | { kind: "noCompany" };

/**
 * With a share of the reference, its relationship (which may be gone); else the relationship of
 * the reference's primary company, or that company to add.
 */
export function portalCase(overview: PortalOverview, referenceId: string, primaryCompanyId: string | null): PortalCase {
  const share = overview.shares.find((s) => s.target_kind === "REFERENCE" && s.target_id === referenceId);
  if (share) return { kind: "shared", share, relationship: overview.relationships.find((r) => r.id === share.relationship_id) };
  if (!primaryCompanyId) return { kind: "noCompany" };
  const relationship = overview.relationships.find((r) => r.company_id === primaryCompanyId);
  return relationship ? { kind: "shareable", relationship } : { kind: "addCompany", companyId: primaryCompanyId };
}
