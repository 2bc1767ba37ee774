import { describe, expect, test } from "vitest";
import { tileStyle } from "./overviewTileStyles.js";
import { tileValue } from "./tileValue.js";

describe("tile styles", () => {
  test.each([
    ["open_receivables", "euro", "green", "No open receivables"],
    ["OPEN_RECEIVABLES_TOTAL", "euro", "green", "No open receivables"],
    ["payments_by_people", "receipt", "amber", "Nothing due to pay"],
    ["people_departments", "users", "teal", "Invite your team"],
    ["company_contacts", "users", "purple", "Add your first company"],
    ["active_jobs", "grid", "blue", ""],
  ])("%s looks like %s and %s", (key, icon, tone, hint) => {
    expect(tileStyle(key)).toEqual({ icon, tone, hint });
  });
});

describe("tile values", () => {
  const grouped = (n: number) => new Intl.NumberFormat().format(n);
  test.each([
    ["euros in whole units", { kind: "money", value: 123_456, currency: "EUR" }, `€${grouped(1235)}`],
    ["money without a currency in euros", { kind: "money", value: 50 }, "€1"],
    ["another currency after the figure", { kind: "money", value: 250_000, currency: "SEK" }, `${grouped(2500)} SEK`],
    ["a count grouped", { kind: "count", value: 12_345 }, grouped(12_345)],
  ] as const)("%s", (_what, tile, text) => {
    expect(tileValue(tile)).toBe(text);
  });
});
