import { useState } from "react";
import type { ActivityEntry, ReferenceAttachment, ReferenceDetail } from "../../../core/contract/index.js";
import { useMailStore, useNavigationStore, useWorkStore } from "../../../core/stores/index.js";
import { formatDate, formatDateTime } from "../../../shell/dates.js";
import { scrollRegion } from "../../../shell/scrollRegion.js";
import { Icon } from "../../../styles/icons/Icon.js";
import { contactInitials, fileSizeKb, historyActor, historyLabel, historyTone } from "./sideText.js";

type Tab = "history" | "people" | "files";

const tabNames: Record<Tab, string> = { history: "History", people: "People", files: "Files" };

export interface ReferenceTabsCardProps {
  reference: ReferenceDetail;
  history: ActivityEntry[];
  /** Runs a write with the page's busy mark, one at a time. */
  runBusy: (write: () => Promise<void>) => Promise<void>;
}

const withCount = (label: string, n: number) => (n === 0 ? label : `${label} ${n}`);

function History({ history }: { history: ActivityEntry[] }) {
  if (history.length === 0) return <p className="muted small">Nothing recorded yet.</p>;
  return (
    <ul className="timeline">
      {history.slice(0, 40).map((entry) => (
        <li key={entry.id}>
          <span className={`timeline-dot tone-${historyTone(entry.action)}`} aria-hidden="true" />
          <strong>{historyLabel(entry.action)}</strong>
          <span className="muted">
            {historyActor(entry)} · {formatDateTime(entry.createdAt)}
          </span>
        </li>
      ))}
    </ul>
  );
}

function People({ reference }: { reference: ReferenceDetail }) {
  if (reference.contacts.length === 0) return <p className="muted small">Nobody identified yet.</p>;
  return (
    <ul className="people-list">
      {reference.contacts.map((contact) => (
        <li key={contact.contactId}>
          <span className="people-initials">{contactInitials(contact.displayName)}</span>
          <div className="people-main">
            <strong>{contact.displayName}</strong>
            {contact.company && <span className="muted small">{contact.company}</span>}
          </div>
          {contact.roleInWork && <span className="chip chip-tag">{contact.roleInWork}</span>}
        </li>
      ))}
    </ul>
  );
}

function Files({ reference, runBusy }: { reference: ReferenceDetail; runBusy: ReferenceTabsCardProps["runBusy"] }) {
  const files = reference.attachments ?? [];
  if (files.length === 0) return <p className="muted small">No files on this work yet.</p>;

  const pin = (file: ReferenceAttachment) => useWorkStore.getState().pinReferenceFile(reference.id, file.attachmentId, !file.pinned);
  const openMail = (file: ReferenceAttachment) => {
    const mail = useMailStore.getState();
    const navigation = useNavigationStore.getState();
    navigation.setView("mail");
    void mail.selectMessage(file.emailId);
  };
  const task = (file: ReferenceAttachment) =>
    runBusy(() => useWorkStore.getState().createTodo({ title: `Review "${file.filename}"`, referenceId: reference.id, sourceEmailId: file.emailId }));

  return (
    <ul className="ref-file-list">
      {files.map((file) => (
        <li key={file.attachmentId} className={file.pinned ? "is-pinned" : undefined}>
          <button
            type="button"
            className={file.pinned ? "ref-file-pin is-pinned" : "ref-file-pin"}
            title={file.pinned ? "Unpin" : "Pin as easy access"}
            aria-label={file.pinned ? "Unpin" : "Pin as easy access"}
            onClick={() => void pin(file)}
          >
            <Icon name="star" size={12} />
          </button>
          <button type="button" className="ref-file-main" title={`${file.subject} — open the email`} onClick={() => openMail(file)}>
            <strong>{file.filename}</strong>
            <span className="muted small">
              {fileSizeKb(file.sizeBytes)} KB · {formatDate(file.sentAt)}
            </span>
          </button>
          <button type="button" className="link-button" title="Create a task about this file" onClick={() => void task(file)}>
            → Task
          </button>
        </li>
      ))}
    </ul>
  );
}

export function ReferenceTabsCard({ reference, history, runBusy }: ReferenceTabsCardProps) {
  const [tab, setTab] = useState<Tab>("history");
  const tabs: [Tab, string][] = [
    ["history", "History"],
    ["people", withCount("People", reference.contacts.length)],
    ["files", withCount("Files", reference.attachments?.length ?? 0)],
  ];
  return (
    <section className="context-card ref-panel">
      <div className="context-card-head">
        <div className="seg-toggle is-sm" role="group" aria-label="Detail">
          {tabs.map(([id, label]) => (
            <button key={id} type="button" className={tab === id ? "is-on" : undefined} aria-pressed={tab === id} onClick={() => setTab(id)}>
              {label}
            </button>
          ))}
        </div>
      </div>
      <div className="ref-panel-scroll" {...scrollRegion(tabNames[tab])}>
        {tab === "history" && <History history={history} />}
        {tab === "people" && <People reference={reference} />}
        {tab === "files" && <Files reference={reference} runBusy={runBusy} />}
      </div>
    </section>
  );
}
