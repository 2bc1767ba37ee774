import { mkdtempSync, writeFileSync } from "node:fs";
import { request as httpsRequest } from "node:https";
import { tmpdir } from "node:os";
import { join } from "node:path";

import { afterAll, beforeAll, describe, expect, test } from "vitest";

import { demoIds } from "./state/seed.js";
import { startHarness, type Harness } from "./testing/harness.js";

// What the origin refuses from the request line and headers alone: it must answer without
// waiting for (or buffering) a body it will not take.

let harness: Harness;
let mira: string;

beforeAll(async () => {
  const dist = mkdtempSync(join(tmpdir(), "standin-dist-"));
  writeFileSync(join(dist, "index.html"), "<!doctype html><title>page</title>");
  harness = await startHarness({ dist });
  mira = await harness.signIn("lhf-mira");
});
afterAll(() => harness.standin.close());

interface Sent {
  path: string;
  method?: string;
  headers?: Record<string, string>;
  /** Chunks written one after another; the request is left open after them when `open` is set. */
  chunks?: Buffer[];
  open?: boolean;
}

/** A raw request, so that a declared length need not be met; answers the status and the body's text. */
function send({ path, method = "POST", headers = {}, chunks = [], open = false }: Sent): Promise<{ status: number; text: string }> {
  return new Promise((resolve, reject) => {
    const url = new URL(path, harness.standin.origin);
    const outgoing = httpsRequest(url, { method, headers, ca: harness.standin.caCert }, (response) => {
      const parts: Buffer[] = [];
      response.on("data", (chunk: Buffer) => parts.push(chunk));
      response.on("end", () => resolve({ status: response.statusCode ?? 0, text: Buffer.concat(parts).toString("utf8") }));
    });
    // The server may end the connection while a body it refused is still being written.
    outgoing.on("error", (error: NodeJS.ErrnoException) => (error.code === "ECONNRESET" || error.code === "EPIPE" ? undefined : reject(error)));
    outgoing.flushHeaders();
    for (const chunk of chunks) outgoing.write(chunk);
    if (!open) outgoing.end();
  });
}

const apiHeaders = (token: string | null) => ({
  "x-pelu-client-version": "0.2.1",
  "x-pelu-channel": "dev",
  "x-pelu-organization": demoIds.organization,
  "content-type": "application/json",
  ...(token ? { authorization: `Bearer ${token}` } : {}),
});

describe("request bodies", () => {
  test.each<[string, Omit<Sent, "path">]>([
    ["a declared length over the limit, no byte of it sent", { headers: { "content-length": String(2 * 1024 * 1024) }, open: true }],
    ["a chunked body that grows past the limit", { chunks: [Buffer.alloc(700 * 1024, 32), Buffer.alloc(700 * 1024, 32)], open: true }],
  ])("%s is refused with 413", async (_case, sent) => {
    const answer = await send({ path: "/functions/v1/api/v1/todos", ...sent, headers: { ...apiHeaders(mira), ...sent.headers } });
    expect([answer.status, JSON.parse(answer.text)]).toEqual([413, { error: { code: "PAYLOAD_TOO_LARGE", message: expect.any(String) } }]);
  });

  test("a route that takes large bodies reads one over the default limit", async () => {
    const body = Buffer.from(JSON.stringify({ mailboxId: demoIds.mailboxes.ops, to: ["karin@nordviktimber.example"], subject: "Big", bodyText: "x".repeat(1_500_000), bodyHtml: "y".repeat(1_500_000) }));
    const answer = await send({ path: "/functions/v1/api/v1/messages/send", headers: { ...apiHeaders(mira), "content-length": String(body.length) }, chunks: [body] });
    expect([answer.status, JSON.parse(answer.text)]).toEqual([200, { outboxId: expect.any(String) }]);
  });

  test.each([
    ["an API call without a token", "/functions/v1/api/v1/todos", () => apiHeaders(null), 401],
    ["an API call for a workspace of somebody else", "/functions/v1/api/v1/todos", () => ({ ...apiHeaders(mira), "x-pelu-organization": demoIds.otherOrganization }), 403],
    ["a sign-in without the public key", "/auth/v1/token?grant_type=password", () => ({ "content-type": "application/json" }), 401],
    ["an upload to an address without a signature", `/storage/v1/upload/${crypto.randomUUID()}`, () => ({}), 403],
  ])("%s is refused before its body arrives", async (_case, path, headers, status) => {
    const method = path.startsWith("/storage") ? "PUT" : "POST";
    const answer = await send({ path, method, headers: { ...headers(), "content-length": "100" }, open: true });
    expect(answer.status).toBe(status);
  });
});

describe("malformed addresses", () => {
  test.each([
    ["a page path", "/assets/%E0%A4%A.js"],
    ["a path parameter of the API", "/functions/v1/api/v1/messages/%zz"],
  ])("a bad percent escape in %s answers 400 in the envelope", async (_case, path) => {
    const answer = await send({ path, method: "GET", headers: apiHeaders(mira) });
    expect([answer.status, JSON.parse(answer.text)]).toEqual([400, { error: { code: "BAD_REQUEST", message: "The address is malformed" } }]);
  });

  test("a page path that decodes is served the page", async () => {
    expect(await send({ path: "/reports/%C3%A5r", method: "GET" })).toEqual({ status: 200, text: "<!doctype html><title>page</title>" });
  });
});
