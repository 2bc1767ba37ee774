import type { Tone } from "../../core/money/index.js";

// The fixed texts of the payment screens that depend on what the server sent.

const actorTexts: Record<string, string> = {
  "payment.created": "raised this payment",
  "payment.confirmed": "confirmed the amount",
  "payment.updated": "corrected the details",
  "payment.sent": "sent it on",
  "payment.approved": "approved it",
  "payment.rejected": "declined it",
  "payment.processing": "started processing",
  "payment.needs_info": "asked for information",
  "payment.blocked": "blocked it",
  "payment.paid": "marked it paid",
  "payment.cancelled": "cancelled it",
  "payment.document_attached": "attached a document",
};

const plainTexts: Record<string, string> = {
  "payment.approval_requested": "Waiting for approval",
  "payment.check_passed": "Checked against the contract: passed",
  "payment.check_mismatch": "Checked against the contract: does not match",
  "payment.check_missing": "No contract to check against",
};

/** One line of a payment's trail; an entry without an actor was made by Zarim itself. */
export function paymentActivityText(action: string, actorName: string | null): string {
  const plain = plainTexts[action];
  if (plain !== undefined) return plain;
  const words = actorTexts[action];
  if (words !== undefined) return `${actorName ?? "Zarim"} ${words}`;
  return action.replace("payment.", "").replaceAll("_", " ");
}

/** Where the due date came from. */
export function dueSourceText(source: string): string {
  if (source === "CONTRACT_TERMS") return "Based on contract payment terms";
  if (source === "MANUAL") return "Entered by hand";
  return `From the ${source.toLowerCase()}`;
}

const outcomeBadges: Record<string, [Tone, string]> = {
  PASSED: ["ok", "Passed"],
  MISMATCH: ["bad", "Mismatch"],
  MISSING: ["neutral", "Missing"],
};

export function checkOutcomeBadge(outcome: string): [Tone, string] {
  return outcomeBadges[outcome] ?? ["neutral", "Unknown"];
}

export function checkKindLabel(kind: string): string {
  if (kind === "AMOUNT") return "Amount";
  if (kind === "DUE_DATE") return "Due date";
  return "Contract";
}

export const documentRoleText = (role: string) => role.replaceAll("_", " ").toLowerCase();

const imageEndings = new Set(["png", "jpg", "jpeg", "gif", "webp", "bmp", "avif"]);
const textEndings = new Set(["txt", "csv", "md", "log", "json", "xml"]);

/** The type the preview opens a contract file as, from its name. */
export function previewMimeType(filename: string): string {
  const name = filename.toLowerCase();
  const dot = name.lastIndexOf(".");
  const ending = dot < 0 ? "" : name.slice(dot + 1);
  if (ending === "pdf") return "application/pdf";
  if (imageEndings.has(ending)) return "image/*";
  if (textEndings.has(ending)) return "text/plain";
  return "application/octet-stream";
}
