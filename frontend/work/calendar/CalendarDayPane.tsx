import type { CalendarItem } from "../../core/contract/index.js";
import { WindowedRows } from "../../shell/windowedList/index.js";
import { Icon } from "../../styles/icons/Icon.js";
import { dayOfKey, itemTimeText, longDay, rsvpLabel } from "./calendarDays.js";

/** A day's entry: its title over its time and detail line. */
const ENTRY_ROW = 46;

const entryKey = (item: CalendarItem) => item.id;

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
        // A busy day holds hundreds of entries: only those within reach of the view are drawn.
        <WindowedRows as="div" className="calendar-day-list" rows={entries} keyOf={entryKey} estimate={ENTRY_ROW}>
          {(item, _index, place) => (
            <button key={item.id} type="button" onClick={() => open(item)} {...place}>
              <span className={`calendar-dot source-${item.source}`} aria-hidden="true" />
              <span className="calendar-day-text">
                <strong>{item.title}</strong>
                <span className="muted small">{detailLine(item)}</span>
              </span>
            </button>
          )}
        </WindowedRows>
      )}
    </aside>
  );
}
