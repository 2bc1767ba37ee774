import type { CalendarItem } from "../../core/contract/index.js";
import { clockTime, dayKey, rangeWeeks, type CalendarRange } from "./calendarDays.js";

const weekdays = ["Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"];
const chipsPerDay = 3;

const tooltip = (item: CalendarItem) => (item.subtitle ? `${item.title} · ${item.subtitle}` : item.title);

export function CalendarMonthGrid({ range, anchor, today, selectedDay, byDay, selectDay, open }: {
  range: CalendarRange;
  anchor: Date;
  today: string;
  selectedDay: string;
  byDay: Map<string, CalendarItem[]>;
  selectDay(day: string): void;
  open(item: CalendarItem): void;
}) {
  // Read as a table: a row of weekday headers, then a row per week. The entries are plain buttons
  // in the Tab order; the days themselves are not a widget the arrow keys move through.
  return (
    <div className="calendar-grid" role="table">
      <div className="calendar-row" role="row">
        {weekdays.map((weekday) => (
          <div key={weekday} className="calendar-weekday" role="columnheader">
            {weekday}
          </div>
        ))}
      </div>
      {rangeWeeks(range).map((week) => (
        <div key={dayKey(week[0] ?? range.start)} className="calendar-row" role="row">
          {week.map((day) => {
            const key = dayKey(day);
            const entries = byDay.get(key) ?? [];
            const className = [
              "calendar-cell",
              day.getMonth() !== anchor.getMonth() && "is-outside",
              key === today && "is-today",
              key === selectedDay && "is-selected",
            ].filter(Boolean).join(" ");
            return (
              <div
                key={key}
                className={className}
                role="cell"
                aria-current={key === today ? "date" : undefined}
                data-day={key}
                onClick={() => selectDay(key)}
              >
                <span className="calendar-date">{day.getDate()}</span>
                {entries.slice(0, chipsPerDay).map((item) => (
                  <button
                    key={item.id}
                    type="button"
                    className={`calendar-chip source-${item.source}${item.overdue ? " is-overdue" : ""}${item.cancelled ? " is-cancelled" : ""}`}
                    title={tooltip(item)}
                    onClick={(event) => {
                      event.stopPropagation();
                      open(item);
                    }}
                  >
                    {!item.allDay && <span className="calendar-time">{clockTime(item.startsAt)}</span>}
                    {item.title}
                  </button>
                ))}
                {entries.length > chipsPerDay && (
                  <span className="muted small calendar-more">+{entries.length - chipsPerDay} more</span>
                )}
              </div>
            );
          })}
        </div>
      ))}
    </div>
  );
}
