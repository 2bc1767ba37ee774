import type { CatalogueItem, CatalogueItemKind } from "../../../core/contract/index.js";
import { readDecimal, readPrice, toHundredths } from "../../../core/money/index.js";

/** The drawer's working copy of an item, every field as typed. */
export interface CatalogueForm {
  id: string | null;
  kind: CatalogueItemKind;
  name: string;
  code: string;
  category: string;
  unit: string;
  price: string;
  taxPercent: string;
  supplierContactId: string;
  active: boolean;
}

export const newCatalogueForm = (): CatalogueForm => ({
  id: null,
  kind: "SERVICE",
  name: "",
  code: "",
  category: "",
  unit: "",
  price: "",
  taxPercent: "",
  supplierContactId: "",
  active: true,
});

/** An existing item in the form: 1250 hundredths as "12.5", 2100 basis points as "21". */
export function catalogueFormOf(item: CatalogueItem): CatalogueForm {
  return {
    id: item.id,
    kind: item.kind,
    name: item.name,
    code: item.code ?? "",
    category: item.category ?? "",
    unit: item.unit ?? "",
    price: item.unitPriceMinor === null ? "" : String(item.unitPriceMinor / 100),
    taxPercent: item.taxRateBasisPoints === null || item.taxRateBasisPoints === undefined ? "" : String(item.taxRateBasisPoints / 100),
    supplierContactId: item.supplierContactId ?? "",
    active: item.active,
  };
}

const textOrNull = (text: string) => text.trim() || null;

/** The price typed: blank or zero is no price; other text that reads as no amount says why. */
function itemPrice(typed: string): { minor: number | null } | { problem: string } {
  if (!typed.trim()) return { minor: null };
  const reading = readPrice(typed);
  if (reading.minor !== null) return { minor: reading.minor || null };
  return { problem: `Price per unit: ${reading.problem}` };
}

/** The rate typed as a percentage, in basis points: blank is none; the rate is 0 to 100 in hundredths. */
function readTaxRate(typed: string): { basisPoints: number | null } | { problem: string } {
  if (!typed.trim()) return { basisPoints: null };
  const percent = readDecimal(typed);
  if (percent === null) return { problem: "VAT %: use a number, such as 21" };
  if (percent < 0) return { problem: "VAT %: at least 0" };
  if (percent > 100) return { problem: "VAT %: at most 100" };
  const basisPoints = toHundredths(percent);
  return basisPoints / 100 === percent ? { basisPoints } : { problem: "VAT %: use at most two decimals" };
}

/**
 * What `saveCatalogueItem` is sent for the form, no currency, which is the server's; or why it
 * cannot be, with the request's field that is wrong.
 */
export function catalogueSaveBody(form: CatalogueForm) {
  const price = itemPrice(form.price);
  if ("problem" in price) return { problem: price.problem, field: "unitPriceMinor" };
  const tax = readTaxRate(form.taxPercent);
  if ("problem" in tax) return { problem: tax.problem, field: "taxRateBasisPoints" };
  return {
    body: {
      itemId: form.id,
      kind: form.kind,
      name: form.name.trim(),
      code: textOrNull(form.code),
      category: textOrNull(form.category),
      unit: textOrNull(form.unit),
      unitPriceMinor: price.minor,
      taxRateBasisPoints: tax.basisPoints,
      supplierContactId: form.supplierContactId || null,
      active: form.active,
    },
  };
}
