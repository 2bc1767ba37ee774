import { useWrite } from "../../shell/useWrite.js";
import { WriteButton } from "../../shell/WriteButton.js";
import { portalSummary } from "./portalText.js";
import type { PortalSectionProps } from "./sectionProps.js";

/** The portal's name, address word and state, with the one switch between live and paused. */
export function PortalStatusSection({ overview, onNotice }: PortalSectionProps) {
  const write = useWrite();
  const portal = overview.portal;
  if (!portal) return null;
  const live = portal.status === "ACTIVE";

  // A refusal goes to the application's notices; the page then shows what it showed.
  const toggle = async () => {
    const done = await write.run(true, (api) => api.updatePortal({ status: live ? "PAUSED" : "ACTIVE" }), { notice: true });
    if (done.done) onNotice(live ? "Portal paused — logins are refused." : "Portal live again.");
  };

  return (
    <section className="profile-section">
      <h3>
        {portal.name} · <code>?c={portal.slug}</code> · {live ? "Live" : "Paused"}
      </h3>
      <p className="muted">{portalSummary(overview)}</p>
      <div className="inline-form-actions">
        <WriteButton className="btn btn-secondary" busy={write.running !== null} busyLabel={live ? "Pausing…" : "Resuming…"} onClick={() => void toggle()}>
          {live ? "Pause portal" : "Resume portal"}
        </WriteButton>
      </div>
    </section>
  );
}
