import type { Reference } from "../../core/contract/index.js";
import { normalizeCode } from "../../work/index.js";

// How the rail's ask box reads a question: a reference code in it, and whether it asks to make
// a reference for that code.

const proposalCode = /[A-Za-z]{0,4}[-# ]?(\d{4,})/;
const lookupCode = /[A-Za-z]{0,4}[-# ]?(\d{5,})/;
const creationIntent = /\b(?:make|create|add|start|new|crea|crear|haz|nueva)\b[^.?]*?\brefer/i;

/** The digits to propose a reference from, when the question asks to make one for a code. */
export function proposalDigits(question: string): string | null {
  const match = proposalCode.exec(question);
  return match?.[1] && creationIntent.test(question) ? match[1] : null;
}

export interface NamedCode {
  /** The whole match, normalised. */
  code: string;
  digits: string;
}

/** The first code of at least five digits in the question. */
export function namedCode(question: string): NamedCode | null {
  const match = lookupCode.exec(question);
  return match?.[1] ? { code: normalizeCode(match[0]), digits: match[1] } : null;
}

/** The first reference carrying the code, by its normalised value or by its digits alone. */
export function referenceNamed(named: NamedCode, references: Reference[]): Reference | null {
  return (
    references.find((reference) =>
      reference.externalIds.some((id) => {
        const value = normalizeCode(id.value);
        return value === named.code || value === named.digits;
      }),
    ) ?? null
  );
}

export const askPeriods = [
  { label: "Last 30 days", value: "30 days" },
  { label: "Last 90 days", value: "90 days" },
  { label: "Last year", value: "year" },
  { label: "Everything", value: "full history" },
] as const;

/** The question with the place and period chosen in the narrowing row. */
export const narrowedQuestion = (question: string, place: string, period: string): string =>
  `${question}\n(Answer using ${place}, limited to the last ${period}.)`;
