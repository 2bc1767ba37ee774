import { useEffect, useRef, useState } from "react";
import type { ApiClient } from "../../core/api/index.js";
import type { Notification } from "../../core/contract/index.js";
import { digestSignatures, useDigestPoller, useNavigationStore } from "../../core/stores/index.js";
import { Icon } from "../../styles/icons/Icon.js";
import { formatRelativeDay } from "../dates.js";
import { bindEscape } from "../useEscape.js";
import { useRead } from "../useRead.js";
import { useWrite } from "../useWrite.js";
import { notificationIcon } from "./notificationIcons.js";
import { openNotification } from "./openNotification.js";
import { deliverToSystem } from "./systemDelivery.js";

const ROWS_SHOWN = 20;

const noRows: Notification[] = [];
const readInbox = (api: ApiClient) => api.notificationInbox().catch(() => noRows);

const markedRead = (rows: Notification[]) => {
  const at = new Date().toISOString();
  return rows.map((row) => (row.readAt === null ? { ...row, readAt: at } : row));
};

/** The application bar's bell: the server's notifications of this user, read, opened and handed to the system. */
export function NotificationCentre() {
  const signal = useDigestPoller((poller) => digestSignatures(poller.digest).notifications);
  const [open, setOpen] = useState(false);
  // Each answer carries the signal it was read under.
  const inbox = useRead((api) => readInbox(api).then((rows) => ({ rows, signal })), [signal]).data;
  const answer = inbox?.rows ?? noRows;
  // The answer that was marked read here, until the next one comes.
  const [readHere, setReadHere] = useState<Notification[] | null>(null);
  const rows = readHere === answer ? markedRead(answer) : answer;
  const root = useRef<HTMLDivElement>(null);
  // The button that opened it, which Escape gives the focus back to.
  const [bellButton, setBellButton] = useState<HTMLButtonElement | null>(null);
  const marking = useWrite();
  const unread = rows.filter((row) => row.readAt === null).length;

  useEffect(() => {
    if (inbox && inbox.rows !== noRows) void deliverToSystem(inbox.rows, inbox.signal);
  }, [inbox]);

  useEffect(() => {
    if (!open) return;
    const onMouseDown = (event: MouseEvent) => {
      if (!root.current?.contains(event.target as Node)) setOpen(false);
    };
    document.addEventListener("mousedown", onMouseDown);
    return () => document.removeEventListener("mousedown", onMouseDown);
  }, [open]);

  bindEscape(() => {
    setOpen(false);
    bellButton?.focus();
  }, open);

  function toggle() {
    setOpen(!open);
    if (open || unread === 0) return;
    // Shown as read whether or not the server took the mark.
    void marking.run(true, (api) => api.markNotificationsRead()).then(() => setReadHere(answer));
  }

  function openRow(row: Notification) {
    setOpen(false);
    openNotification(row);
  }

  function openPreferences() {
    setOpen(false);
    useNavigationStore.getState().openSettings("notifications");
  }

  return (
    <div className="notification-bell" ref={root}>
      <button
        ref={setBellButton}
        type="button"
        className={unread > 0 ? "icon-button has-badge" : "icon-button"}
        aria-label={unread > 0 ? `Notifications, ${unread} unread` : "Notifications"}
        aria-haspopup="dialog"
        aria-expanded={open}
        onClick={toggle}
      >
        <Icon name="bell" />
        {unread > 0 && (
          <span className="notification-dot" aria-hidden="true">
            {unread > 9 ? "9+" : unread}
          </span>
        )}
      </button>
      {open && (
        <div className="notification-popover" role="dialog" aria-label="Notifications">
          <header>
            <strong>Notifications</strong>
            {rows.length > 0 && <span className="muted">{`${rows.length} recent`}</span>}
          </header>
          {rows.length === 0 ? (
            <p className="notification-empty">
              Nothing yet. Zarim keeps its proposals out of this list — they wait for you in Review.
            </p>
          ) : (
            <ul className="notification-list">
              {rows.slice(0, ROWS_SHOWN).map((row) => (
                <li key={row.id}>
                  <button
                    type="button"
                    className={row.readAt === null ? "notification-item is-unread" : "notification-item"}
                    onClick={() => openRow(row)}
                  >
                    <span className="notification-icon">
                      <Icon name={notificationIcon(row.kind)} size={14} />
                    </span>
                    <span className="notification-text">
                      <strong>{row.title}</strong>
                      {row.body && <small className="muted">{row.body}</small>}
                    </span>
                    <time dateTime={row.createdAt}>{formatRelativeDay(row.createdAt)}</time>
                  </button>
                </li>
              ))}
            </ul>
          )}
          <footer>
            <button type="button" className="link-button" onClick={openPreferences}>
              Notification settings
            </button>
          </footer>
        </div>
      )}
    </div>
  );
}
