import { afterEach, beforeEach, describe, expect, test } from "vitest";
import { formatCurrencyMoney, formatMoney, formatWholeMoney, formatWholeMoneyList } from "./formatMoney";
import { parseAmountMinor, readAmount, readPrice } from "./parseAmountMinor";
import { readDecimal, toHundredths } from "./readDecimal";

const SystemNumberFormat = Intl.NumberFormat;

/** Makes `locale` the default locale of number formatting. */
function systemLocale(locale: string) {
  Intl.NumberFormat = function (locales?: Intl.LocalesArgument, options?: Intl.NumberFormatOptions) {
    return new SystemNumberFormat(locales ?? locale, options);
  } as typeof Intl.NumberFormat;
}

describe.each([
  ["en-US", "€1,234.56", "¥12.00", "€1,235", "123,457 USD", "¥12", "€1,500 · 200 USD"],
  ["de-DE", "1.234,56\u00a0€", "12,00\u00a0¥", "€1.235", "123.457 USD", "12\u00a0¥", "€1.500 · 200 USD"],
])("money in %s", (locale, euros, yen, wholeEuros, wholeDollars, ownYen, wholeList) => {
  beforeEach(() => systemLocale(locale));
  afterEach(() => {
    Intl.NumberFormat = SystemNumberFormat;
  });

  test("formatMoney writes the locale's currency form with at least two decimals", () => {
    expect(formatMoney(123456, "EUR")).toBe(euros);
    expect(formatMoney(1200, "JPY")).toBe(yen);
  });

  test("formatMoney falls back to two decimals and the code for a code the formatter refuses", () => {
    expect(formatMoney(123456, "XX1")).toBe("1234.56 XX1");
    expect(formatMoney(-5, "E")).toBe("-0.05 E");
  });

  test("formatWholeMoney rounds to whole units with the locale's grouping", () => {
    expect(formatWholeMoney(123456, "EUR")).toBe(wholeEuros);
    expect(formatWholeMoney(12345678, "USD")).toBe(wholeDollars);
    expect(formatWholeMoney(-40, "EUR")).toBe("€0");
  });

  test("formatCurrencyMoney keeps the currency's own decimals", () => {
    expect(formatCurrencyMoney(1200, "JPY")).toBe(ownYen);
    expect(formatCurrencyMoney(123456, "XX1")).toBe("1234.56 XX1");
  });

  test("formatWholeMoneyList joins the currencies above 0 in their order", () => {
    const list = [
      { currency: "EUR", amountMinor: 150040 },
      { currency: "GBP", amountMinor: 0 },
      { currency: "USD", amountMinor: 20000 },
    ];
    expect(formatWholeMoneyList(list)).toBe(wholeList);
    expect(formatWholeMoneyList([{ currency: "EUR", amountMinor: 0 }])).toBe("");
  });
});

test.each([
  ["1.234,56", 123456],
  ["1,234.56", 123456],
  ["1 234,56", 123456],
  ["1\u202f234,56", 123456],
  ["12,50", 1250],
  // A comma before one or two digits is the decimal mark.
  ["12,5", 1250],
  ["1,250", 125000],
  ["1.234", 123],
  ["€ 40", 4000],
  ["12.50 EUR", 1250],
  ["US$12", 1200],
  ["1.234.567,89", 123456789],
  [",5", 50],
  [",05", 5],
  ["10.005", 1001],
  // Rounded half up on the typed digits, not on a floating-point product.
  ["1.005", 101],
  ["2,675", 267500],
  // A leading zero groups nothing: the comma is the decimal mark.
  ["0,5", 50],
  // Up to the largest amount the wire carries exactly, and not a hundredth more.
  ["90071992547409.91", 9_007_199_254_740_991],
])("parseAmountMinor(%j) is %j", (typed, minor) => {
  expect(parseAmountMinor(typed)).toBe(minor);
  expect(readAmount(typed)).toEqual({ minor, problem: null });
});

describe("amounts that read as none say why", () => {
  test.each([
    // Letters inside a number are no part of it.
    ["1e3", "Write the amount in digits, such as 12.50"],
    ["0x10", "Write the amount in digits, such as 12.50"],
    ["5k", "Write the amount in digits, such as 12.50"],
    ["12 kr", "Write the amount in digits, such as 12.50"],
    ["abc", "Write the amount in digits, such as 12.50"],
    ["1,234,56", "Write the amount in digits, such as 12.50"],
    ["1,234.567.8", "Write the amount in digits, such as 12.50"],
    ["12,34,567", "Write the amount in digits, such as 12.50"],
    ["1 234.567,89", "Write the amount in digits, such as 12.50"],
    ["5-3", "Write the amount in digits, such as 12.50"],
    ["-5", "Give an amount above zero"],
    ["EUR -5", "Give an amount above zero"],
    ["0", "Give an amount above zero"],
    ["0,00", "Give an amount above zero"],
    // Below one hundredth, not a rounded-away zero nor thousands.
    ["0.004", "The smallest amount is 0.01"],
    ["0,004", "The smallest amount is 0.01"],
    ["0.005", "The smallest amount is 0.01"],
    ["90071992547409.92", "That amount is too large"],
    ["99999999999999999999", "That amount is too large"],
    ["   ", "Type an amount"],
  ])("%j", (typed, problem) => {
    expect(readAmount(typed)).toEqual({ minor: null, problem });
    expect(parseAmountMinor(typed)).toBeNull();
  });
});

describe("a lone point before three digits in a locale that writes a decimal comma", () => {
  beforeEach(() => systemLocale("de-DE"));
  afterEach(() => {
    Intl.NumberFormat = SystemNumberFormat;
  });

  test.each([
    ["1.234", 123400],
    ["10.005", 1000500],
    ["1.23", 123],
    ["1.2345", 123],
    ["0.250", 25],
    ["1,250", 125000],
    ["1.234,5", 123450],
  ])("%j is %j", (typed, minor) => {
    expect(parseAmountMinor(typed)).toBe(minor);
  });

  test("the smallest amount is written as the locale writes it", () => {
    expect(readAmount("0,001").problem).toBe("The smallest amount is 0,01");
  });
});

test.each([
  ["12,5", 12.5],
  ["12.5", 12.5],
  [" 7,5 ", 7.5],
  ["2", 2],
  ["1,234.50", null],
  ["1,2,3", null],
  ["abc", null],
  ["", null],
  ["  ", null],
])("readDecimal(%j) is %j", (typed, value) => {
  expect(readDecimal(typed)).toBe(value);
});

test.each([
  [12.5, 1250],
  [1.005, 101],
  [7.5, 750],
  [0.1 + 0.2, 30],
  [3.33, 333],
])("toHundredths(%d) is %i", (value, hundredths) => {
  expect(toHundredths(value)).toBe(hundredths);
});

test.each([
  ["0", 0],
  ["0,00", 0],
  [" 0.0 ", 0],
  ["12,50", 1250],
  ["", null],
  ["0x10", null],
])("readPrice(%j) is %j: zero is a price on a line", (typed, minor) => {
  expect(readPrice(typed).minor).toBe(minor);
});
