import { clientVersion } from "../../core/clientVersion.js";
import type { ClientPolicy } from "../../core/contract/index.js";
import { isDesktop } from "../../core/desktop/index.js";
import { LogoLockup } from "../LogoLockup.js";
import { UpdateProgress } from "./UpdateProgress.js";
import { useUpdateInstall } from "./useUpdateInstall.js";
import { FailureLine } from "../FailureLine.js";

/** The blocking screen of a client below the workspace's minimum version. */
export function UpdateRequiredScreen({ policy }: { policy: ClientPolicy }) {
  const { installing, progress, error, install } = useUpdateInstall();
  return (
    <div className="centered-screen">
      <div className="auth-card update-required">
        <div className="auth-brand">
          <LogoLockup size={30} />
        </div>
        <h1>Zarim needs an update</h1>
        <p>
          {`This version (${clientVersion}) is below the minimum this workspace supports (${policy.minSupportedVersion}). ` +
            `Update to ${policy.latestVersion} to carry on. Nothing has been lost — your mail and work are on the server.`}
        </p>
        {policy.notes && <div className="update-notes">{policy.notes}</div>}
        <UpdateProgress progress={progress} label="Downloading… Zarim restarts when it is done." />
        <FailureLine text={error} />
        {isDesktop() ? (
          <button type="button" className="btn-primary" disabled={installing} onClick={() => void install()}>
            {installing ? "Updating…" : "Update and restart"}
          </button>
        ) : (
          <p className="auth-foot">Updates install from the desktop app. Open Zarim there, or download the latest build.</p>
        )}
      </div>
    </div>
  );
}
