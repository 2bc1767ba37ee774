import type { CalendarItem } from "../../core/contract/index.js";
import { Icon } from "../../styles/icons/Icon.js";
import { dayOfKey, itemTimeText, longDay, rsvpLabel } from "./calendarDays.js";

export function CalendarAgenda({ byDay, open }: { byDay: Map<string, CalendarItem[]>; open(item: CalendarItem): void }) {
  if (byDay.size === 0) {
    return (
      <div className="work-empty">
        <span className="work-empty-mark">
          <Icon name="calendar" size={26} />
        </span>
        <h2>Nothing in this stretch</h2>
        <p className="muted">Meetings arrive here from your mail. Deadlines arrive from TODOs, requests, payments and documents.</p>
      </div>
    );
  }
  return (
    <div className="calendar-agenda">
      {[...byDay].map(([key, entries]) => (
        <section key={key} data-day={key}>
          <header className="section-head">
            <h3>{longDay(dayOfKey(key))}</h3>
            <span className="muted small">{entries.length}</span>
          </header>
          <div className="calendar-agenda-rows">
            {entries.map((item) => (
              <button key={item.id} type="button" onClick={() => open(item)}>
                <span className={`calendar-dot source-${item.source}`} aria-hidden="true" />
                <span className="calendar-agenda-time muted small">{itemTimeText(item)}</span>
                <span className="calendar-agenda-title">
                  {item.title}
                  {item.cancelled && <span className="pill is-bad">Cancelled</span>}
                  {item.overdue && <span className="pill is-bad">Overdue</span>}
                  {item.rsvp && <span className="pill">{rsvpLabel(item.rsvp)}</span>}
                </span>
                {item.subtitle && <span className="muted small">{item.subtitle}</span>}
              </button>
            ))}
          </div>
        </section>
      ))}
    </div>
  );
}
