import type { AuditEvent } from "../../core/contract/index.js";
import { saveCsv } from "../../core/desktop/index.js";
import { auditCsv, auditFileName } from "./auditTrail.js";

/** Saves the events shown, in their order, into the Downloads folder. */
export const exportAuditCsv = (events: readonly AuditEvent[], now = new Date()) => saveCsv(auditCsv(events), auditFileName(now));
