import { useState } from "react";
import type { ActivityNotice } from "../../core/contract/index.js";
import { Icon } from "../../styles/icons/Icon.js";
import type { IconName } from "../../styles/icons/iconSet.js";
import { Dialog, DialogHead } from "../../shell/dialog/index.js";
import { useRead } from "../../shell/useRead.js";
import { useWrite } from "../../shell/useWrite.js";

interface Fact {
  icon: IconName;
  title: string;
  explanation: string;
  never?: boolean;
}

/** What the notice's list says, for what this workspace records. */
export function noticeFacts(notice: ActivityNotice): Fact[] {
  const facts: Fact[] = [];
  if (notice.workMetricsEnabled) {
    facts.push({
      icon: "checkSquare",
      title: "Work you do in Zarim",
      explanation: "Tasks, references, mail handled and AI use — the work itself, which this workspace already holds.",
    });
  }
  if (notice.sessionTelemetryEnabled) {
    facts.push({
      icon: "clock",
      title: "When the app is open and in use",
      explanation: `Opening, closing, focus and active time. Kept for ${notice.retentionDays} days.`,
    });
  }
  if (notice.detailedTimelineEnabled) {
    facts.push({ icon: "list", title: "A timeline of those work events", explanation: "In order, so a disputed day can be reconstructed." });
  }
  facts.push(
    {
      icon: "x",
      title: "Never recorded",
      explanation: "Keystrokes, screenshots, other applications, and the content of your private mail.",
      never: true,
    },
    { icon: "eye", title: "You see exactly what your manager sees", explanation: "The same figures, on the Team screen. There is no hidden column." },
  );
  return facts;
}

/** The notice is due when it is not acknowledged and something about the member's work is recorded. */
export const noticeDue = (notice: ActivityNotice): boolean =>
  !notice.acknowledged && (notice.workMetricsEnabled || notice.sessionTelemetryEnabled);

/** Tells the member what the workspace records about their work; it closes only by acknowledging it. */
export function ActivityNoticeModal() {
  // Asked once while the layout stays; a failed read shows nothing.
  const read = useRead((api) => api.activityNotice(), [], { asLoaded: true });
  const [acknowledged, setAcknowledged] = useState(false);
  const write = useWrite();
  const busy = write.running !== null;
  const notice = !acknowledged && read.data && noticeDue(read.data) ? read.data : null;

  if (!notice) return null;

  // A refusal keeps the dialog open and goes to the window's notices.
  const acknowledge = async () => {
    const outcome = await write.run(true, (api) => api.acknowledgeActivityNotice(), { notice: true });
    if (outcome.done) setAcknowledged(true);
  };

  return (
    <Dialog className="modal modal-notice" label="Activity notice">
      <DialogHead title="What Zarim records about your work" />
      <div className="modal-body">
        {notice.text !== "" && <p className="notice-text">{notice.text}</p>}
        <ul className="notice-facts">
          {noticeFacts(notice).map((fact) => (
            <li key={fact.title} className={fact.never ? "notice-never" : undefined}>
              <Icon name={fact.icon} size={14} />
              <div>
                <strong>{fact.title}</strong>
                <p className="muted small">{fact.explanation}</p>
              </div>
            </li>
          ))}
        </ul>
      </div>
      <div className="modal-actions">
        {/* Its one way out takes the focus, so Enter answers it at once. */}
        <button type="button" className="btn-primary" autoFocus disabled={busy} onClick={() => void acknowledge()}>
          I have read this
        </button>
      </div>
    </Dialog>
  );
}
