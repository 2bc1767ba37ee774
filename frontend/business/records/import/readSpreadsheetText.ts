// A spreadsheet saved as text arrives in whatever encoding the program that saved it chose: a
// byte-order mark names UTF-8 or UTF-16; without one the bytes are read as UTF-8 when they are
// valid UTF-8, else as Windows-1252, which spreadsheets on Windows write by default.

// What Windows-1252 puts at 0x80–0x9F; every other byte is the code point of the same number.
// Decoded here, as some engines' decoders read this range as Latin-1 control characters.
const windows1252High = "€\u0081‚ƒ„…†‡ˆ‰Š‹Œ\u008dŽ\u008f\u0090‘’“”•–—˜™š›œ\u009džŸ";

function decodeWindows1252(bytes: Uint8Array): string {
  let text = "";
  for (const byte of bytes) text += byte >= 0x80 && byte < 0xa0 ? windows1252High[byte - 0x80] : String.fromCharCode(byte);
  return text;
}

const startsWith = (bytes: Uint8Array, mark: readonly number[]) => mark.every((byte, index) => bytes[index] === byte);

/** The text of a spreadsheet file's bytes, without its byte-order mark. */
export function readSpreadsheetText(bytes: Uint8Array): string {
  if (startsWith(bytes, [0xef, 0xbb, 0xbf])) return new TextDecoder("utf-8").decode(bytes.subarray(3));
  if (startsWith(bytes, [0xff, 0xfe])) return new TextDecoder("utf-16le").decode(bytes.subarray(2));
  if (startsWith(bytes, [0xfe, 0xff])) return new TextDecoder("utf-16be").decode(bytes.subarray(2));
  try {
    return new TextDecoder("utf-8", { fatal: true }).decode(bytes);
  } catch {
    return decodeWindows1252(bytes);
  }
}

export type SpreadsheetReading = { text: string } | { refusal: string };

export const notSpreadsheetRefusal = "That file is not a spreadsheet saved as text. Save the sheet as CSV and add it again.";

/** A control character that no spreadsheet saved as text holds; tab, line ends and form feed may. */
const isBinaryControl = (code: number) => code < 0x09 || (code > 0x0d && code < 0x20) || code === 0x7f;

function holdsBinary(text: string): boolean {
  for (let i = 0; i < text.length; i++) if (isBinaryControl(text.charCodeAt(i))) return true;
  return false;
}

/** The text of a spreadsheet file's bytes, or the refusal of bytes that are not text at all. */
export function readSpreadsheet(bytes: Uint8Array): SpreadsheetReading {
  const text = readSpreadsheetText(bytes);
  return holdsBinary(text) ? { refusal: notSpreadsheetRefusal } : { text };
}
