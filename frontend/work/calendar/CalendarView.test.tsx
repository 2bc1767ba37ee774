import { act, cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, test, vi } from "vitest";
import type { CalendarQuery } from "../../core/contract/index.js";
import { useManagementStore, useNavigationStore } from "../../core/stores/index.js";
import { settle, until } from "../../core/stores/testing/standinStores.js";
import { CalendarView } from "./CalendarView.js";
import { dayKey } from "./calendarDays.js";
import { screenRig } from "../../core/stores/testing/screenRig.js";

const zoneAtStart = process.env.TZ;
beforeAll(() => {
  process.env.TZ = "Europe/Madrid";
});
afterAll(() => {
  process.env.TZ = zoneAtStart;
});
const rig = screenRig();
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

const button = (name: string | RegExp, scope: HTMLElement = document.body) =>
  within(scope).getByRole("button", { name }) as HTMLButtonElement;
const heading = () => screen.getByRole("heading", { level: 1 }).textContent;
const lastQuery = () => rig.callsOf("calendar").at(-1)?.[0] as CalendarQuery;
const shownDays = (selector: string) => [...document.querySelectorAll<HTMLElement>(selector)].map((cell) => cell.dataset.day);
const loaded = () => until(() => !screen.queryByText("Loading…", { selector: ".calendar-nav *" }), "the calendar to load");
const monthName = (year: number, month: number) =>
  new Date(year, month - 1, 1).toLocaleDateString(undefined, { month: "long", year: "numeric" });

async function press(name: string | RegExp) {
  fireEvent.click(button(name));
  await loaded();
}

describe("navigation", () => {
  beforeEach(() => {
    // Only the page's clock moves; the stand-in keeps its own.
    vi.useFakeTimers({ toFake: ["Date"] });
    vi.setSystemTime(new Date(2026, 0, 31, 10));
  });

  test("steps months from the 31st and sends local midnights across a change of clocks", async () => {
    render(<CalendarView />);
    await loaded();
    expect(heading()).toBe(monthName(2026, 1));

    await press("Next");
    expect(heading()).toBe(monthName(2026, 2));
    await press("Next");
    expect(heading()).toBe(monthName(2026, 3));
    // March's grid runs from Monday 23 February to Sunday 5 April; the clocks go on on 29 March.
    const days = shownDays(".calendar-cell");
    expect(days).toHaveLength(42);
    expect(new Set(days).size).toBe(42);
    expect([days[0], days[41]]).toEqual(["2026-02-23", "2026-04-05"]);
    expect(lastQuery()).toMatchObject({ from: "2026-02-22T23:00:00.000Z", to: "2026-04-05T22:00:00.000Z", scope: "all" });
    expect(document.querySelectorAll(".calendar-cell.is-outside")).toHaveLength(11);

    await press("Previous");
    await press("Previous");
    expect(heading()).toBe(monthName(2026, 1));
    await press("Today");
    expect(document.querySelector(".calendar-cell.is-selected.is-today")?.getAttribute("data-day")).toBe("2026-01-31");
  });

  test("the day pane shows the selected day only while the month on screen shows it", async () => {
    render(<CalendarView />);
    await loaded();
    const paneDay = () => screen.queryByRole("heading", { level: 2 })?.textContent ?? null;
    const thirtyFirst = new Date(2026, 0, 31).toLocaleDateString(undefined, { weekday: "long", day: "numeric", month: "long" });
    expect(paneDay()).toBe(thirtyFirst);
    // February's grid still holds Saturday 31 January; March's does not.
    await press("Next");
    expect(paneDay()).toBe(thirtyFirst);
    await press("Next");
    expect([paneDay(), screen.queryByText("Nothing on this day.")]).toEqual([null, null]);
    fireEvent.click(document.querySelector('.calendar-cell[data-day="2026-03-10"]') as HTMLElement);
    expect(paneDay()).toBe(new Date(2026, 2, 10).toLocaleDateString(undefined, { weekday: "long", day: "numeric", month: "long" }));
  });

  test("a week keeps the anchor, runs Monday to Sunday and holds whole dates over the change of clocks", async () => {
    vi.setSystemTime(new Date(2026, 2, 26, 10));
    render(<CalendarView />);
    await loaded();
    fireEvent.click(document.querySelector<HTMLElement>('.calendar-cell[data-day="2026-03-05"]') as HTMLElement);
    await press("Week");
    expect(shownDays(".calendar-column")).toEqual(["2026-03-23", "2026-03-24", "2026-03-25", "2026-03-26", "2026-03-27", "2026-03-28", "2026-03-29"]);
    expect(lastQuery()).toMatchObject({ from: "2026-03-22T23:00:00.000Z", to: "2026-03-29T22:00:00.000Z" });
    const short = (day: number) => new Date(2026, 2, day).toLocaleDateString(undefined, { day: "numeric", month: "short" });
    expect(heading()).toBe(`${short(23)} – ${short(29)}`);

    await press("Next");
    expect(shownDays(".calendar-column")[0]).toBe("2026-03-30");
    await press("Agenda");
    expect(lastQuery()).toMatchObject({ from: "2026-04-01T22:00:00.000Z", to: "2026-04-15T22:00:00.000Z" });
    await press("Month");
    expect(heading()).toBe(monthName(2026, 4));
    // Navigation and modes leave the selected day alone: April's grid lacks it, March's shows it.
    expect(document.querySelector(".calendar-day")).toBeNull();
    await press("Previous");
    expect(document.querySelector(".calendar-day h2")?.textContent).toBe(
      new Date(2026, 2, 5).toLocaleDateString(undefined, { weekday: "long", day: "numeric", month: "long" }),
    );
  });
});

describe("entries", () => {
  const books = () => rig.harness.standin.state.books(rig.core.apiOrganization() ?? "");
  const today = () => dayKey(new Date());

  test("sources hide entries from the grid, the day pane and the overdue count; references stay", async () => {
    const now = new Date();
    const at = (hour: number) => new Date(now.getFullYear(), now.getMonth(), now.getDate(), hour).toISOString();
    const world = rig.harness.standin.state.world;
    const [event] = books().events;
    const [todo] = world.todos;
    const [reference] = world.references.filter((r) => r.organizationId === todo?.organizationId);
    if (!event || !todo || !reference) throw new Error("seed lacks a meeting, a to-do or a reference");
    // Five meetings today, one overdue to-do an hour ago and a reference due today; nothing else dated.
    books().events.splice(0, Infinity, ...[0, 1, 2, 3, 4].map((i) => ({ ...event, id: crypto.randomUUID(), title: `Meeting ${i}`, startsAt: at(8 + i), endsAt: null, visibility: "ORG" as const })));
    world.todos.splice(0, Infinity, { ...todo, title: "Late to-do", status: "TODO", dueAt: new Date(now.getTime() - 3_600_000).toISOString() });
    world.references.splice(0, Infinity, { ...reference, title: "Due reference", state: "PROPOSED", dueOn: today() });
    world.invitations.length = 0;
    books().payments.length = 0;
    books().absences.length = 0;
    books().financeDocuments.length = 0;
    books().requests.length = 0;
    for (const record of books().records) record.dueOn = null;

    render(<CalendarView />);
    await loaded();
    const cell = () => document.querySelector<HTMLElement>(`.calendar-cell[data-day="${today()}"]`) as HTMLElement;
    expect(cell().querySelectorAll(".calendar-chip")).toHaveLength(3);
    const onToday = 5 + 1 + (dayKey(world.todos[0]?.dueAt ?? "") === today() ? 1 : 0);
    expect(cell().querySelector(".calendar-more")?.textContent).toBe(`+${onToday - 3} more`);
    expect(document.querySelectorAll(".calendar-day-list button")).toHaveLength(onToday);
    expect(document.querySelector(".calendar-nav .pill.is-bad")?.textContent).toBe("1 overdue");

    for (const label of ["Meetings", "TODOs"]) fireEvent.click(button(label));
    expect(button("Meetings").getAttribute("aria-pressed")).toBe("false");
    expect(document.querySelectorAll(".calendar-chip.source-event, .calendar-chip.source-todo")).toHaveLength(0);
    expect(document.querySelector(".calendar-nav .pill.is-bad")).toBeNull();
    expect([...cell().querySelectorAll(".calendar-chip")].map((chip) => chip.textContent)).toEqual(["Due reference"]);
    expect(within(document.querySelector(".calendar-day") as HTMLElement).getByText("Due reference")).toBeTruthy();

    const calls = rig.calls.length;
    fireEvent.click(button("Meetings"));
    expect(cell().querySelectorAll(".calendar-chip")).toHaveLength(3);
    expect(rig.calls.length).toBe(calls);
  });

  test("a failed load keeps the entries and shows the banner until a load succeeds", async () => {
    render(<CalendarView />);
    await loaded();
    const before = document.querySelectorAll(".calendar-chip").length;
    rig.harness.standin.controls.addFault({ op: "calendar", kind: "status", status: 500, envelope: null, times: 1 });
    await press("Mine");
    expect(screen.getByText("The calendar could not be loaded. Mail is unaffected.")).toBeTruthy();
    expect(document.querySelectorAll(".calendar-chip").length).toBe(before);
    await press("Company");
    expect(lastQuery().scope).toBe("company");
    expect(screen.queryByText("The calendar could not be loaded. Mail is unaffected.")).toBeNull();
  });

  test("opening entries by what they stand for", async () => {
    const item = (targetKind: string | null, targetId: string | null) => ({
      id: `x:${targetKind}`, source: "todo" as const, title: `To ${targetKind}`, subtitle: null, startsAt: new Date().toISOString(), endsAt: null,
      allDay: true, overdue: true, cancelled: false, targetKind, targetId, rsvp: null,
    });
    const { openCalendarItem } = await import("./openCalendarItem.js");
    const openMeeting = vi.fn();
    const record = vi.spyOn(useManagementStore.getState(), "openRecord").mockResolvedValue();
    const cases: [ReturnType<typeof item>, () => unknown, unknown][] = [
      [item("event", "m-1"), () => openMeeting.mock.calls.at(-1)?.[0], "m-1"],
      [item("todo", null), () => useNavigationStore.getState().view, "work"],
      [item("document", null), () => useNavigationStore.getState().view, "documents"],
      [item("payment", "p-1"), () => [useNavigationStore.getState().view, useNavigationStore.getState().focusPaymentId], ["payments", "p-1"]],
      [item("record", "r-1"), () => [useManagementStore.getState().workspace, record.mock.calls.at(-1)?.[0]], ["management", "r-1"]],
    ];
    for (const [entry, read, expected] of cases) {
      act(() => useNavigationStore.getState().setView("calendar"));
      openCalendarItem(entry, openMeeting);
      expect(read()).toEqual(expected);
    }
    act(() => useNavigationStore.getState().setView("calendar"));
    openCalendarItem(item("email", null), openMeeting);
    openCalendarItem(item("unknown", "u-1"), openMeeting);
    expect(useNavigationStore.getState().view).toBe("calendar");
    expect(openMeeting).toHaveBeenCalledTimes(1);
    await settle(50);
  });
});
