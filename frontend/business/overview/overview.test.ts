import { describe, expect, test } from "vitest";
import { buildBusinessNavigation } from "../../core/contract/fixtures/index.js";
import { tileStyle } from "./overviewTileStyles.js";
import { setupSteps, stepPage } from "./setupSteps.js";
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

describe("the page a set-up step opens", () => {
  const entry = (key: string, moduleKey: string) => ({ key, moduleKey, label: key, status: "READY" as const });
  const held = (...entries: ReturnType<typeof entry>[]) => buildBusinessNavigation({ sections: [{ category: "ORGANIZATION", label: "Organisation", entries }] });
  const team = setupSteps[0];
  test.each([
    ["its own key where the navigation holds it", held(entry("people.team", "people"), entry("people.directory", "people")), "people.directory"],
    ["else its module's first page", held(entry("people.team", "people"), entry("people.board", "people")), "people.team"],
    ["none while no page of its module is there", held(entry("crm.customers", "crm")), null],
    ["its own key before any navigation came", null, "people.directory"],
  ])("%s", (_case, navigation, page) => {
    expect(team && stepPage(navigation, team)).toBe(page);
  });
});
