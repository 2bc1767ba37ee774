import { useId, useLayoutEffect } from "react";
import { ApiError } from "../core/api/errors.js";
import { FieldCheckError, formFieldProblem, type FieldCheck } from "../core/contract/index.js";
import type { WriteOutcome } from "./useWrite.js";

/** Why a form's write did not land, and the fields the server named in its refusal, first named first. */
export interface Refusal {
  text: string;
  fields: readonly string[];
}

/**
 * The fields a refusal names in its details (`issues[].path`), each once: the server's, or the
 * form's own check that stopped the write before it was sent.
 */
function refusedFields(failure: unknown): string[] {
  const issues = failure instanceof ApiError || failure instanceof FieldCheckError ? failure.details?.issues : undefined;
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

/** Whether the refusal names the field, or a part of it: `emails.1` names `emails`. */
const names = (refusal: Refusal | null, field: string) => refusal?.fields.some((path) => path === field || path.startsWith(`${field}.`)) ?? false;

/** The refusal of a form's own check of its fields, before anything is sent; null when they all fit. */
export function checkedRefusal(fields: readonly FieldCheck[]): Refusal | null {
  const problem = formFieldProblem(fields);
  return problem && { text: problem.text, fields: problem.field === undefined ? [] : [problem.field] };
}

/** The attributes by which an input is known to a refusal and says whether it is the one refused. */
export interface FieldMarks {
  name: string;
  "aria-invalid": true | undefined;
  "aria-describedby": string | undefined;
}

/** The marks of an input the refusal may name: invalid, and described by the refusal's text, while it names it. */
export function fieldMarks(refusal: Refusal | null, field: string, textId: string): FieldMarks {
  const named = names(refusal, field);
  return { name: field, "aria-invalid": named || undefined, "aria-describedby": named ? textId : undefined };
}

/**
 * Puts the focus on the first input the refusal names, inside the dialog, drawer or form that says
 * the refusal (under the text's id) and so sent it.
 */
function focusRefused(textId: string, refusal: Refusal | null): void {
  const within = document.getElementById(textId)?.closest<HTMLElement>("[role='dialog'], form");
  if (!within || !refusal) return;
  const inputs = [...within.querySelectorAll<HTMLElement & { name: string }>("input[name], select[name], textarea[name]")];
  for (const path of refusal.fields) {
    const input = inputs.find((candidate) => path === candidate.name || path.startsWith(`${candidate.name}.`));
    if (input) return input.focus();
  }
}

/**
 * The id a form's refusal text goes under and the marks of the inputs it may name; the focus goes
 * to the first input a new refusal names.
 */
export function useRefusalMarks(refusal: Refusal | null): { textId: string; marks: (field: string) => FieldMarks } {
  const textId = useId();
  useLayoutEffect(() => focusRefused(textId, refusal), [textId, refusal]);
  return { textId, marks: (field) => fieldMarks(refusal, field, textId) };
}
