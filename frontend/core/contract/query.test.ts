import { describe, expect, it } from "vitest";
import { RecordQuery } from "./businessRecords";
import { CalendarQuery } from "./calendar";
import { MessageQuery } from "./mailRecords";
import { readQuery } from "./query";

const read = (schema: Parameters<typeof readQuery>[0], query: string) => readQuery(schema, new URLSearchParams(query));

describe("readQuery", () => {
  it.each([
    ["the default page size when no limit is sent", "", { limit: 50 }],
    ["the limit as a number", "limit=60", { limit: 60 }],
    ["a set flag", "unreadOnly=true", { unreadOnly: true, limit: 50 }],
    ["a flag that is not the text true as not set", "unreadOnly=false&starredOnly=1", { limit: 50 }],
    ["an empty text as left out", "search=&from=", { limit: 50 }],
    ["the page cursor", "before=2025-03-14T09:30:00.000Z", { before: "2025-03-14T09:30:00.000Z", limit: 50 }],
  ])("reads %s", (_name, query, expected) => {
    expect(read(MessageQuery, query).data).toStrictEqual(expected);
  });

  it.each([
    ["a limit of 0", "limit=0"],
    ["a limit of 201", "limit=201"],
    ["a limit that is not a number", "limit=sixty"],
    ["a cursor with an offset", "before=2025-03-14T09:30:00+01:00"],
    ["an unknown direction", "direction=inbound"],
  ])("refuses %s", (_name, query) => {
    expect(read(MessageQuery, query).success).toBe(false);
  });

  it("keeps a record list's cursor as the server's text", () => {
    expect(read(RecordQuery, "before=opaque-42&limit=20").data).toStrictEqual({ limit: 20, before: "opaque-42" });
  });

  it("gives the calendar its default scope and demands its range", () => {
    const range = "from=2025-03-01T00:00:00.000Z&to=2025-04-01T00:00:00.000Z";
    expect(read(CalendarQuery, range).data).toMatchObject({ scope: "all" });
    expect(read(CalendarQuery, "from=2025-03-01T00:00:00.000Z").success).toBe(false);
  });
});
