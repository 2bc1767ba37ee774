import { cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, describe, expect, test, vi } from "vitest";
import type { CalendarItem } from "../../core/contract/index.js";
import { CalendarMonthGrid } from "./CalendarMonthGrid.js";
import { calendarRange, dayKey } from "./calendarDays.js";

afterEach(cleanup);

const anchor = new Date(2026, 2, 10);
const meeting: CalendarItem = {
  id: "e1", source: "event", title: "Depot call", subtitle: null, startsAt: new Date(2026, 2, 12, 9).toISOString(), endsAt: null,
  allDay: false, overdue: false, cancelled: false, targetKind: null, targetId: null, rsvp: null,
};

function showMarch(selectDay = vi.fn(), open = vi.fn()) {
  render(
    <CalendarMonthGrid
      range={calendarRange("month", anchor)}
      anchor={anchor}
      today="2026-03-10"
      selectedDay="2026-03-12"
      byDay={new Map([["2026-03-12", [meeting]]])}
      selectDay={selectDay}
      open={open}
    />,
  );
  return { selectDay, open };
}

describe("the month grid as assistive technology reads it", () => {
  test("a header row of weekdays, then six weeks of seven days, every day inside its week's row", () => {
    showMarch();
    const [header, ...weeks] = within(screen.getByRole("table")).getAllByRole("row");
    expect(within(header as HTMLElement).getAllByRole("columnheader").map((cell) => cell.textContent)).toEqual([
      "Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun",
    ]);
    expect(weeks.map((week) => within(week).getAllByRole("cell").map((cell) => cell.dataset.day))).toEqual(
      Array.from({ length: 6 }, (_, week) =>
        Array.from({ length: 7 }, (_, day) => dayKey(new Date(2026, 1, 23 + week * 7 + day))),
      ),
    );
    expect(screen.getAllByRole("cell").every((cell) => cell.parentElement?.getAttribute("role") === "row")).toBe(true);
    expect(document.querySelector("[role=grid], [role=gridcell]")).toBeNull();
  });

  test("today is the current date; a click on a day selects it and one on an entry opens it alone", () => {
    const { selectDay, open } = showMarch();
    expect(document.querySelectorAll('[aria-current="date"]')).toHaveLength(1);
    expect(document.querySelector('[aria-current="date"]')?.getAttribute("data-day")).toBe("2026-03-10");

    fireEvent.click(screen.getByRole("button", { name: /Depot call/ }));
    expect(open).toHaveBeenCalledWith(meeting);
    expect(selectDay).not.toHaveBeenCalled();
    fireEvent.click(document.querySelector('[data-day="2026-03-20"]') as HTMLElement);
    expect(selectDay).toHaveBeenCalledWith("2026-03-20");
  });
});
