import { expect, test } from "vitest";

import type { PaymentRecord } from "../state/books.js";
import { bankFileText } from "./bankFile.js";

const payment = (changes: Partial<PaymentRecord>) =>
  ({ title: "Road leg", counterpartyName: "Kessler", documentNumber: "INV-1", amountMinor: 312_500, currency: "EUR", dueDate: "2026-03-20", note: null, ...changes }) as PaymentRecord;

test("the columns come in the file's order whatever order the run chose them in, quoted and guarded", () => {
  const text = bankFileText([payment({ counterpartyName: "=cmd|' /C calc'!A0", note: 'Say "hi"' })], ["note", "amount", "payee"]);
  expect(text).toBe(`Payee,Amount,Note\r\n"'=cmd|' /C calc'!A0","3125.00","Say ""hi"""\r\n`);
});

test("a run that chose no columns gets the plain four", () => {
  expect(bankFileText([payment({})], []).split("\r\n")[0]).toBe("Reference,Payee,Amount,Currency");
});
