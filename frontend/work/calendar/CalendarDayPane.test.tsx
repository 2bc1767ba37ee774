import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, expect, test, vi } from "vitest";
import type { CalendarItem } from "../../core/contract/index.js";
import { CalendarDayPane } from "./CalendarDayPane.js";

afterEach(cleanup);

const entry = (n: number): CalendarItem => ({
  id: `todo-${n}`, source: "todo", title: `To-do ${n}`, subtitle: null, startsAt: new Date(2026, 2, 12, 9).toISOString(), endsAt: null,
  allDay: false, overdue: false, cancelled: false, targetKind: null, targetId: null, rsvp: null,
});

test("a day of hundreds of entries draws those within reach of the view, from the first, each opening its entry", () => {
  const open = vi.fn();
  render(<CalendarDayPane day="2026-03-12" entries={Array.from({ length: 400 }, (_, n) => entry(n))} book={vi.fn()} open={open} />);
  const drawn = [...document.querySelectorAll<HTMLElement>(".calendar-day-list button")];
  expect(drawn.length).toBeGreaterThan(5);
  expect(drawn.length).toBeLessThan(100);
  expect(drawn[0]?.querySelector("strong")?.textContent).toBe("To-do 0");
  fireEvent.click(screen.getByText("To-do 2"));
  expect(open).toHaveBeenCalledWith(entry(2));
});
