import { afterAll, beforeAll, beforeEach, describe, expect, test } from "vitest";

import { demoIds } from "./state/seed.js";
import { startHarness, type Harness } from "./testing/harness.js";

// Business records as the review queue and the spreadsheet import change them.

let harness: Harness;
let token = "";
const org = demoIds.organization;

beforeAll(async () => {
  harness = await startHarness();
  token = await harness.signIn("lhf-mira");
});
afterAll(() => harness.standin.close());
beforeEach(() => harness.standin.controls.reset());

const call = (method: string, path: string, body?: unknown) => harness.api(path, { method, token, organization: org, ...(body === undefined ? {} : { body }) });
const books = () => harness.standin.state.books(org);
const decide = (itemId: string) => call("POST", `/v1/management/review/${itemId}`, { decision: "ACCEPT", note: null, latencyMs: 10 });

describe("accepting a review item", () => {
  test("a duplicate keeps both rows: the copy is archived and linked to the original", async () => {
    const item = books().reviewItems.find((i) => i.kind === "DUPLICATE");
    if (!item?.recordId) throw new Error("the seed has a duplicate to review");
    const before = books().records.length;
    expect((await decide(item.id)).status).toBeLessThan(300);
    expect(books().records).toHaveLength(before);
    const copy = books().records.find((r) => r.id === item.recordId);
    const customer = books().objectTypes.find((t) => t.id === copy?.objectTypeId);
    expect(customer?.statuses.find((s) => s.key === copy?.status)?.terminal).toBe(true);
    expect(books().recordLinks.find((l) => l.recordId === item.recordId)).toMatchObject({ kind: "RECORD", targetId: item.payload.primaryId, role: "duplicate_of" });
  });

  test("any other item marks the record verified without writing into its data", async () => {
    const record = books().records.find((r) => r.trust !== "HUMAN_VERIFIED") ?? books().records[0];
    if (!record) throw new Error("the seed has records");
    record.trust = "AI_SUGGESTED";
    books().reviewItems.push({ id: "c5d8f0c6-8a8e-4a8a-9f3e-5a0b2f1d9e11", kind: "RECORD_FIELD", confidence: 0.7, model: null, payload: { fields: {} }, recordId: record.id, createdAt: "2026-01-01T00:00:00Z" });
    const data = structuredClone(record.data);
    await decide("c5d8f0c6-8a8e-4a8a-9f3e-5a0b2f1d9e11");
    expect(record.data).toEqual(data);
    expect(record.trust).toBe("HUMAN_VERIFIED");
  });
});

test("a change that changes nothing leaves the record's history as it was", async () => {
  const record = books().records.find((r) => r.data.origin !== undefined) ?? books().records[0];
  if (!record) throw new Error("the seed has records");
  const entries = () => books().recordActivity.filter((a) => a.recordId === record.id).length;
  const before = entries();
  await call("PATCH", `/v1/management/records/${record.id}`, { data: { origin: record.data.origin ?? null } });
  expect(entries()).toBe(before);
  await call("PATCH", `/v1/management/records/${record.id}`, { data: { origin: "Malmö" } });
  expect(entries()).toBe(before + 1);
});

describe("a spreadsheet import", () => {
  const begin = (content: string) => call("POST", "/v1/management/imports", { objectKey: "customer", filename: "customers.csv", content });

  test("keeps a quoted cell's leading spaces", async () => {
    const job = (await begin('Name;VAT\n"  Spaced AB";SE1\n')).body as { id: string };
    expect(books().imports.find((i) => i.id === job.id)?.rows).toEqual([{ Name: "  Spaced AB", VAT: "SE1" }]);
  });

  test("a quote left open is refused with a sentence", async () => {
    const answer = await begin('Name;VAT\n"Open AB;SE1\n');
    expect(answer.status).toBe(422);
    expect(JSON.stringify(answer.body)).toContain("could not be read as a spreadsheet");
  });

  test("the rows come back whole, numbered as in the file, each with its outcome; the answer takes no query", async () => {
    const lines = ["Name;VAT", ...Array.from({ length: 30 }, (_, i) => (i % 2 === 0 ? `;SE${i}` : `Firm ${i};SE${i}`))];
    const job = (await begin(lines.join("\n"))).body as { id: string };
    for (let done = false; !done; ) done = ((await call("POST", `/v1/management/imports/${job.id}/process`)).body as { done: boolean }).done;
    const rows = (await call("GET", `/v1/management/imports/${job.id}/rows`)).body as { rowNumber: number; outcome: string }[];
    expect(rows).toHaveLength(30);
    expect(rows.slice(0, 2).map((r) => [r.rowNumber, r.outcome])).toEqual([[2, "ERROR"], [3, "NEW"]]);
    expect((await call("GET", `/v1/management/imports/${job.id}/rows?outcome=ERROR`)).status).toBe(400);
  });
});
