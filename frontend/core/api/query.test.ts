import { expect, test } from "vitest";
import { givenQuery, namedQuery, nonEmptyQuery, segment, toQuery } from "./query.js";

const mixed = { zero: 0, off: false, empty: "", none: null, absent: undefined };

test.each([
  { rule: "A", query: toQuery(mixed), expected: "?zero=0&off=false" },
  { rule: "B", query: nonEmptyQuery(mixed), expected: "" },
  { rule: "C", query: givenQuery(mixed), expected: "?zero=0&off=false&none=null" },
  { rule: "A, empty record", query: toQuery({}), expected: "" },
  { rule: "A, form encoding", query: toQuery({ q: "a b&c=d/é", limit: 60, unread: true }), expected: "?q=a+b%26c%3Dd%2F%C3%A9&limit=60&unread=true" },
  { rule: "B, kept values", query: nonEmptyQuery({ search: "acme", page: 2 }), expected: "?search=acme&page=2" },
  {
    rule: "D, fixed order whatever the record's",
    query: namedQuery({ limit: 60, folderId: "", mailboxId: "m1" }, ["mailboxId", "folderId", "limit"]),
    expected: "?mailboxId=m1&limit=60",
  },
  { rule: "D, flag", query: namedQuery({ mailboxId: null, reply: true }, ["mailboxId", "reply"]), expected: "?reply=true" },
])("rule $rule", ({ query, expected }) => {
  expect(query).toBe(expected);
});

test("a path segment encodes a space as %20 and a slash", () => {
  expect(segment("a b/c")).toBe("a%20b%2Fc");
});
