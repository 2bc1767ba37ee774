import { useEffect, useId, useState } from "react";
import { apiClient } from "../../../core/api/index.js";
import type { MessageDetail } from "../../../core/contract/index.js";
import { useMailStore, useNavigationStore, useWorkStore } from "../../../core/stores/index.js";
import { formatDate, formatDateTime } from "../../../shell/dates.js";
import { bindEscape } from "../../../shell/useEscape.js";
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
  /** Runs after messages were taken off the reference or a task was made of one. */
  onChanged: () => Promise<void>;
}

/** The message detail of the current row; answers for a row no longer current are dropped. */
function useCurrentDetail(currentId: string | null) {
  const [settled, setSettled] = useState<{ id: string; detail: MessageDetail | null } | null>(null);
  useEffect(() => {
    if (!currentId) return;
    let current = true;
    apiClient.message(currentId).then(
      (detail) => {
        if (!current) return;
        setSettled({ id: currentId, detail });
        if (detail.bodyPending) apiClient.prefetchBodies([currentId]).catch(() => {});
      },
      () => current && setSettled({ id: currentId, detail: null }),
    );
    return () => {
      current = false;
    };
  }, [currentId]);
  const mine = settled !== null && settled.id === currentId;
  return { detail: mine ? settled.detail : null, loading: currentId !== null && !mine };
}

export function LinkedMailDialog({ referenceId, title, messageCount, onClose, onChanged }: LinkedMailDialogProps) {
  const [page, setPage] = useState(0);
  const [rows, setRows] = useState<LinkedMailRow[]>([]);
  const [loading, setLoading] = useState(true);
  const [picked, setPicked] = useState<ReadonlySet<string>>(new Set());
  const [currentId, setCurrentId] = useState<string | null>(null);
  const [unlinking, setUnlinking] = useState(false);
  const { detail, loading: detailLoading } = useCurrentDetail(currentId);
  const headingId = useId();
  bindEscape(onClose);

  // A page loads when the dialog opens, when the page number changes and after an unlink.
  const [reloads, setReloads] = useState(0);
  useEffect(() => {
    let current = true;
    apiClient
      .referenceEmails(referenceId, { limit: mailPageSize, offset: page * mailPageSize })
      .then(
        (answer) => {
          if (!current) return;
          setRows(answer);
          setCurrentId((now) => (answer.some((row) => row.emailId === now) ? now : (answer[0]?.emailId ?? null)));
        },
        () => current && setRows([]),
      )
      .finally(() => current && setLoading(false));
    return () => {
      current = false;
    };
  }, [referenceId, page, reloads]);

  const goTo = (pageNumber: number) => {
    setLoading(true);
    setPage(pageNumber);
  };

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
    setUnlinking(true);
    try {
      for (const emailId of emailIds) await apiClient.unlinkEmail(referenceId, emailId, "not_related");
      setPicked(new Set());
      setLoading(true);
      setReloads((n) => n + 1);
      await onChanged();
    } finally {
      setUnlinking(false);
    }
  }

  function openInMail(emailId: string) {
    const mail = useMailStore.getState();
    const navigation = useNavigationStore.getState();
    navigation.setView("mail");
    void mail.selectMessage(emailId);
    onClose();
  }

  async function makeTask(row: LinkedMailRow) {
    await useWorkStore.getState().createTodo({ title: taskTitle(row.subject || "Follow up"), referenceId, sourceEmailId: row.emailId });
    await onChanged();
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
              <button type="button" className="mail-modal-main" onClick={() => setCurrentId(row.emailId)}>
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
    <div
      className="modal-backdrop"
      onMouseDown={(event) => {
        if (event.target === event.currentTarget) onClose();
      }}
    >
      <div className="modal mail-modal" role="dialog" aria-modal="true" aria-labelledby={headingId}>
        <div className="modal-head">
          <h2 id={headingId}>
            <Icon name="mail" size={16} />
            {title}
          </h2>
          <div className="why-head-side">
            <span className="muted small">
              {first}–{last} of {messageCount}
            </span>
            <button type="button" className="icon-button" aria-label="Close" onClick={onClose}>
              <Icon name="x" size={16} />
            </button>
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
            <button type="button" className="link-button" disabled={page === 0 || loading} onClick={() => goTo(page - 1)}>
              <Icon name="chevronLeft" size={12} />
              Newer
            </button>
            <span className="muted small">
              {page + 1} / {pages}
            </span>
            <button type="button" className="link-button" disabled={page >= pages - 1 || loading} onClick={() => goTo(page + 1)}>
              Older
              <Icon name="chevronRight" size={12} />
            </button>
          </div>
        )}
      </div>
    </div>
  );
}
