import type { CalendarItem } from "../../core/contract/index.js";
import { Icon } from "../../styles/icons/Icon.js";
import { dayOfKey, itemTimeText, longDay, rsvpLabel } from "./calendarDays.js";

const detailLine = (item: CalendarItem) =>
  [itemTimeText(item), item.subtitle, item.rsvp && rsvpLabel(item.rsvp)].filter(Boolean).join(" · ");

export function CalendarDayPane({ day, entries, book, open }: {
  day: string;
  entries: readonly CalendarItem[];
  book(): void;
  open(item: CalendarItem): void;
}) {
  return (
    <aside className="calendar-day">
      <h2>{longDay(dayOfKey(day))}</h2>
      <button type="button" className="link-button" onClick={book}>
        <Icon name="plus" size={12} />
        Book a meeting on this day
      </button>
      {entries.length === 0 ? (
        <p className="muted small">Nothing on this day.</p>
      ) : (
        <div className="calendar-day-list">
          {entries.map((item) => (
            <button key={item.id} type="button" onClick={() => open(item)}>
              <span className={`calendar-dot source-${item.source}`} aria-hidden="true" />
              <span className="calendar-day-text">
                <strong>{item.title}</strong>
                <span className="muted small">{detailLine(item)}</span>
              </span>
            </button>
          ))}
        </div>
      )}
    </aside>
  );
}
