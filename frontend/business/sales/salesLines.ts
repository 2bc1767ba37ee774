import type { CreatePaymentRequest, CreateRecordRequest, ManagementRecordDetail } from "../../core/contract/index.js";

/** One priced line of a sales record, as the record keeps it under `lineItems`. */
export interface SalesLine {
  description: string;
  qty: number;
  /** Unit price in hundredths, tax excluded. */
  unitMinor: number;
  /** Tax rate in basis points: 2100 is 21 %. */
  taxBp: number;
}

export interface SalesTotals {
  subtotal: number;
  tax: number;
  total: number;
}

export type SalesKind = "quote" | "booking" | "proforma" | "contract";
const SALES_KINDS: ReadonlySet<string> = new Set<SalesKind>(["quote", "booking", "proforma", "contract"]);

/** The sales kind of a record's type, or null for a type that carries no lines. */
export function salesKindOf(record: ManagementRecordDetail): SalesKind | null {
  const kind = record.objectType.systemKey ?? record.objectType.key;
  return SALES_KINDS.has(kind) ? (kind as SalesKind) : null;
}

export const emptySalesLine = (): SalesLine => ({ description: "", qty: 1, unitMinor: 0, taxBp: 0 });

const numberOr = (value: unknown, fallback: number) => (typeof value === "number" ? value : fallback);

/** The lines a record holds; entries of the wrong shape are read field by field with defaults. */
export function readSalesLines(data: ManagementRecordDetail["data"]): SalesLine[] {
  const items = data["lineItems"];
  if (!Array.isArray(items)) return [];
  return items.map((item: unknown) => {
    const entry = item !== null && typeof item === "object" ? (item as Record<string, unknown>) : {};
    return {
      description: typeof entry["description"] === "string" ? entry["description"] : "",
      qty: numberOr(entry["qty"], 1),
      unitMinor: numberOr(entry["unitMinor"], 0),
      taxBp: numberOr(entry["taxBp"], 0),
    };
  });
}

// Half a hundredth rounds up; the precision cut drops the noise of a binary product such as
// 1.005 × 100, which would otherwise fall just below the half.
const roundMinor = (value: number) => Math.round(Number(value.toPrecision(12)));

export const lineAmount = (line: SalesLine): number => roundMinor(line.qty * line.unitMinor);

/** Subtotal, tax rounded line by line, and their sum. */
export function salesTotals(lines: readonly SalesLine[]): SalesTotals {
  let subtotal = 0;
  let tax = 0;
  for (const line of lines) {
    const amount = lineAmount(line);
    subtotal += amount;
    tax += roundMinor((amount * line.taxBp) / 10000);
  }
  return { subtotal, tax, total: subtotal + tax };
}

const firstText = (data: ManagementRecordDetail["data"], keys: readonly string[]): string | null => {
  for (const key of keys) {
    const value = data[key];
    if (typeof value === "string" && value.trim() !== "") return value.trim();
  }
  return null;
};

/** The booking made from a quote: the lines on screen, pointing back at the quote. */
export function bookingFromQuote(quote: ManagementRecordDetail, lines: readonly SalesLine[], currency: string): CreateRecordRequest {
  const { total } = salesTotals(lines);
  return {
    objectKey: "booking",
    title: quote.title,
    amountMinor: total !== 0 ? total : quote.amountMinor,
    currency,
    data: { ...quote.data, lineItems: lines.map((line) => ({ ...line })), convertedFrom: quote.code ?? quote.id },
    links: [{ kind: "RECORD", id: quote.id }],
  };
}

/** The money the organisation expects to collect for a booking or a proforma. */
export function receivableOf(record: ManagementRecordDetail, total: number, currency: string): CreatePaymentRequest {
  return {
    direction: "IN",
    kind: "CLIENT",
    title: record.code ? `${record.code} — ${record.title}` : record.title,
    amountMinor: total || record.amountMinor || 0,
    currency: currency.toUpperCase(),
    counterpartyName: firstText(record.data, ["counterparty", "client", "customer", "company"]) ?? record.title,
    dueDate: record.dueOn ?? null,
    documentNumber: firstText(record.data, ["documentNumber", "number"]),
    note: `Raised from ${record.objectType.nameSingular.toLowerCase()} ${record.code ?? record.title}`,
  };
}
