import type { CalendarItem } from "../../core/contract/index.js";
import { dayKey, itemTimeText, rangeDays, type CalendarRange } from "./calendarDays.js";

export function CalendarWeekColumns({ range, today, byDay, open }: {
  range: CalendarRange;
  today: string;
  byDay: Map<string, CalendarItem[]>;
  open(item: CalendarItem): void;
}) {
  return (
    <div className="calendar-week">
      {rangeDays(range).map((day) => {
        const key = dayKey(day);
        const entries = byDay.get(key) ?? [];
        return (
          <section key={key} className={`calendar-column${key === today ? " is-today" : ""}`} data-day={key}>
            <header>
              <span className="muted small">{day.toLocaleDateString(undefined, { weekday: "short" })}</span>
              <strong>{day.getDate()}</strong>
            </header>
            {entries.length === 0 ? (
              <p className="muted small calendar-column-empty">—</p>
            ) : (
              entries.map((item) => (
                <button
                  key={item.id}
                  type="button"
                  className={`calendar-card source-${item.source}${item.overdue ? " is-overdue" : ""}`}
                  onClick={() => open(item)}
                >
                  <span className="calendar-card-time">{itemTimeText(item)}</span>
                  <span className="calendar-card-title">{item.title}</span>
                  {item.subtitle && <span className="muted small">{item.subtitle}</span>}
                </button>
              ))
            )}
          </section>
        );
      })}
    </div>
  );
}
