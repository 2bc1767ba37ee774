import type { ContextMail, Suggestion } from "../../core/contract/index.js";
import { counted } from "../../shell/counted.js";
import { stripReplyPrefixes } from "../../shell/mailText.js";
import type { IconName } from "../../styles/icons/iconSet.js";
import { checklistItems, payloadCodes, payloadText } from "./payload.js";

export type WhyTone = "blue" | "purple" | "green" | "amber" | "slate";

export interface WhyReason {
  id: string;
  icon: IconName;
  tone: WhyTone;
  label: string;
  detail: string;
  /** The context messages it points at. */
  emailIds: string[];
}

/** A code as compared: upper case, letters and digits only. */
export const normalizeCode = (code: string): string => code.toUpperCase().replace(/[^A-Z0-9]/g, "");

/** A subject as compared within one conversation. */
export const subjectKey = (subject: string | null): string =>
  stripReplyPrefixes(subject ?? "").toLowerCase().replace(/\s+/g, " ").trim();

export function shortSubject(subject: string | null): string {
  const trimmed = (subject ?? "").trim();
  if (trimmed === "") return "(no subject)";
  return trimmed.length > 70 ? `${trimmed.slice(0, 69)}…` : trimmed;
}

const anchorOf = (emails: ContextMail[]) => emails.find((mail) => mail.isSource) ?? emails[0];

function codeReasons(suggestion: Suggestion, emails: ContextMail[]): WhyReason[] {
  return payloadCodes(suggestion.payload).map(({ label, value }) => {
    const code = normalizeCode(value);
    const matched = code === "" ? [] : emails.filter((mail) => normalizeCode(mail.subject ?? "").includes(code));
    return {
      id: `code:${value}`,
      icon: "hash",
      tone: "blue",
      label: `${label ?? "ref"} ${value}`,
      detail: matched.length > 0 ? `carried in the subject of ${counted(matched.length, "message", "messages")}` : "the code this work is filed under",
      emailIds: matched.map((mail) => mail.emailId),
    };
  });
}

function threadReason(anchor: ContextMail, emails: ContextMail[]): WhyReason[] {
  const key = subjectKey(anchor.subject);
  const same = emails.filter((mail) => subjectKey(mail.subject) === key);
  if (same.length < 2) return [];
  return [
    {
      id: "thread",
      icon: "mail",
      tone: "purple",
      label: "One conversation",
      detail: `"${shortSubject(anchor.subject)}" — ${same.length} messages back and forth`,
      emailIds: same.map((mail) => mail.emailId),
    },
  ];
}

function senderReason(emails: ContextMail[]): WhyReason[] {
  const counts = new Map<string, number>();
  for (const mail of emails) if (!mail.isOutbound && mail.fromAddress) counts.set(mail.fromAddress, (counts.get(mail.fromAddress) ?? 0) + 1);
  let top: [string, number] | null = null;
  for (const entry of counts) if (!top || entry[1] > top[1]) top = entry;
  if (!top || top[1] < 2) return [];
  const [address, count] = top;
  return [
    {
      id: `who:${address}`,
      icon: "userCheck",
      tone: "green",
      label: address,
      detail: `wrote ${count} of these messages`,
      emailIds: emails.filter((mail) => mail.fromAddress === address).map((mail) => mail.emailId),
    },
  ];
}

function quoteReasons(suggestion: Suggestion): WhyReason[] {
  return suggestion.evidence.flatMap((item, position) =>
    item.excerpt
      ? [
          {
            id: `quote:${position}`,
            icon: "summarize" as const,
            tone: "amber" as const,
            label: "Read in the mail",
            detail: item.excerpt,
            emailIds: item.kind === "email" ? [item.id] : [],
          },
        ]
      : [],
  );
}

/** Why the assistant ties the proposal to the mail, strongest signals first. */
export function buildWhyReasons(suggestion: Suggestion, emails: ContextMail[]): WhyReason[] {
  const anchor = anchorOf(emails);
  return [
    ...codeReasons(suggestion, emails),
    ...(anchor ? threadReason(anchor, emails) : []),
    ...senderReason(emails),
    ...quoteReasons(suggestion),
    ...(anchor
      ? [{ id: "anchor", icon: "sparkle" as const, tone: "slate" as const, label: "Started from", detail: shortSubject(anchor.subject), emailIds: [anchor.emailId] }]
      : []),
  ];
}

const quoted = (text: string) => `"${text}"`;

/**
 * What accepting does, by kind. `staying` is the number of messages left in the proposal's file
 * list, or null when the proposal has none.
 */
export function acceptOutcomeText(suggestion: Pick<Suggestion, "kind" | "payload">, staying: number | null): string {
  const title = payloadText(suggestion.payload, "title");
  switch (suggestion.kind) {
    case "REFERENCE": {
      const created = `A reference called ${quoted(title ?? "Untitled work")} is created`;
      return staying === null ? `${created}.` : `${created} and ${counted(staying, "message", "messages")} are filed under it.`;
    }
    case "CHECKLIST":
      return `${counted(checklistItems(suggestion.payload).length, "task", "tasks")} are added to this work — the standard set for ${title ?? "this kind of job"}. They are ordinary tasks afterwards: editable, cancellable, yours.`;
    case "REFERENCE_LINK":
      return "This message is filed under work that already exists. The mail itself does not move.";
    case "TODO":
      return `A task is created: ${quoted(title ?? "Follow up")}. Nobody is emailed.`;
    case "TODO_COMPLETION":
      return "The open task is marked done. It can be reopened.";
    case "TAG":
      return "The tags are applied to this message.";
    case "DRAFT_REPLY":
      return "A draft is written into the composer. Nothing is sent.";
    default:
      return "The proposal is applied.";
  }
}
