import { afterEach, describe, expect, test } from "vitest";
import { buildWorkRequest } from "../../core/contract/fixtures/index.js";
import type { WorkRequest, WorkRequestState } from "../../core/contract/index.js";
import { dueDayText, requestLine, requestMoves, requestStateLabel, type RequestBox } from "./requestRows.js";

const request = (change: Partial<WorkRequest>) => buildWorkRequest({ sender: { name: "Priya Nair" }, recipient: { name: "Jonas Berg" }, ...change });

describe("the moves a box offers", () => {
  test.each<[RequestBox, WorkRequestState, string[]]>([
    ["inbox", "PENDING", ["Start", "Done", "Decline"]],
    ["inbox", "IN_PROGRESS", ["Done", "Decline"]],
    ["sent", "PENDING", ["Withdraw"]],
    ["sent", "IN_PROGRESS", ["Withdraw"]],
    ["inbox", "DONE", []],
    ["inbox", "DECLINED", []],
    ["sent", "CANCELLED", []],
    ["sent", "DONE", []],
  ])("%s, %s: %j", (box, state, labels) => {
    expect(requestMoves(box, state).map((move) => move.label)).toEqual(labels);
  });
});

describe("who asked whom", () => {
  test.each<[string, RequestBox, Partial<WorkRequest>, string]>([
    ["a colleague's ask", "inbox", {}, "from Priya Nair"],
    ["a portal ask names its account", "inbox", { origin: "PORTAL", portalAccountName: "Karin Ek" }, "from Karin Ek · Client portal"],
    ["a portal ask without an account", "inbox", { origin: "PORTAL" }, "from a client · Client portal"],
    ["no sender", "inbox", { sender: null }, "from —"],
    ["a sender without a name", "inbox", { sender: { name: "" } }, "from —"],
    ["my ask", "sent", { origin: "PORTAL" }, "to Jonas Berg"],
    ["no recipient", "sent", { recipient: null }, "to —"],
  ])("%s", (_case, box, change, line) => {
    expect(requestLine(box, request(change))).toBe(line);
  });

  test("a due day follows", () => {
    const dueAt = "2026-03-05T14:30:00.000Z";
    expect(requestLine("inbox", request({ dueAt }))).toBe(`from Priya Nair · due ${dueDayText(dueAt)}`);
  });
});

describe("due days", () => {
  const zone = process.env.TZ;
  afterEach(() => {
    if (zone === undefined) delete process.env.TZ;
    else process.env.TZ = zone;
  });
  const localDay = (year: number, month: number, day: number) =>
    new Date(year, month - 1, day).toLocaleDateString(undefined, { year: "numeric", month: "short", day: "numeric" });

  test.each(["America/Los_Angeles", "Pacific/Kiritimati", "UTC"])("a picked day reads as that day in %s", (timeZone) => {
    process.env.TZ = timeZone;
    expect(dueDayText("2026-03-05T00:00:00.000Z")).toBe(localDay(2026, 3, 5));
    expect(dueDayText("2026-03-05T00:00Z")).toBe(localDay(2026, 3, 5));
  });

  test("any other moment reads as its local day", () => {
    process.env.TZ = "America/Los_Angeles";
    expect(dueDayText("2026-03-05T03:00:00.000Z")).toBe(localDay(2026, 3, 4));
  });
});

test.each([
  ["IN_PROGRESS", "in progress"],
  ["PENDING", "pending"],
  ["ON_HOLD", "on hold"],
  ["constructor", "constructor"],
])("a request in state %s reads %j", (state, label) => {
  expect(requestStateLabel(state)).toBe(label);
});
