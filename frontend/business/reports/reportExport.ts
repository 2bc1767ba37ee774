import type { BusinessReport } from "../../core/contract/index.js";
import { saveCsv } from "../../core/desktop/index.js";
import { reportCsv, reportFileName } from "./reports.js";

/** Saves one report into the Downloads folder, named after its key. */
export const exportReportCsv = (report: BusinessReport) => saveCsv(reportCsv(report), reportFileName(report.key));
