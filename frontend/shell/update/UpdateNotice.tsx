import { useState } from "react";
import { clientVersion } from "../../core/clientVersion.js";
import type { ClientPolicy } from "../../core/contract/index.js";
import { isDesktop } from "../../core/desktop/index.js";
import { useSessionStore } from "../../core/session/index.js";
import { isNewerVersion, isSkippedUpdate, skipUpdate } from "../../core/update/index.js";
import { Icon } from "../../styles/icons/Icon.js";
import { Dialog, DialogTitle } from "../dialog/index.js";
import { LogoLockup } from "../LogoLockup.js";
import { UpdateProgress } from "./UpdateProgress.js";
import { useUpdateInstall } from "./useUpdateInstall.js";
import { FailureLine } from "../FailureLine.js";

/** The main layout's update notice: a dialog for a recommended update, else a quiet strip, or nothing. */
export function UpdateNotice() {
  const policy = useSessionStore((state) => state.bootstrap?.clientPolicy ?? null);
  if (!policy?.latestVersion) return null;
  // A newly offered version starts with nothing dismissed and its own skipped state.
  return <OfferedUpdate key={policy.latestVersion} policy={policy} />;
}

function OfferedUpdate({ policy }: { policy: ClientPolicy }) {
  const latest = policy.latestVersion;
  const severity = policy.severity ?? "OPTIONAL";
  const [dismissed, setDismissed] = useState(false);
  const [skipped, setSkipped] = useState(() => isSkippedUpdate(latest));
  // "Later" turns the dialog into the strip; the strip's own dismiss hides it for this page,
  // but for a forced update.
  const [stripHidden, setStripHidden] = useState(false);
  const { installing, progress, error, install } = useUpdateInstall();

  if (policy.updateRequired || !isNewerVersion(latest, clientVersion)) return null;
  const dialog = severity === "RECOMMENDED" && !skipped && !dismissed;
  if (!dialog && stripHidden) return null;

  if (dialog) {
    // Escape is "Later": the dialog gives way to the strip.
    return (
      <Dialog className="modal modal-update" label="Update available" onEscape={() => setDismissed(true)}>
        <div className="modal-head update-head">
          <LogoLockup size={26} />
          <DialogTitle>{`Zarim ${latest} is ready`}</DialogTitle>
        </div>
        <div className="modal-body">
          <p className="muted">
            {`You are on ${clientVersion}. This update is recommended — you can carry on without it, and Zarim will ask again when the next one arrives.`}
          </p>
          {policy.notes && <div className="update-notes">{policy.notes}</div>}
          <UpdateProgress progress={progress} label="Downloading… the app restarts when it is done." />
          <FailureLine text={error} />
        </div>
        <div className="modal-actions">
          <button
            type="button"
            className="link-button"
            onClick={() => {
              skipUpdate(latest);
              setSkipped(true);
            }}
          >
            Skip this version
          </button>
          <button type="button" className="btn-ghost" onClick={() => setDismissed(true)}>
            Later
          </button>
          <button type="button" className="btn-primary" disabled={installing} onClick={() => void install()}>
            {installing ? "Updating…" : isDesktop() ? "Update and restart" : "Update"}
          </button>
        </div>
      </Dialog>
    );
  }

  return (
    <div className="update-strip" role="status">
      <Icon name="refresh" size={13} />
      <span>{`Zarim ${latest} is available. You are on ${clientVersion}.`}</span>
      <button type="button" className="link-button" disabled={installing} onClick={() => void install()}>
        {installing ? "Updating…" : "Update now"}
      </button>
      {severity !== "FORCED" && (
        <button type="button" className="icon-button" aria-label="Dismiss" onClick={() => setStripHidden(true)}>
          <Icon name="x" size={12} />
        </button>
      )}
      {error && <span className="update-strip-error">{error}</span>}
    </div>
  );
}
