import { readIsoDate, type Reference } from "../../../core/contract/index.js";

// The job sheet's wording: dates, the waiting-on party, open money and when outside was last heard.

export const WaitingOnLabels: readonly { value: string; option: string; fact: string | null }[] = [
  { value: "", option: "Nothing", fact: null },
  { value: "CLIENT", option: "The client", fact: "the client" },
  { value: "SUPPLIER", option: "A supplier", fact: "a supplier" },
  { value: "COLLEAGUE", option: "A colleague", fact: "a colleague" },
  { value: "INTERNAL", option: "Us", fact: "us" },
  { value: "OTHER", option: "Something else", fact: "something else" },
];

export const waitingFact = (value: string | null | undefined) =>
  (value && WaitingOnLabels.find((entry) => entry.value === value)?.fact) || null;

/** A year-month-day text read at local midnight. */
export function formatJobDate(date: string): string {
  return readIsoDate(date)?.toLocaleDateString(undefined, { day: "numeric", month: "short", year: "numeric" }) ?? date;
}

export function runsLabel(reference: Pick<Reference, "startsOn" | "endsOn">): string {
  const { startsOn, endsOn } = reference;
  if (startsOn && endsOn) return `${formatJobDate(startsOn)} – ${formatJobDate(endsOn)}`;
  if (startsOn) return `from ${formatJobDate(startsOn)}`;
  if (endsOn) return `until ${formatJobDate(endsOn)}`;
  return "";
}

const day = 86_400_000;

export function lastHeardLabel(moment: string, now = Date.now()): string {
  const days = Math.floor((now - Date.parse(moment)) / day);
  if (days <= 0) return "today";
  if (days === 1) return "yesterday";
  return `${days} days ago`;
}

export function openMoneyLabel(minor: number, currency: string | null | undefined): string {
  const figure = (minor / 100).toLocaleString(undefined, { maximumFractionDigits: 0 });
  return currency ? `${figure} ${currency}` : figure;
}

/** Whether the sheet has no fact to show: no date, area, owner, client, waiting party or open money. */
export const isEmptySheet = (r: Reference) =>
  !r.startsOn &&
  !r.endsOn &&
  !r.dueOn &&
  !r.areaId &&
  !r.ownerName &&
  !r.primaryCompanyName &&
  waitingFact(r.waitingOn) === null &&
  !((r.financePendingMinor ?? 0) > 0);
