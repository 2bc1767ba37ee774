import { describe, expect, test } from "vitest";
import { buildReference, buildTodo } from "../../../core/contract/fixtures/index.js";
import { isEmptySheet, lastHeardLabel, openMoneyLabel, runsLabel, waitingFact } from "./jobSheetText.js";
import { contactInitials, fileSizeKb, historyLabel, historyTone, openPoints, taskGroups, taskLine } from "./sideText.js";

const hour = 3_600_000;

describe("job sheet wording", () => {
  test.each([
    [{ startsOn: "2026-03-02", endsOn: "2026-03-09" }, /^\S.* – \S.*$/],
    [{ startsOn: "2026-03-02", endsOn: null }, /^from /],
    [{ startsOn: null, endsOn: "2026-03-09" }, /^until .*2026$/],
    [{ startsOn: null, endsOn: null }, /^$/],
  ])("runs %j", (dates, shape) => {
    expect(runsLabel(dates)).toMatch(shape);
  });

  test("a start date reads as that day wherever the user is", () => {
    const tenth = new Date(2026, 4, 10).toLocaleDateString(undefined, { day: "numeric", month: "short", year: "numeric" });
    expect(runsLabel({ startsOn: "2026-05-10", endsOn: null })).toBe(`from ${tenth}`);
  });

  test.each([
    [2 * hour, "today"],
    [-5 * hour, "today"],
    [30 * hour, "yesterday"],
    [72 * hour + 1, "3 days ago"],
  ])("last heard %i ms ago", (ago, text) => {
    const now = Date.parse("2026-05-10T12:00:00Z");
    expect(lastHeardLabel(new Date(now - ago).toISOString(), now)).toBe(text);
  });

  test("open money has no decimals and drops the space without a currency", () => {
    expect(openMoneyLabel(425_000, "EUR")).toBe(`${(4250).toLocaleString()} EUR`);
    expect(openMoneyLabel(425_000, null)).toBe((4250).toLocaleString());
  });

  test.each([
    [{}, true],
    [{ financePendingMinor: 0 }, true],
    [{ ownerName: "Priya" }, false],
    [{ financePendingMinor: 100 }, false],
    [{ areaId: "1c5b2f84-5e4c-4f3a-9a73-4ac2e0f4b001" }, false],
    [{ waitingOn: "CLIENT" as const }, false],
    [{ primaryCompanyName: "Nordvik Timber" }, false],
  ])("a sheet with %j is empty: %s", (fields, empty) => {
    const reference = buildReference({
      startsOn: null, endsOn: null, dueOn: null, areaId: null, ownerName: null, primaryCompanyName: null, waitingOn: null, financePendingMinor: null, ...fields,
    });
    expect(isEmptySheet(reference)).toBe(empty);
  });

  test.each([
    ["CLIENT", "the client"],
    ["INTERNAL", "us"],
    ["SOMETHING", null],
    [null, null],
  ])("waiting on %s reads %s", (value, fact) => {
    expect(waitingFact(value)).toBe(fact);
  });
});

describe("side column wording", () => {
  test("cancelled tasks are nowhere; waiting and in-progress ones are open", () => {
    const todos = ["TODO", "DONE", "CANCELLED", "WAITING", "IN_PROGRESS"].map((status) => buildTodo({ status: status as "TODO", title: status }));
    const { open, done } = taskGroups(todos);
    expect(open.map((t) => t.title)).toEqual(["TODO", "WAITING", "IN_PROGRESS"]);
    expect(done.map((t) => t.title)).toEqual(["DONE"]);
  });

  test.each([
    [{ detail: "the carrier confirms", waitingOn: "SUPPLIER", waitingContactName: "Ana" }, "done when the carrier confirms"],
    [{ detail: null, waitingOn: "SUPPLIER", waitingContactName: null }, "waiting on supplier"],
    [{ detail: null, waitingOn: "CLIENT", waitingContactName: "Ana Ruiz" }, "waiting on Ana Ruiz"],
    [{ detail: null, waitingOn: null, waitingContactName: null }, null],
  ] as const)("task line of %j", (fields, line) => {
    expect(taskLine(fields)).toBe(line);
  });

  test("open points are the first six texts of the memory's outstanding list", () => {
    const outstanding = ["a", "b", 3, "c", "d", "e", "f", "g", "h"];
    expect(openPoints({ structured: { outstanding } })).toEqual(["a", "b", "c", "d", "e", "f"]);
    expect(openPoints({ structured: { outstanding: "no" } })).toEqual([]);
    expect(openPoints(null)).toEqual([]);
  });

  test.each([
    ["reference.created", "Created", "green"],
    ["reference.email_unlinked", "A message was unlinked", "orange"],
    ["reference.merged_out", "reference.merged_out", "purple"],
    ["email.received", "Message received", "blue"],
    ["todo.created", "Task added", "green"],
    ["file.scanned", "file.scanned", "blue"],
    ["toString", "toString", "blue"],
  ])("history %s", (action, label, tone) => {
    expect([historyLabel(action), historyTone(action)]).toEqual([label, tone]);
  });

  test.each([
    ["ana maria lopez", "AM"],
    ["  Ana  ", "A"],
    ["élodie durand", "ÉD"],
    ["", ""],
  ])("initials of %j", (name, initials) => {
    expect(contactInitials(name)).toBe(initials);
  });

  test.each([
    [100, 1],
    [1536, 2],
    [0, 1],
    [1024 * 10, 10],
  ])("%i bytes show %i KB", (bytes, kb) => {
    expect(fileSizeKb(bytes)).toBe(kb);
  });
});
