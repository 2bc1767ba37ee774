import { useEffect, useRef, useState } from "react";
import { apiClient } from "../../core/api/index.js";
import type { ActivityNotice } from "../../core/contract/index.js";
import { Icon } from "../../styles/icons/Icon.js";
import type { IconName } from "../../styles/icons/iconSet.js";
import { Dialog, DialogHead } from "../../shell/dialog/index.js";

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
  const [notice, setNotice] = useState<ActivityNotice | null>(null);
  const [busy, setBusy] = useState(false);
  const asked = useRef(false);

  useEffect(() => {
    if (asked.current) return;
    asked.current = true;
    apiClient.activityNotice().then(
      (answer) => {
        if (answer && noticeDue(answer)) setNotice(answer);
      },
      () => {},
    );
  }, []);

  if (!notice) return null;

  const acknowledge = () => {
    setBusy(true);
    // A refusal keeps the dialog open and is left to the window's failure notice.
    void apiClient
      .acknowledgeActivityNotice()
      .then(() => setNotice(null))
      .finally(() => setBusy(false));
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
        <button type="button" className="btn-primary" disabled={busy} onClick={acknowledge}>
          I have read this
        </button>
      </div>
    </Dialog>
  );
}
