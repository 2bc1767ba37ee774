import { ApiError } from "../core/api/errors.js";
import type { WriteOutcome } from "./useWrite.js";

/** Why a form's write did not land, and the fields the server named in its refusal, first named first. */
export interface Refusal {
  text: string;
  fields: readonly string[];
}

/** The fields a refusal names in its details (`issues[].path`), each once. */
function refusedFields(failure: unknown): string[] {
  const issues = failure instanceof ApiError ? failure.details?.issues : undefined;
  if (!Array.isArray(issues)) return [];
  const paths = issues.flatMap((issue: unknown) => {
    const path = typeof issue === "object" && issue !== null ? (issue as { path?: unknown }).path : undefined;
    return typeof path === "string" && path !== "" ? [path] : [];
  });
  return [...new Set(paths)];
}

/** The refusal of a write that failed; null for one that landed or never ran. */
export function refusalOf(outcome: WriteOutcome<unknown>): Refusal | null {
  if (outcome.done || outcome.text === undefined) return null;
  return { text: outcome.text, fields: refusedFields(outcome.failure) };
}

/** The marks of an input the refusal may name: invalid, and described by the refusal's text, while it names it. */
export function fieldMarks(refusal: Refusal | null, field: string, textId: string) {
  const named = refusal?.fields.includes(field) ?? false;
  return { name: field, "aria-invalid": named || undefined, "aria-describedby": named ? textId : undefined };
}

/**
 * Puts the focus on the first input the refusal names, inside the dialog or drawer that says the
 * refusal (under the text's id) and so sent it.
 */
export function focusRefused(textId: string, refusal: Refusal | null): void {
  const first = refusal?.fields[0];
  const within = document.getElementById(textId)?.closest<HTMLElement>("[role='dialog']");
  if (!within || first === undefined) return;
  within.querySelector<HTMLElement>(`[name="${CSS.escape(first)}"]`)?.focus();
}
