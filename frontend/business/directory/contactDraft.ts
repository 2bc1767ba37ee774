import { isEmailAddress, notAddressText, type Contact, type ContactVisibility, type SaveContactRequest } from "../../core/contract/index.js";
import { textOrNull } from "./formText.js";

// The contact form's values, what it sends, and how a person picked from mail fills it.

export interface ContactDraft {
  /** Absent for a new contact. */
  id?: string;
  displayName: string;
  company: string;
  roleTitle: string;
  phone: string;
  notes: string;
  /** The addresses as typed, in one text. */
  emails: string;
  /** Empty for none. */
  hierarchyNodeId: string;
  shareWithCompany: boolean;
}

export type SuggestField = "name" | "emails";

/** Someone seen in the organisation's mail. */
export interface SeenPerson {
  name: string | null;
  address: string;
  company: string | null;
  messages: number;
}

export const blankContactDraft: ContactDraft = {
  displayName: "",
  company: "",
  roleTitle: "",
  phone: "",
  notes: "",
  emails: "",
  hierarchyNodeId: "",
  shareWithCompany: true,
};

export const contactDraftOf = (contact: Contact): ContactDraft => ({
  id: contact.id,
  displayName: contact.displayName,
  company: contact.company ?? "",
  roleTitle: contact.roleTitle ?? "",
  phone: contact.phone ?? "",
  notes: contact.notes ?? "",
  emails: contact.emails.map((email) => email.address).join(", "),
  hierarchyNodeId: contact.hierarchyNodeId ?? "",
  shareWithCompany: contact.visibility !== "PRIVATE",
});

const ADDRESS_BREAK = /[,;\s]+/;

/** The addresses of the address field: cut at commas, semicolons and white space, blanks dropped. */
export const addressesOf = (text: string): string[] =>
  text
    .split(ADDRESS_BREAK)
    .map((piece) => piece.trim())
    .filter(Boolean);

export const contactRequest = (draft: ContactDraft): SaveContactRequest => ({
  displayName: draft.displayName.trim(),
  company: textOrNull(draft.company),
  roleTitle: textOrNull(draft.roleTitle),
  phone: textOrNull(draft.phone),
  notes: textOrNull(draft.notes),
  hierarchyNodeId: draft.hierarchyNodeId || null,
  emails: addressesOf(draft.emails),
  shareWithCompany: draft.shareWithCompany,
});

/** Why the draft cannot be saved as typed, or null: an address that is none is named. */
export function contactProblem(draft: ContactDraft): string | null {
  const problem = notAddressText(addressesOf(draft.emails).filter((address) => !isEmailAddress(address)));
  return problem && `Email addresses: ${problem}`;
}

/** What a field looks up: the whole name, or the address being typed after the last break. */
export function lookupText(field: SuggestField, draft: ContactDraft): string {
  if (field === "name") return draft.displayName;
  const pieces = draft.emails.split(ADDRESS_BREAK);
  return pieces[pieces.length - 1] ?? "";
}

/**
 * The form after a person was picked from the suggestions under one of its fields. A pick from the
 * address field takes the place of the address being typed; a pick from the name field keeps every
 * address already typed. Either way the person's address is added once.
 */
export function pickPerson(draft: ContactDraft, person: SeenPerson, from: SuggestField): ContactDraft {
  const kept = from === "emails" ? addressesOf(draft.emails.split(ADDRESS_BREAK).slice(0, -1).join(",")) : addressesOf(draft.emails);
  const addresses = [...new Set([...kept, person.address])];
  const keepName = from === "emails" && draft.displayName.trim() !== "";
  return {
    ...draft,
    emails: addresses.join(", "),
    displayName: keepName ? draft.displayName : (person.name ?? draft.displayName),
    company: draft.company.trim() ? draft.company : (person.company ?? ""),
  };
}

export interface VisibilityChip {
  key: ContactVisibility | "all";
  label: string;
}

/** The list's filter chips; only administrators see the contacts waiting for their review. */
export function visibilityChips(administrator: boolean): VisibilityChip[] {
  const chips: VisibilityChip[] = [
    { key: "all", label: "All" },
    { key: "COMPANY", label: "Company" },
    { key: "PRIVATE", label: "Private to me" },
  ];
  return administrator ? [...chips, { key: "PENDING_APPROVAL", label: "Waiting review" }] : chips;
}
