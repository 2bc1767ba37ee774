import type { CatalogueItem, CatalogueItemKind } from "../../../core/contract/index.js";
import { parseAmountMinor, readDecimal, toHundredths } from "../../../core/money/index.js";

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

/** What `saveCatalogueItem` is sent for the form; no currency, which is the server's. */
export function catalogueSaveBody(form: CatalogueForm) {
  const tax = form.taxPercent.trim() ? (readDecimal(form.taxPercent) ?? 0) : null;
  return {
    itemId: form.id,
    kind: form.kind,
    name: form.name.trim(),
    code: textOrNull(form.code),
    category: textOrNull(form.category),
    unit: textOrNull(form.unit),
    unitPriceMinor: parseAmountMinor(form.price),
    taxRateBasisPoints: tax === null ? null : toHundredths(tax),
    supplierContactId: form.supplierContactId || null,
    active: form.active,
  };
}
