import { useState } from "react";
import { useMailStore, useNavigationStore, useWorkStore } from "../../../core/stores/index.js";
import { formatDate, formatDateTime } from "../../../shell/dates.js";
import { CloseButton, Dialog, DialogTitle } from "../../../shell/dialog/index.js";
import { useRead } from "../../../shell/useRead.js";
import { useWrite } from "../../../shell/useWrite.js";
import { Icon } from "../../../styles/icons/Icon.js";
import { messagePlainText } from "../../suggestions/messagePlainText.js";
import { DirectionMark, partyText, subjectText } from "./linkedMailText.js";
import type { LinkedMailRow } from "./referencePage.js";
import { taskTitle } from "./sideText.js";

export const mailPageSize = 50;

export interface LinkedMailDialogProps {
  referenceId: string;
  title: string;
  messageCount: number;
  onClose: () => void;
  /** Runs after messages were taken off the reference or a task was made of one, for what the store holds of it. */
  onChanged: () => Promise<void>;
}

/** The message detail of the current row, or null while it loads or when it did not load. */
function useCurrentDetail(currentId: string | null) {
  const read = useRead(
    (api) =>
      currentId === null
        ? Promise.resolve(null)
        : api.message(currentId).then((detail) => {
            if (detail.bodyPending) api.prefetchBodies([currentId]).catch(() => {});
            return detail;
          }),
    [currentId],
  );
  const shown = !read.loading && !read.failed;
  return { detail: shown ? (read.data ?? null) : null, loading: currentId !== null && read.loading };
}

export function LinkedMailDialog({ referenceId, title, messageCount, onClose, onChanged }: LinkedMailDialogProps) {
  const [page, setPage] = useState(0);
  const [picked, setPicked] = useState<ReadonlySet<string>>(new Set());
  const [chosenId, setChosenId] = useState<string | null>(null);
  // Failures of these go to the window's notices.
  const write = useWrite<"unlink" | "task">();
  const unlinking = write.running === "unlink";
  // A page loads when the dialog opens, when the page number changes and after an unlink.
  const pageRead = useRead(
    (api) => api.referenceEmails(referenceId, { limit: mailPageSize, offset: page * mailPageSize }),
    [referenceId, page],
  );
  const rows = pageRead.failed ? [] : (pageRead.data ?? []);
  const loading = pageRead.loading;
  // The chosen row while the page holds it, else the page's first row.
  const currentId = rows.some((row) => row.emailId === chosenId) ? chosenId : (rows[0]?.emailId ?? null);
  const { detail, loading: detailLoading } = useCurrentDetail(currentId);

  const pages = Math.max(1, Math.ceil(messageCount / mailPageSize));
  const first = page * mailPageSize + (rows.length > 0 ? 1 : 0);
  const last = page * mailPageSize + rows.length;
  const current = rows.find((row) => row.emailId === currentId) ?? null;

  const togglePick = (emailId: string) =>
    setPicked((now) => {
      const next = new Set(now);
      if (!next.delete(emailId)) next.add(emailId);
      return next;
    });

  async function unlink(emailIds: readonly string[]) {
    const outcome = await write.run(
      "unlink",
      async (api) => {
        for (const emailId of emailIds) await api.unlinkEmail(referenceId, emailId, "not_related");
      },
      { notice: true },
    );
    if (!outcome.done) return;
    setPicked(new Set());
    await onChanged();
  }

  function openInMail(emailId: string) {
    const mail = useMailStore.getState();
    const navigation = useNavigationStore.getState();
    navigation.setView("mail");
    void mail.selectMessage(emailId);
    onClose();
  }

  async function makeTask(row: LinkedMailRow) {
    const outcome = await write.run(
      "task",
      () => useWorkStore.getState().createTodo({ title: taskTitle(row.subject || "Follow up"), referenceId, sourceEmailId: row.emailId }),
      { notice: true },
    );
    if (outcome.done) await onChanged();
  }

  function list() {
    if (rows.length === 0) return <p className="muted small">{loading ? "Reading the mail…" : "Nothing linked you can open."}</p>;
    return (
      <ul>
        {rows.map((row) => {
          const isPicked = picked.has(row.emailId);
          return (
            <li
              key={row.emailId}
              className={`mail-modal-row${row.emailId === currentId ? " is-on" : ""}${isPicked ? " is-picked" : ""}`}
            >
              <button type="button" className="mail-modal-pick" aria-label="Select" aria-pressed={isPicked} onClick={() => togglePick(row.emailId)}>
                <Icon name={isPicked ? "checkSquare" : "square"} size={14} />
              </button>
              <button type="button" className="mail-modal-main" onClick={() => setChosenId(row.emailId)}>
                <DirectionMark outbound={row.isOutbound} />
                <span className="mail-modal-text">
                  <strong>{subjectText(row)}</strong>
                  <span className="muted small">
                    {partyText(row)} · {formatDate(row.sentAt)}
                  </span>
                </span>
              </button>
            </li>
          );
        })}
      </ul>
    );
  }

  function preview() {
    if (!current) return <p className="muted">Pick a message to read it.</p>;
    const text = messagePlainText(detail);
    return (
      <>
        <div className="mail-modal-tools">
          <button type="button" className="link-button" onClick={() => openInMail(current.emailId)}>
            <Icon name="mail" size={12} />
            Open in mail
          </button>
          <button type="button" className="link-button" title="Make a task out of this message" onClick={() => void makeTask(current)}>
            <Icon name="checkSquare" size={12} />
            Make a task
          </button>
          <button
            type="button"
            className="link-button is-danger"
            title="This message is not part of this work"
            disabled={unlinking}
            onClick={() => void unlink([current.emailId])}
          >
            <Icon name="unlink" size={12} />
            Not part of this
          </button>
        </div>
        <article className="mail-modal-message">
          <h4>{subjectText(current)}</h4>
          <p className="muted small">
            {partyText(current)} · {formatDateTime(current.sentAt)}
          </p>
          {detailLoading && !detail ? (
            <p className="muted">Opening the message…</p>
          ) : (
            detail?.bodyPending && <p className="muted">The full message is still on the mail server. Fetching it now.</p>
          )}
          <pre className="why-preview-body">{text || "Nothing stored for this message."}</pre>
        </article>
      </>
    );
  }

  return (
    <Dialog className="modal mail-modal" onEscape={onClose} onBackdrop={onClose}>
      <div className="modal-head">
        <DialogTitle>
          <Icon name="mail" size={16} />
          {title}
        </DialogTitle>
        <div className="why-head-side">
          <span className="muted small">
            {first}–{last} of {messageCount}
          </span>
          <CloseButton onClick={onClose} />
        </div>
      </div>
      {picked.size > 0 && (
        <div className="bulk-bar">
          <Icon name="unlink" size={12} />
          <span>{picked.size} selected</span>
          <button type="button" className="link-button" disabled={unlinking} onClick={() => void unlink([...picked])}>
            Not part of this work
          </button>
          <button type="button" className="link-button" onClick={() => setPicked(new Set())}>
            Clear
          </button>
        </div>
      )}
      <div className="mail-modal-body">
        <div className="mail-modal-list">{list()}</div>
        <div className="mail-modal-preview">{preview()}</div>
      </div>
      {pages > 1 && (
        <div className="mail-modal-pager">
          <button type="button" className="link-button" disabled={page === 0 || loading} onClick={() => setPage(page - 1)}>
            <Icon name="chevronLeft" size={12} />
            Newer
          </button>
          <span className="muted small">
            {page + 1} / {pages}
          </span>
          <button type="button" className="link-button" disabled={page >= pages - 1 || loading} onClick={() => setPage(page + 1)}>
            Older
            <Icon name="chevronRight" size={12} />
          </button>
        </div>
      )}
    </Dialog>
  );
}
