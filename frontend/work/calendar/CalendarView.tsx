import { useMemo, useState } from "react";
import type { CalendarItem, CalendarScope, CalendarSource } from "../../core/contract/index.js";
import { useRead } from "../../shell/useRead.js";
import { Icon } from "../../styles/icons/Icon.js";
import { CalendarAgenda } from "./CalendarAgenda.js";
import { CalendarDayPane } from "./CalendarDayPane.js";
import { CalendarMonthGrid } from "./CalendarMonthGrid.js";
import { CalendarWeekColumns } from "./CalendarWeekColumns.js";
import { MeetingDialog } from "./MeetingDialog.js";
import {
  calendarRange,
  dayKey,
  entriesByDay,
  rangeDays,
  shortDay,
  sourceToggles,
  startOfDay,
  stepAnchor,
  type CalendarMode,
} from "./calendarDays.js";
import { openCalendarItem } from "./openCalendarItem.js";

const scopes: { scope: CalendarScope; label: string }[] = [
  { scope: "all", label: "Everything" },
  { scope: "mine", label: "Mine" },
  { scope: "company", label: "Company" },
];

const modes: { mode: CalendarMode; label: string }[] = [
  { mode: "month", label: "Month" },
  { mode: "week", label: "Week" },
  { mode: "agenda", label: "Agenda" },
];

/** No dialog, a new meeting, or a meeting by its id. */
type OpenMeeting = { eventId: string | null } | null;

const noItems: CalendarItem[] = [];

export function CalendarView() {
  const [mode, setMode] = useState<CalendarMode>("month");
  const [anchor, setAnchor] = useState(() => startOfDay(new Date()));
  const [hidden, setHidden] = useState<ReadonlySet<CalendarSource>>(new Set());
  const [selectedDay, setSelectedDay] = useState(() => dayKey(new Date()));
  const [scope, setScope] = useState<CalendarScope>("all");
  const [meeting, setMeeting] = useState<OpenMeeting>(null);

  const range = useMemo(() => calendarRange(mode, anchor), [mode, anchor]);
  const from = range.start.toISOString();
  const to = range.end.toISOString();

  // The last answer stays on screen while the next range loads.
  const { data: items = noItems, loading, failed } = useRead((api) => api.calendar({ from, to, scope }), [from, to, scope]);

  const shown = useMemo(() => items.filter((item) => !hidden.has(item.source)), [items, hidden]);
  const byDay = useMemo(() => entriesByDay(shown, range), [shown, range]);
  const overdue = shown.filter((item) => item.overdue).length;
  const today = dayKey(new Date());
  const days = rangeDays(range);
  // The selected day stays as it is over navigation; the pane shows it only while its grid does,
  // since only the shown stretch's entries are loaded.
  const paneShown = days.some((day) => dayKey(day) === selectedDay);
  const heading =
    mode === "month"
      ? anchor.toLocaleDateString(undefined, { month: "long", year: "numeric" })
      : `${shortDay(days[0] ?? range.start)} – ${shortDay(days[days.length - 1] ?? range.start)}`;

  const open = (item: CalendarItem) => openCalendarItem(item, (eventId) => setMeeting({ eventId }));
  const step = (direction: 1 | -1) => setAnchor((current) => stepAnchor(mode, current, direction));
  const goToday = () => {
    setAnchor(startOfDay(new Date()));
    setSelectedDay(dayKey(new Date()));
  };
  const toggleSource = (source: CalendarSource) =>
    setHidden((current) => {
      const next = new Set(current);
      if (!next.delete(source)) next.add(source);
      return next;
    });

  return (
    <div className="calendar-view">
      <header className="calendar-head">
        <div className="calendar-nav">
          <button type="button" className="icon-button" aria-label="Previous" onClick={() => step(-1)}>
            <Icon name="chevronLeft" size={16} />
          </button>
          <button type="button" className="link-button" onClick={goToday}>
            Today
          </button>
          <button type="button" className="icon-button" aria-label="Next" onClick={() => step(1)}>
            <Icon name="chevronRight" size={16} />
          </button>
          <h1>{heading}</h1>
          {loading && <span className="muted small">Loading…</span>}
          {overdue > 0 && <span className="pill is-bad">{overdue} overdue</span>}
        </div>
        <div className="calendar-modes">
          <button type="button" className="btn-primary btn-sm" onClick={() => setMeeting({ eventId: null })}>
            <Icon name="plus" size={13} />
            New meeting
          </button>
          {scopes.map((choice) => (
            <button
              key={choice.scope}
              type="button"
              className={`chip${scope === choice.scope ? " is-active" : ""}`}
              onClick={() => setScope(choice.scope)}
            >
              {choice.label}
            </button>
          ))}
          <span className="calendar-divider" aria-hidden="true" />
          {modes.map((choice) => (
            <button
              key={choice.mode}
              type="button"
              className={`chip${mode === choice.mode ? " is-active" : ""}`}
              onClick={() => setMode(choice.mode)}
            >
              {choice.label}
            </button>
          ))}
        </div>
      </header>
      <div className="calendar-sources">
        {sourceToggles.map(({ source, label, icon }) => (
          <button
            key={source}
            type="button"
            className={`chip source-${source}${hidden.has(source) ? " is-off" : ""}`}
            aria-pressed={!hidden.has(source)}
            onClick={() => toggleSource(source)}
          >
            <Icon name={icon} size={13} />
            {label}
          </button>
        ))}
      </div>
      {failed && <div className="banner banner-warn">The calendar could not be loaded. Mail is unaffected.</div>}
      {mode === "month" && (
        <CalendarMonthGrid
          range={range}
          anchor={anchor}
          today={today}
          selectedDay={selectedDay}
          byDay={byDay}
          selectDay={setSelectedDay}
          open={open}
        />
      )}
      {mode === "week" && <CalendarWeekColumns range={range} today={today} byDay={byDay} open={open} />}
      {mode === "agenda" && <CalendarAgenda byDay={byDay} open={open} />}
      {mode === "month" && paneShown && (
        <CalendarDayPane
          day={selectedDay}
          entries={byDay.get(selectedDay) ?? []}
          book={() => setMeeting({ eventId: null })}
          open={open}
        />
      )}
      {meeting && (
        <MeetingDialog
          eventId={meeting.eventId}
          initialDate={selectedDay}
          onClose={() => setMeeting(null)}
        />
      )}
    </div>
  );
}
