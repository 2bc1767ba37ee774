import { expect, test } from "vitest";
import { buildCatalogueItem } from "../../../core/contract/fixtures/index.js";
import { catalogueFormOf, catalogueSaveBody, newCatalogueForm } from "./catalogueForm.js";

const typed = (price: string, taxPercent: string) => catalogueSaveBody({ ...newCatalogueForm(), name: " Pallet ", price, taxPercent });

test.each([
  ["12,5", "21", 1250, 2100],
  ["12.5", "7,5", 1250, 750],
  // The price is read as every amount of the client is, thousands separators and all.
  ["1,234.50", "0", 123_450, 0],
  ["0", "100", null, 10_000],
  ["", "", null, null],
  ["  ", " ", null, null],
])("price %j and tax %j are sent as %j and %j", (price, tax, unitPriceMinor, taxRateBasisPoints) => {
  expect(typed(price, tax)).toMatchObject({ body: { unitPriceMinor, taxRateBasisPoints } });
});

test.each([
  ["1e3", "21", "Price per unit: Write the amount in digits, such as 12.50", "unitPriceMinor"],
  ["-5", "21", "Price per unit: Give an amount above zero", "unitPriceMinor"],
  ["10", "abc", "VAT %: use a number, such as 21", "taxRateBasisPoints"],
  // The rate is refused in the percent the form shows, not in the wire's basis points.
  ["10", "250", "VAT %: at most 100", "taxRateBasisPoints"],
  ["10", "-1", "VAT %: at least 0", "taxRateBasisPoints"],
  ["10", "7.125", "VAT %: use at most two decimals", "taxRateBasisPoints"],
])("price %j with tax %j is refused: %s", (price, tax, problem, field) => {
  expect(typed(price, tax)).toEqual({ problem, field });
});

test("a new item sends null for its id and its blank texts, and its name trimmed", () => {
  expect(typed("", "")).toEqual({
    body: {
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
    },
  });
});

test("an item opens with its price and tax in major units, a missing tax as empty", () => {
  const item = buildCatalogueItem({ unitPriceMinor: 1250, taxRateBasisPoints: null, active: false });
  expect(catalogueFormOf(item)).toMatchObject({ id: item.id, price: "12.5", taxPercent: "", active: false });
  expect(catalogueFormOf(buildCatalogueItem({ taxRateBasisPoints: 2100 })).taxPercent).toBe("21");
});
