import { buildRule } from "../../core/contract/fixtures/index.js";
import { describe, expect, test } from "vitest";
import type { OrganizationAllowance } from "../../core/contract/index.js";
import { allowanceTone, askingLine, cleanShare, organizationMeter } from "./allowanceFigures.js";

const allowance = (changes: Partial<OrganizationAllowance>): OrganizationAllowance => ({
  creditLimit: 2000,
  creditsUsed: 1250,
  percentUsed: 63,
  periodEnd: "2026-03-14",
  seatsUsingAi: 2,
  seatsWithAllowance: 3,
  members: [],
  ...changes,
});

describe("the allowance meter", () => {
  test.each([
    [0, "ai"],
    [74, "ai"],
    [75, "warn"],
    [89, "warn"],
    [90, "bad"],
    [120, "bad"],
  ] as const)("%i %% used gives the tone %s", (percentUsed, tone) => {
    expect(allowanceTone(allowance({ percentUsed }))).toBe(tone);
  });

  test("without an allowance the tone is ai and no meter shows", () => {
    expect(allowanceTone(null)).toBe("ai");
    expect(organizationMeter(null)).toBeNull();
  });

  test("a limit of 0 shows no meter, though the tile keeps its percentage", () => {
    expect(organizationMeter(allowance({ creditLimit: 0, percentUsed: 80 }))).toBeNull();
    expect(allowanceTone(allowance({ creditLimit: 0, percentUsed: 80 }))).toBe("warn");
  });

  test("the meter groups the credits and names the renewal day", () => {
    const meter = organizationMeter(allowance({ creditsUsed: 12500, creditLimit: 20000, percentUsed: 63 }));
    expect(meter?.percent).toBe(63);
    expect(meter?.label).toBe("63% of the organisation allowance used");
    expect(meter?.right).toMatch(/^12,500 of 20,000 credits · renews (14 Mar|Mar 14)$/);
  });

  test("a renewal day that does not parse is shown as sent", () => {
    expect(organizationMeter(allowance({ periodEnd: "end of month" }))?.right).toBe("1,250 of 2,000 credits · renews end of month");
  });
});

describe("the rules' clean share", () => {
  test.each([
    ["no rules", [], null],
    ["rules that never ran", [[0, 0], [0, 0]], null],
    ["19 applied and 1 failed", [[19, 1]], 95],
    ["summed over the rules", [[2, 0], [0, 1]], 67],
    ["only failures", [[0, 3]], 0],
  ] as const)("%s: %j", (_name, runs, share) => {
    expect(cleanShare(runs.map(([applied, failed]) => buildRule({ applied, failed })))).toBe(share);
  });
});

test.each([
  [1, "1 person is asking for more allowance"],
  [3, "3 people are asking for more allowance"],
])("%i open request(s): %s", (count, line) => {
  expect(askingLine(count)).toBe(line);
});
