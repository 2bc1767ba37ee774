import { afterEach, beforeEach, describe, expect, test, vi } from "vitest";
import { ApiError, OfflineError } from "./errors.js";
import { createRequestCache } from "./requestCache.js";
import { createRequestCore } from "./requestCore.js";
import { createTransfers, type Transfers } from "./transfers.js";

const BASE = "https://api.test/functions/v1/api";
type Route = (init: RequestInit) => Response | Promise<Response>;

const json = (value: unknown, status = 200) => new Response(JSON.stringify(value), { status });

function setup(routes: Record<string, Route>) {
  const calls: { url: string; init: RequestInit }[] = [];
  const fetch = vi.fn(async (input: RequestInfo | URL, init: RequestInit = {}) => {
    const url = String(input);
    calls.push({ url, init });
    const route = routes[`${init.method ?? "GET"} ${url.replace(BASE, "")}`];
    if (!route) throw new Error(`unexpected ${init.method} ${url}`);
    return route(init);
  }) as unknown as typeof globalThis.fetch;
  const cache = createRequestCache();
  const core = createRequestCore({ apiBase: BASE, getAccessToken: async () => "tok", cache, fetch });
  core.setApiOrganization("org");
  const cached = vi.fn(async () => "files");
  return { calls, cache, cached, transfers: createTransfers({ core, cache, apiBase: BASE, fetch }) };
}

describe("attachment", () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  test("pending twice, then content after two waits", async () => {
    let polls = 0;
    const { transfers } = setup({
      "GET /v1/attachments/a1": () => json(++polls < 3 ? { pending: true } : { contentBase64: "QUJD", filename: "x.pdf" }),
    });
    const result = transfers.attachment("a1");
    await vi.advanceTimersByTimeAsync(3_000);
    await expect(result).resolves.toEqual({ contentBase64: "QUJD", mimeType: "application/octet-stream", filename: "x.pdf" });
    expect(polls).toBe(3);
  });

  test("pending forty times ends with ATTACHMENT_TIMEOUT", async () => {
    let polls = 0;
    const { transfers } = setup({ "GET /v1/attachments/a1": () => (polls++, json({ pending: true })) });
    const result = transfers.attachment("a1").catch((e: unknown) => e);
    await vi.advanceTimersByTimeAsync(40 * 1_500);
    const failure = (await result) as ApiError;
    expect([failure.status, failure.code, polls]).toEqual([504, "ATTACHMENT_TIMEOUT", 40]);
  });

  test("an empty file is answered as empty content, not as a wait that never ends", async () => {
    const { transfers } = setup({ "GET /v1/attachments/a1": () => json({ contentBase64: "", mimeType: "application/pdf", filename: "empty.pdf" }) });
    await expect(transfers.attachment("a1")).resolves.toEqual({ contentBase64: "", mimeType: "application/pdf", filename: "empty.pdf" });
  });

  test("an answer with none of the members fails at once", async () => {
    const { transfers } = setup({ "GET /v1/attachments/a1": () => json({}) });
    await expect(transfers.attachment("a1")).rejects.toMatchObject({ code: "ATTACHMENT_TIMEOUT", status: 504 });
  });

  test("an address is downloaded without the API's headers; a refusal keeps its status", async () => {
    const { transfers, calls } = setup({
      "GET /v1/attachments/ok": () => json({ url: "https://files.test/ok", mimeType: "text/plain", filename: "a.txt" }),
      "GET https://files.test/ok": () => new Response("ABC"),
      "GET /v1/attachments/no": () => json({ url: "https://files.test/no" }),
      "GET https://files.test/no": () => new Response("", { status: 403 }),
    });
    await expect(transfers.attachment("ok")).resolves.toEqual({ contentBase64: "QUJD", mimeType: "text/plain", filename: "a.txt" });
    expect(calls[1]?.init.headers).toBeUndefined();
    await expect(transfers.attachment("no")).rejects.toMatchObject({ status: 403, code: "ATTACHMENT_FETCH", message: "Could not download the attachment" });
  });
});

describe("uploadFile", () => {
  const file = { name: "a.bin", type: "", size: 3, bytes: async () => new Uint8Array([1, 2, 3]).buffer };

  test("a refused PUT confirms with ok false, clears files and fails", async () => {
    const confirms: unknown[] = [];
    const { transfers, cache, cached, calls } = setup({
      "POST /v1/files/upload": () => json({ uploadUrl: "https://up.test/1", fileId: "f1" }),
      "PUT https://up.test/1": () => new Response("", { status: 403 }),
      "POST /v1/files/f1/confirm": (init) => (confirms.push(JSON.parse(String(init.body))), json({})),
    });
    await cache.read("files:usage", cached);
    await expect(transfers.uploadFile(file)).rejects.toThrow("The upload was refused");
    expect(confirms).toEqual([{ ok: false }]);
    expect(JSON.parse(String(calls[0]?.init.body))).toEqual({
      filename: "a.bin",
      mimeType: "application/octet-stream",
      sizeBytes: 3,
      referenceId: null,
      purpose: "DOCUMENT",
    });
    expect(calls[1]?.init.headers).toEqual({ "content-type": "application/octet-stream" });
    await cache.read("files:usage", cached);
    expect(cached).toHaveBeenCalledTimes(2);
  });

  test("a failed first step sends no confirmation and leaves the cache", async () => {
    const { transfers, cache, cached, calls } = setup({
      "POST /v1/files/upload": () => json({ error: { code: "QUOTA", message: "Full" } }, 413),
    });
    await cache.read("files", cached);
    await expect(transfers.uploadFile(file, "r1", "ASSET")).rejects.toMatchObject({ code: "QUOTA" });
    expect(calls).toHaveLength(1);
    await cache.read("files", cached);
    expect(cached).toHaveBeenCalledTimes(1);
  });

  test("success confirms with ok true and answers the file id", async () => {
    const confirms: unknown[] = [];
    const { transfers } = setup({
      "POST /v1/files/upload": () => json({ uploadUrl: "https://up.test/2", fileId: "f2" }),
      "PUT https://up.test/2": () => new Response(""),
      "POST /v1/files/f2/confirm": (init) => (confirms.push(JSON.parse(String(init.body))), json({})),
    });
    await expect(transfers.uploadFile({ ...file, type: "image/png" })).resolves.toEqual({ fileId: "f2" });
    expect(confirms).toEqual([{ ok: true }]);
  });
});

describe("exports and file bytes", () => {
  test("exportPayments carries the API headers and rule A's query; a refusal is a plain error", async () => {
    const { transfers, calls } = setup({
      "GET /v1/payments/export?direction=OUT": () => new Response("a,b\n"),
    });
    await expect(transfers.exportPayments({ direction: "OUT", status: "" })).resolves.toBe("a,b\n");
    expect(calls[0]?.init.headers).toEqual({
      "x-pelu-client-version": "0.2.1",
      "x-pelu-channel": "dev",
      authorization: "Bearer tok",
      "x-pelu-organization": "org",
    });
    const refused = setup({ "GET /v1/payments/export": () => new Response("", { status: 500 }) });
    const failure = await refused.transfers.exportPayments({}).catch((e: unknown) => e);
    expect(failure).not.toBeInstanceOf(ApiError);
    expect((failure as Error).message).toBe("That export could not be produced");
  });

  test("exportPaymentBatch refusal is an ApiError", async () => {
    const { transfers } = setup({ "POST /v1/payments/batches/b1/export": () => new Response("", { status: 409 }) });
    await expect(transfers.exportPaymentBatch("b1")).rejects.toMatchObject({ status: 409, code: "INTERNAL", message: "The export failed" });
  });

  test("fileBytes follows the short-lived address", async () => {
    const { transfers } = setup({
      "GET /v1/files/f1/url": () => json({ url: "https://files.test/f1" }),
      "GET https://files.test/f1": () => new Response(new Uint8Array([9])),
    });
    expect(new Uint8Array(await transfers.fileBytes("f1"))).toEqual(new Uint8Array([9]));
  });
});

describe("transfers that stall", () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());
  const never = () => new Promise<Response>(() => {});

  test.each([
    ["a download", { "GET /v1/files/f1/url": () => json({ url: "https://files.test/f1" }), "GET https://files.test/f1": never }, (t: Transfers) => t.fileBytes("f1")],
    ["an upload", { "POST /v1/files/upload": () => json({ uploadUrl: "https://files.test/up", fileId: "f2" }), "PUT https://files.test/up": never, "POST /v1/files/f2/confirm": () => json({}) }, (t: Transfers) => t.uploadFile({ name: "a.txt", type: "text/plain", size: 1, bytes: async () => new ArrayBuffer(1) })],
    ["an export", { "GET /v1/payments/export": never }, (t: Transfers) => t.exportPayments({})],
  ])("%s fails as offline after five minutes", async (_case, routes, run) => {
    const { transfers } = setup(routes);
    let failure: unknown;
    const done = run(transfers).catch((e: unknown) => (failure = e));
    await vi.advanceTimersByTimeAsync(299_999);
    expect(failure).toBeUndefined();
    await vi.advanceTimersByTimeAsync(1);
    await done;
    expect(failure).toBeInstanceOf(OfflineError);
  });
});
