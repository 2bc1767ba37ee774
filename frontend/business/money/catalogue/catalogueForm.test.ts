import { expect, test } from "vitest";
import { buildCatalogueItem } from "../../../core/contract/fixtures/index.js";
import { catalogueFormOf, catalogueSaveBody, newCatalogueForm } from "./catalogueForm.js";

const typed = (price: string, taxPercent: string) => catalogueSaveBody({ ...newCatalogueForm(), name: " Pallet ", price, taxPercent });

test.each([
  ["12,5", "21", 1250, 2100],
  ["12.5", "7,5", 1250, 750],
  // The price is read as every amount of the client is, thousands separators and all.
  ["1,234.50", "abc", 123_450, 0],
  ["0", "0", null, 0],
  ["", "", null, null],
  ["  ", " ", null, null],
])("price %j and tax %j are sent as %j and %j", (price, tax, unitPriceMinor, taxRateBasisPoints) => {
  expect(typed(price, tax)).toMatchObject({ unitPriceMinor, taxRateBasisPoints });
});

test("a new item sends null for its id and its blank texts, and its name trimmed", () => {
  expect(typed("", "")).toEqual({
    itemId: null,
    kind: "SERVICE",
    name: "Pallet",
    code: null,
    category: null,
    unit: null,
    unitPriceMinor: null,
    taxRateBasisPoints: null,
    supplierContactId: null,
    active: true,
  });
});

test("an item opens with its price and tax in major units, a missing tax as empty", () => {
  const item = buildCatalogueItem({ unitPriceMinor: 1250, taxRateBasisPoints: null, active: false });
  expect(catalogueFormOf(item)).toMatchObject({ id: item.id, price: "12.5", taxPercent: "", active: false });
  expect(catalogueFormOf(buildCatalogueItem({ taxRateBasisPoints: 2100 })).taxPercent).toBe("21");
});
