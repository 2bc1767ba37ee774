import { isEmailAddress, notAddressText } from "../../core/contract/index.js";

/** A recipient field read: its addresses in order, duplicates kept, and the pieces that are none. */
export interface RecipientReading {
  addresses: string[];
  notAddresses: string[];
}

/** The pieces of a recipient field between "," and ";", trimmed, each an address or not one. */
export function readRecipients(field: string): RecipientReading {
  const pieces = field
    .split(/[,;]/)
    .map((piece) => piece.trim())
    .filter(Boolean);
  return { addresses: pieces.filter(isEmailAddress), notAddresses: pieces.filter((piece) => !isEmailAddress(piece)) };
}

/** What is wrong with a field's pieces that are no address, or null when every piece is one. */
export const recipientsProblem = ({ notAddresses }: RecipientReading): string | null => notAddressText(notAddresses);
