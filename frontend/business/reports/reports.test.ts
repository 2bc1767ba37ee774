import { describe, expect, it } from "vitest";
import type { BusinessReport } from "../../core/contract/index.js";
import { reportBarWidth, reportCsv, reportFileName, reportMaximum } from "./reports.js";

describe("reportBarWidth", () => {
  it.each([
    [5, 0, "0%"],
    [-3, -1, "0%"],
    [100, 100, "100%"],
    [1, 100, "2%"],
    [0, 100, "2%"],
    [1, 200, "2%"],
    [5, 200, "3%"],
    [1, 3, "33%"],
    [2, 3, "67%"],
    [37, 200, "19%"],
  ])("%d of %d is %s", (value, maximum, width) => {
    expect(reportBarWidth(value, maximum)).toBe(width);
  });

  it("takes 0 as the largest value when no row is above 0", () => {
    expect(reportMaximum([{ value: -5 }, { value: -1 }])).toBe(0);
    expect(reportMaximum([])).toBe(0);
    expect(reportMaximum([{ value: 100 }, { value: 1 }])).toBe(100);
  });
});

describe("reportCsv", () => {
  it("writes money in units with two decimals, counts plainly, and quotes a label with a comma", () => {
    const report: BusinessReport = {
      key: "k",
      title: "T",
      kind: "money",
      rows: [
        { label: "October", value: 123_456, count: 4, currency: "EUR" },
        { label: "North, core", value: -2_500, count: 2 },
      ],
    };
    expect(reportCsv(report)).toBe('Label,Value,Count\r\nOctober,1234.56,4\r\n"North, core",-25.00,2');
  });

  it("writes a count value as the number it is", () => {
    expect(reportCsv({ key: "k", title: "T", kind: "count", rows: [{ label: "=risky", value: 12, count: 12 }] })).toBe("Label,Value,Count\r\n'=risky,12,12");
  });
});

describe("reportFileName", () => {
  it.each([
    ["payments_by_month", "payments_by_month.csv"],
    ["margins/by region 2025", "marginsbyregion2025.csv"],
    ["../../etc/passwd", "....etcpasswd.csv"],
    ["Ärenden", "renden.csv"],
    ["///", "report.csv"],
    ["..", "report.csv"],
    ["", "report.csv"],
  ])("%j is saved as %s", (key, name) => {
    expect(reportFileName(key)).toBe(name);
  });
});
