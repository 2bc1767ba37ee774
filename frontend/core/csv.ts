// The one writer of the CSV files the client makes itself: a header line, then one line per row;
// a field is quoted only when it holds a double quote, a comma, a carriage return or a line feed,
// with inner quotes doubled; lines end in CRLF, the last one with none, and there is no byte-order
// mark.

/** A number already written out, such as an amount with its two decimals. */
export interface CsvFigure {
  readonly figure: string;
}

/**
 * A cell: text, a number, or a written-out number. Text that a spreadsheet would run as a
 * formula gets a leading apostrophe; numbers are written as they are.
 */
export type CsvCell = string | number | CsvFigure;

export const CSV_TYPE = "text/csv;charset=utf-8";

/** An amount in hundredths, written in units with exactly two decimals and a point. */
export const hundredths = (minor: number): CsvFigure => ({ figure: (minor / 100).toFixed(2) });

const FORMULA_START = /^[=+\-@\t\r]/;
const NEEDS_QUOTES = /[",\r\n]/;

// Plain decimal notation, never an exponent.
const plain = (value: number) => value.toLocaleString("en-US", { useGrouping: false, maximumFractionDigits: 20 });

/**
 * Text a spreadsheet would run as a formula (it begins with "=", "+", "-", "@", a tab or a
 * carriage return) gets a leading apostrophe, so that a payee named "=HYPERLINK(...)" stays text.
 * Every CSV the product writes, the stand-in's included, guards its text cells with this.
 */
export const guardedText = (text: string) => (FORMULA_START.test(text) ? `'${text}` : text);

function written(cell: CsvCell): string {
  if (typeof cell === "number") return plain(cell);
  if (typeof cell !== "string") return cell.figure;
  return guardedText(cell);
}

const field = (cell: CsvCell) => {
  const text = written(cell);
  return NEEDS_QUOTES.test(text) ? `"${text.replaceAll('"', '""')}"` : text;
};

/** The file's text: the header, then the rows, each a line of fields. */
export function csvText(header: readonly string[], rows: readonly (readonly CsvCell[])[]): string {
  return [header, ...rows].map((line) => line.map(field).join(",")).join("\r\n");
}
