import { useState } from "react";
import { errorText } from "../../core/errorText.js";
import { ErrorState, SkeletonList } from "../../shell/StateCards.js";
import { useRead } from "../../shell/useRead.js";
import { PortalBrandingSection } from "./PortalBrandingSection.js";
import { PortalClientsSection } from "./PortalClientsSection.js";
import { PortalCreateForm } from "./PortalCreateForm.js";
import { PortalDomainSection } from "./PortalDomainSection.js";
import { PortalPreviewSection } from "./PortalPreviewSection.js";
import { PortalSectionsTable } from "./PortalSectionsTable.js";
import { PortalSharesSection } from "./PortalSharesSection.js";
import { PortalStatusSection } from "./PortalStatusSection.js";

/** The organisation's client portal: its creation, then its sections over one notice line. */
export function ClientPortalPage() {
  const read = useRead((api) => api.portalOverview(), []);
  const [notice, setNotice] = useState<string | null>(null);
  const overview = read.data;

  const body = () => {
    if (read.failed) return <ErrorState message={errorText(read.error, "Could not load the portal")} onRetry={read.reload} />;
    if (!overview) return <SkeletonList rows={6} />;
    if (!overview.portal) return <PortalCreateForm />;
    const props = { overview, onNotice: setNotice };
    return (
      <>
        {notice && <p className="profile-notice">{notice}</p>}
        <PortalStatusSection {...props} />
        <PortalBrandingSection {...props} />
        <PortalSectionsTable overview={overview} />
        <PortalClientsSection {...props} />
        <PortalSharesSection {...props} />
        <PortalDomainSection {...props} />
        <PortalPreviewSection overview={overview} />
      </>
    );
  };

  return (
    <section className="pane business-pane" aria-label="Client portal">
      <div className="profile-view">{body()}</div>
    </section>
  );
}
