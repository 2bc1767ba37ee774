import { apiClient } from "../../core/api/index.js";
import { useWriteMark } from "../../shell/useWriteMark.js";
import { portalSummary } from "./portalText.js";
import type { PortalSectionProps } from "./sectionProps.js";

/** The portal's name, address word and state, with the one switch between live and paused. */
export function PortalStatusSection({ overview, onNotice, onChanged }: PortalSectionProps) {
  const write = useWriteMark();
  const portal = overview.portal;
  if (!portal) return null;
  const live = portal.status === "ACTIVE";

  // A refusal is left to the application's notice; the page then shows what it showed.
  const toggle = () =>
    write.run(true, async () => {
      await apiClient.updatePortal({ status: live ? "PAUSED" : "ACTIVE" });
      onNotice(live ? "Portal paused — logins are refused." : "Portal live again.");
      onChanged();
    });

  return (
    <section className="profile-section">
      <h3>
        {portal.name} · <code>?c={portal.slug}</code> · {live ? "Live" : "Paused"}
      </h3>
      <p className="muted">{portalSummary(overview)}</p>
      <div className="inline-form-actions">
        <button type="button" className="btn btn-secondary" disabled={write.running !== null} onClick={() => void toggle()}>
          {live ? "Pause portal" : "Resume portal"}
        </button>
      </div>
    </section>
  );
}
