import { afterAll, beforeAll, describe, expect, test } from "vitest";

import { demoIds } from "./state/seed.js";
import { startHarness, type Harness } from "./testing/harness.js";

// Figures that two answers both give agree, and each follows the reader's access.

let harness: Harness;
const tokens: Record<string, string> = {};

beforeAll(async () => {
  harness = await startHarness();
  for (const login of ["lhf-mira", "lhf-priya", "lhf-jonas"]) tokens[login] = await harness.signIn(login);
});
afterAll(() => harness.standin.close());

const read = async <T>(path: string, login = "lhf-mira") => (await harness.api(path, { token: tokens[login] ?? "", organization: demoIds.organization })).body as T;

test("what the money summary calls ready to pay is what a payment run may take", async () => {
  const overview = await read<{ counts: { ready: number }; currencies: { currency: string; readyAmountMinor: number }[] }>("/v1/payments/finance-overview");
  const candidates = await read<{ items: { amountMinor: number; currency: string }[] }>("/v1/payments/batches/candidates");
  expect(overview.counts.ready).toBe(candidates.items.length);
  for (const { currency, readyAmountMinor } of overview.currencies)
    expect(readyAmountMinor, currency).toBe(candidates.items.filter((i) => i.currency === currency).reduce((sum, i) => sum + i.amountMinor, 0));
});

describe("the documents' category counts are of what the search finds", () => {
  test.each([
    { search: "", matches: (_name: string) => true },
    { search: "invoice", matches: (name: string) => name.toLowerCase().includes("invoice") },
    { search: "nothing-is-called-this", matches: () => false },
  ])("searching for '$search'", async ({ search, matches }) => {
    const list = await read<{ files: { filename: string }[]; counts: Record<string, number>; total: number }>(`/v1/files${search ? `?search=${search}` : ""}`);
    const counted = Object.values(list.counts).reduce((sum, count) => sum + count, 0);
    expect(list.total).toBe(list.files.length);
    expect(counted).toBe(list.total);
    expect(list.files.every((f) => matches(f.filename))).toBe(true);
  });
});

test.each([
  { login: "lhf-mira", money: true },
  { login: "lhf-jonas", money: true },
  { login: "lhf-priya", money: false },
])("the Business overview shows the company's open money to $login only where Finance reaches ($money)", async ({ login, money }) => {
  const overview = await read<{ tiles: { key: string }[] }>("/v1/business/overview", login);
  const keys = overview.tiles.map((t) => t.key);
  expect(keys.includes("open_payables")).toBe(money);
  expect(keys.includes("open_receivables")).toBe(money);
});
