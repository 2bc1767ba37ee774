import { useNoticeStore } from "../core/notices/noticeStore.js";
import { Icon } from "../styles/icons/Icon.js";

/** The global notices, oldest first; they stay until dismissed. */
export function NoticeStack() {
  const notices = useNoticeStore((state) => state.notices);
  const dismiss = useNoticeStore((state) => state.dismiss);
  if (notices.length === 0) return null;
  return (
    <div className="notice-stack" role="status" aria-live="polite">
      {notices.map((notice) => (
        <div key={notice.id} className={`notice tone-${notice.tone}`}>
          <Icon name={notice.tone === "warn" ? "cloudOff" : "alert"} size={15} />
          <span className="notice-body">
            {notice.message}
            {notice.count > 1 && <span className="muted small">{` ×${notice.count}`}</span>}
          </span>
          <button type="button" aria-label="Dismiss" onClick={() => dismiss(notice.id)}>
            <Icon name="x" size={13} />
          </button>
        </div>
      ))}
    </div>
  );
}
