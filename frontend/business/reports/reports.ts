import type { BusinessReport, ReportRow } from "../../core/contract/index.js";
import { csvText, hundredths } from "../../core/csv.js";

/** The Business view that holds a known report's rows. */
export const reportRowViews: ReadonlyMap<string, string> = new Map([
  ["payables_by_status", "finance.dashboard"],
  ["payments_by_month", "finance.dashboard"],
  ["references_by_state", "operations.records"],
  ["people_by_department", "people.directory"],
]);

/** The largest row value of a report, or 0 when none is above 0. */
export const reportMaximum = (rows: readonly Pick<ReportRow, "value">[]) => Math.max(0, ...rows.map((row) => row.value));

/** A row's bar as a share of the largest value, in whole percent, halves up, never under 2 %. */
export function reportBarWidth(value: number, maximum: number): string {
  if (maximum <= 0) return "0%";
  return `${Math.max(2, Math.floor((value / maximum) * 100 + 0.5))}%`;
}

export function reportCsv(report: BusinessReport): string {
  return csvText(
    ["Label", "Value", "Count"],
    report.rows.map((row) => [row.label, report.kind === "money" ? hundredths(row.value) : row.value, row.count]),
  );
}

/** The report's key kept to letters, digits, dots, underscores and hyphens; "report.csv" when nothing usable is left. */
export function reportFileName(key: string): string {
  const safe = key.replace(/[^A-Za-z0-9._-]/g, "");
  return /^\.*$/.test(safe) ? "report.csv" : `${safe}.csv`;
}
