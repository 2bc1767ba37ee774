// What is wrong with a value that breaks the contract, worded for the person who typed it:
// "Name: at most 80 characters". The stand-in's refusals and the forms' own checks both say it
// this way.
import type { z } from "zod";

export type ContractIssue = z.core.$ZodIssue;

/** Parts of field names written in capitals. */
const capitals = new Set(["imap", "smtp", "url", "vat", "iban"]);

/** A field's name as a person reads it: `lines.0.unitPriceMinor` is "Unit price". */
export function fieldLabel(path: readonly PropertyKey[]): string {
  const key = [...path].reverse().find((part): part is string => typeof part === "string");
  if (!key) return "";
  const words = key
    .replace(/(Minor|Id|Ids)$/, "")
    .split(/(?=[A-Z])|[_\s]+/)
    .filter(Boolean)
    .map((word) => (capitals.has(word.toLowerCase()) ? word.toUpperCase() : word.toLowerCase()));
  const label = words.join(" ");
  return label.charAt(0).toUpperCase() + label.slice(1);
}

// zod's own messages begin so; a message a schema gives in their place is a sentence for people.
const zodWording = /^(Invalid|Too (big|small)|Expected|Unrecognized)\b/;

/** Nothing given: a cleared text or number field reads as empty text or NaN. */
const isEmpty = (input: unknown) => input === undefined || input === null || input === "" || Number.isNaN(input);

function sizeSentence(issue: Extract<ContractIssue, { code: "too_big" | "too_small" }>): string {
  const big = issue.code === "too_big";
  const limit = Number(big ? issue.maximum : issue.minimum);
  if (issue.origin === "string") {
    if (!big && (isEmpty(issue.input) || (limit === 1 && !issue.exact))) return "required";
    const count = `${limit} character${limit === 1 ? "" : "s"}`;
    return issue.exact ? `exactly ${count}` : `${big ? "at most" : "at least"} ${count}`;
  }
  if (issue.origin === "array" || issue.origin === "set") {
    if (!big && limit === 1) return "choose at least one";
    return `${big ? "at most" : "at least"} ${limit} item${limit === 1 ? "" : "s"}`;
  }
  if (issue.origin === "date") return big ? "too late" : "too early";
  if (big) return issue.inclusive ? `at most ${limit}` : `less than ${limit}`;
  return issue.inclusive ? `at least ${limit}` : `more than ${limit}`;
}

function formatSentence(issue: Extract<ContractIssue, { code: "invalid_format" }>): string {
  if (issue.format === "email") return "use an e-mail address such as name@example.com";
  if (issue.format === "date") return "use a date such as 2026-03-31";
  if (issue.format === "datetime") return "use a date and time";
  if (issue.format === "url") return "use a web address such as https://example.com";
  return "not in the expected form";
}

/** The innermost issue a union's closest branch raises, with its full path. */
function closestBranch(issue: Extract<ContractIssue, { code: "invalid_union" }>): ContractIssue | undefined {
  const branches = issue.errors.filter((branch) => branch.length > 0).sort((a, b) => a.length - b.length);
  const inner = branches[0]?.[0];
  return inner && { ...inner, path: [...issue.path, ...inner.path] };
}

/**
 * What is wrong, as the part after the field's name: "at most 80 characters". An empty value
 * reads as missing; a sentence the schema gives in place of zod's own wording is said as given.
 */
export function issueSentence(issue: ContractIssue): string {
  if (issue.code !== "too_big" && issue.code !== "invalid_union" && "input" in issue && isEmpty(issue.input)) return "required";
  if (issue.code !== "invalid_union" && issue.message && !zodWording.test(issue.message)) return issue.message;
  switch (issue.code) {
    case "too_big":
    case "too_small":
      return sizeSentence(issue);
    case "invalid_type":
      if (/received (undefined|null)$/.test(issue.message)) return "required";
      if (issue.expected === "int") return "use a whole number";
      if (issue.expected === "number") return "use a number";
      return "not valid";
    case "invalid_format":
      return formatSentence(issue);
    case "invalid_value":
      return issue.values.length <= 6 ? `choose one of ${issue.values.map(String).join(", ")}` : "choose one of the offered values";
    case "not_multiple_of":
      return Number(issue.divisor) === 1 ? "use a whole number" : `use a multiple of ${String(issue.divisor)}`;
    case "unrecognized_keys":
      return `not a field here: ${issue.keys.join(", ")}`;
    case "invalid_union": {
      const inner = closestBranch(issue);
      return inner ? issueSentence(inner) : "not valid";
    }
    default:
      return "not valid";
  }
}

/** One issue as a person reads it: the field's name and what is wrong with it. */
export function issueText(issue: ContractIssue, label?: string): string {
  const inner = issue.code === "invalid_union" ? (closestBranch(issue) ?? issue) : issue;
  const name = label ?? fieldLabel(inner.path);
  const sentence = issueSentence(inner);
  return name ? `${name}: ${sentence}` : sentence.charAt(0).toUpperCase() + sentence.slice(1);
}

/** A refusal's message: each wrong field once (its first fault), at most three of them. */
export function refusalText(issues: readonly ContractIssue[]): string {
  const byField = new Map<string, string>();
  for (const issue of issues) {
    const field = (issue.code === "invalid_union" ? (closestBranch(issue) ?? issue) : issue).path.join(".");
    if (!byField.has(field)) byField.set(field, issueText(issue));
  }
  return [...byField.values()].slice(0, 3).join("; ") || "The request does not match the contract";
}

/** What is wrong with typed pieces that should each be an e-mail address, or null for none. */
export function notAddressText(pieces: readonly string[]): string | null {
  const quoted = pieces.map((piece) => `\u201c${piece}\u201d`);
  if (quoted.length === 0) return null;
  return quoted.length === 1 ? `${quoted[0]} is not an e-mail address` : `${quoted.join(", ")} are not e-mail addresses`;
}
