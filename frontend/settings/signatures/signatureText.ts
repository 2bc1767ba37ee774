import type { Mailbox, SaveSignatureRequest, Signature } from "../../core/contract/index.js";

// Filling a signature frame with one person's values for its preview, and tidying the empty
// lines that values without text leave behind.

export type SignatureValues = Readonly<Record<string, string | undefined>>;

/** "&" first, so the entities written after it are not escaped again; apostrophes stay. */
export function escapeHtml(text: string): string {
  return text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;").replace(/"/g, "&quot;");
}

const placeholder = /\{\{\s*([A-Za-z0-9_]+)\s*\}\}/g;

/** Puts each known value, escaped, in place of its placeholder; the frame itself is never escaped, unknown names stay. */
export function fillSignatureVariables(frame: string, values: SignatureValues): string {
  return frame.replace(placeholder, (whole, name: string) => (Object.hasOwn(values, name) ? escapeHtml(values[name] ?? "") : whole));
}

// A break: a br tag in any case, with or without its slash, and the white space after it.
const BREAK = String.raw`<br\s*\/?>\s*`;
const BLOCK = "(?:p|div|li|td)";
const tidySteps: readonly [RegExp, string][] = [
  [new RegExp(`(?:${BREAK}){2,}`, "gi"), "<br />"],
  [new RegExp(String.raw`(<${BLOCK}\b[^>]*>)\s*(?:${BREAK})+`, "gi"), "$1"],
  [new RegExp(String.raw`(?:${BREAK})+(?=<\/${BLOCK}\s*>)`, "gi"), ""],
  [new RegExp(String.raw`^\s*(?:${BREAK})+`, "i"), ""],
  [new RegExp(`(?:${BREAK})+$`, "i"), ""],
];

/** Removes the empty lines that variables without a value leave, in five steps in this order. */
export function tidySignatureBreaks(html: string): string {
  return tidySteps.reduce((text, [pattern, replacement]) => text.replace(pattern, replacement), html);
}

export const renderSignature = (frame: string, values: SignatureValues): string =>
  tidySignatureBreaks(fillSignatureVariables(frame, values));

/** What the preview knows of the person signing. */
export interface Signer {
  displayName: string;
  title: string;
  company: string;
  mailboxes: readonly Pick<Mailbox, "id" | "address">[];
  personalLine: string;
}

/** The preview values for a signature bound to a mailbox (or to every mailbox, null). */
export function signatureValues(signer: Signer, mailboxId: string | null, allowPersonalLine: boolean): SignatureValues {
  const mailbox = mailboxId === null ? signer.mailboxes[0] : signer.mailboxes.find((mb) => mb.id === mailboxId);
  const address = mailbox?.address ?? "";
  return {
    name: signer.displayName,
    title: signer.title,
    company: signer.company,
    email: address,
    mailbox: address,
    personalLine: allowPersonalLine ? signer.personalLine : "",
  };
}

/** The editor's form: a signature's fields, its disclaimer as text. */
export type SignatureForm = Omit<SaveSignatureRequest, "legalDisclaimer"> & { legalDisclaimer: string };

export const newSignatureForm = (): SignatureForm => ({
  id: null,
  name: "",
  contentHtml: "<p><strong>{{name}}</strong><br />{{title}}<br />{{company}}<br />{{email}}</p>",
  mailboxId: null,
  useFor: "both",
  isDefault: false,
  allowPersonalLine: false,
  legalDisclaimer: "",
});

export const signatureForm = (signature: Signature): SignatureForm => ({
  id: signature.id,
  name: signature.name,
  contentHtml: signature.contentHtml,
  mailboxId: signature.mailboxId,
  useFor: signature.useFor,
  isDefault: signature.isDefault,
  allowPersonalLine: signature.allowPersonalLine,
  legalDisclaimer: signature.legalDisclaimer ?? "",
});

export const saveRequest = (form: SignatureForm): SaveSignatureRequest => ({
  ...form,
  legalDisclaimer: form.legalDisclaimer.trim() || null,
});

/** Puts the placeholder where the selection was; the caret goes just after it. */
export function insertPlaceholder(frame: string, name: string, start: number, end: number): { frame: string; caret: number } {
  const text = `{{${name}}}`;
  return { frame: frame.slice(0, start) + text + frame.slice(end), caret: start + text.length };
}
