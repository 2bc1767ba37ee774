// What a user reads when a PDF cannot be opened, filled or saved: the one wording for the
// renderer and the writer.

export const PDF_EMPTY = "This file is empty.";
export const PDF_PROTECTED = "This document is protected with a password, so it cannot be opened here.";
export const PDF_UNREADABLE = "This file cannot be read as a PDF.";
export const PDF_TOO_HEAVY = "This PDF is too heavy to open here: drawing it takes too long.";
export const PDF_LOCKED = "This document is protected against changes, so its form cannot be filled in or saved here.";
export const PDF_UNWRITABLE = "This PDF is built in a way Zarim cannot write, so the changes could not be made.";

/** A character that no typeface of the writer holds. */
export const cannotDraw = (character: string) =>
  `“${character}” cannot be drawn in a PDF: no typeface Zarim embeds has that character. Remove it or write it another way.`;

/** A value longer than its field allows. */
export const tooLong = (label: string, limit: number) => `“${label}” takes at most ${limit} characters; shorten it and try again.`;
export const PDF_IMAGE = "That picture cannot be placed in a PDF: only PNG and JPEG pictures can.";
