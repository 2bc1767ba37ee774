import { describe, expect, test } from "vitest";
import { activityPhrase, dueFlagClass, formatAge, formatShortDate, handoverStateLabel } from "./teamFormat.js";

const now = Date.parse("2026-03-10T12:00:00.000Z");
const ago = (ms: number) => new Date(now - ms).toISOString();
const MINUTE = 60_000;

describe("team overview texts", () => {
  test.each([
    ["OPEN", "in progress"],
    ["COMPLETE", "complete"],
    ["PARTLY_ACCEPTED", "partly accepted"],
  ])("a handover in state %s reads %j", (state, label) => {
    expect(handoverStateLabel(state)).toBe(label);
  });

  test.each([
    [ago(30_000), "now"],
    [ago(-5 * MINUTE), "now"],
    [ago(59 * MINUTE), "59m"],
    [ago(61 * MINUTE), "1h"],
    [ago(23 * 60 * MINUTE + 59 * MINUTE), "23h"],
    [ago(25 * 60 * MINUTE), "1d"],
    ["not a moment", ""],
  ])("age of %s reads %j", (moment, text) => {
    expect(formatAge(moment, now)).toBe(text);
  });

  test.each([
    [ago(-10 * 60 * MINUTE), "due-flag is-today"],
    [ago(24 * 60 * MINUTE), "due-flag is-overdue"],
    [ago(-7 * 24 * 60 * MINUTE), "due-flag"],
    ["not a day", "due-flag"],
  ])("due at %s is flagged %j", (dueAt, flag) => {
    expect(dueFlagClass(dueAt, now)).toBe(flag);
  });

  test.each([
    ["todo.completed", "completed a TODO"],
    ["payment.sent_back.by_owner", "payment sent back by owner"],
    ["constructor", "constructor"],
    ["__proto__", "  proto  "],
  ])("activity %s reads %j", (action, phrase) => {
    expect(activityPhrase(action)).toBe(phrase);
  });

  test.each([
    [null, "—"],
    ["", "—"],
    ["next week", "next week"],
    ["2026-05-10", new Date(2026, 4, 10).toLocaleDateString(undefined, { day: "numeric", month: "short" })],
  ])("short date of %j reads %j", (value, text) => {
    expect(formatShortDate(value)).toBe(text);
  });
});
