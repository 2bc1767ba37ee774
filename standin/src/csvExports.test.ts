import { csvText, hundredths } from "@zarim/frontend/csv";
import { afterAll, beforeAll, describe, expect, test } from "vitest";

import { demoIds } from "./state/seed.js";
import { startHarness, type Harness } from "./testing/harness.js";
import type { PaymentRecord } from "./state/books.js";
import { bankFileText } from "./work/bankFile.js";

// Every CSV the product writes keeps a cell that a spreadsheet would run as a formula as text,
// and a negative amount as a number.

const cells = [
  ["=HYPERLINK(\"http://x\")", "'=HYPERLINK(\"http://x\")"],
  ["+31 20 555", "'+31 20 555"],
  ["-5", "'-5"],
  ["@SUM(A1)", "'@SUM(A1)"],
  ["\tTabbed", "'\tTabbed"],
  ["\rReturned", "'\rReturned"],
  ["Kessler Spedition GmbH", "Kessler Spedition GmbH"],
  ["A=B", "A=B"],
] as const;

const unquote = (field: string) => (field.startsWith('"') ? field.slice(1, -1).replaceAll('""', '"') : field);

let harness: Harness;
beforeAll(async () => {
  harness = await startHarness();
});
afterAll(() => harness.standin.close());

/** The payments export's line for a payment named `title`, its fields unquoted. */
async function exportedLine(title: string, amountMinor: number): Promise<string[]> {
  const books = harness.standin.state.books(demoIds.organization);
  const payment = books.payments.find((p) => p.direction === "OUT") as PaymentRecord;
  Object.assign(payment, { title, counterpartyName: title, amountMinor });
  const token = await harness.signIn("lhf-mira");
  const response = await harness.fetch(`${harness.standin.origin}/functions/v1/api/v1/payments/export`, {
    headers: { authorization: `Bearer ${token}`, "x-pelu-organization": demoIds.organization, "x-pelu-client-version": "0.2.1", "x-pelu-channel": "dev" },
  });
  const line = (await response.text()).split("\n").find((row) => row.startsWith(`"${payment.id}"`)) ?? "";
  return (line.match(/"(?:[^"]|"")*"/g) ?? []).map(unquote);
}

describe.each([
  ["the client's own writer", async (text: string, minor: number) => csvText(["A", "B"], [[text, hundredths(minor)]]).split("\r\n")[1]?.split(",").map(unquote) ?? []],
  ["the bank file", async (text: string, minor: number) => {
    const record = { title: text, counterpartyName: text, documentNumber: "INV-1", amountMinor: minor, currency: "EUR", dueDate: "2026-03-20", note: null } as unknown as PaymentRecord;
    return (bankFileText([record], ["payee", "amount"]).split("\r\n")[1]?.match(/"(?:[^"]|"")*"/g) ?? []).map(unquote);
  }],
  ["the payments export", async (text: string, minor: number) => {
    const fields = await exportedLine(text, minor);
    return [fields[4] ?? "", fields[6] ?? ""];
  }],
])("%s", (_writer, written) => {
  test.each(cells)("the text %j is written as %j, a negative amount as -12.50", async (text, cell) => {
    expect(await written(text, -1250)).toEqual([cell, "-12.50"]);
  });
});
