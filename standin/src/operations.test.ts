import { operationTable } from "@zarim/frontend/api/operations";
import { afterAll, beforeAll, beforeEach, describe, expect, test } from "vitest";

import { demoIds } from "./state/seed.js";
import { startHarness, type Harness } from "./testing/harness.js";
import { seededIds } from "./testing/seededIds.js";

// Every operation of the REST client, and every transfer, is served by the stand-in: called by
// the demo owner with seeded identifiers, none is answered "no such operation".

let harness: Harness;
let owner: string;
const org = demoIds.organization;

beforeAll(async () => {
  harness = await startHarness();
  owner = await harness.signIn("lhf-mira");
});
afterAll(() => harness.standin.close());
beforeEach(() => harness.standin.controls.reset());

/** The requests outside the table's JSON path, and the second forms of rows that build their own. */
const extraRows: [string, string, string][] = [
  ["attachment", "GET", "/v1/attachments/{attachmentId}"],
  ["uploadFile", "POST", "/v1/files/upload"],
  ["confirmUpload", "POST", "/v1/files/{fileId}/confirm"],
  ["reviseFile", "POST", "/v1/files/{fileId}/revise"],
  ["confirmRevision", "POST", "/v1/files/{fileId}/revise/confirm"],
  ["exportPayments", "GET", "/v1/payments/export"],
  ["exportPaymentBatch", "POST", "/v1/payments/batches/{batchId}/export"],
  ["saveArea (existing)", "PATCH", "/v1/org/areas/{areaId}"],
  ["saveApprovalPolicy (existing)", "PATCH", "/v1/approvals/policies/{policyId}"],
];

const rows: [string, string, string][] = [...Object.entries(operationTable).map(([name, row]): [string, string, string] => [name, row.method, row.path]), ...extraRows];

function fill(path: string, id: (name: string) => string): string {
  return path.replace(/\{(\w+)\}/g, (_whole, name: string) => encodeURIComponent(id(name)));
}

/** Calls the API as the client does; an answer that is not JSON (an export) is kept as text. */
async function call(method: string, path: string, body?: unknown): Promise<{ status: number; body: unknown }> {
  const response = await harness.fetch(`${harness.standin.origin}/functions/v1/api${path}`, {
    method,
    headers: { "x-pelu-client-version": "0.2.1", "x-pelu-channel": "dev", authorization: `Bearer ${owner}`, "x-pelu-organization": org, ...(body === undefined ? {} : { "content-type": "application/json" }) },
    ...(body === undefined ? {} : { body: JSON.stringify(body) }),
  });
  const text = await response.text();
  return { status: response.status, body: response.headers.get("content-type")?.startsWith("application/json") && text ? (JSON.parse(text) as unknown) : text };
}

describe("every operation of the client is served", () => {
  test.each(rows)("%s: %s %s", async (operation, method, path) => {
    const id = seededIds(harness.standin.state);
    const response = await call(method, fill(path, (name) => id(name, operation)), method === "GET" ? undefined : {});
    const refusal = (response.body as { error?: { message?: string } } | null)?.error;
    expect(response.status, JSON.stringify(response.body)).not.toBe(405);
    expect(refusal?.message, `${method} ${path}`).not.toBe("There is no such operation");
    expect(response.status, JSON.stringify(response.body)).toBeLessThan(500);
  });
});
