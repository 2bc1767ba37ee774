import { afterEach, describe, expect, test, vi } from "vitest";
import { createApiClient, type ApiClient } from "./apiClient.js";
import { createRequestCache } from "./requestCache.js";
import type { RequestCore } from "./requestCore.js";

// In tests (as in development builds) an answer outside its row's schema is reported with the
// operation's name, and handed to the caller as it came.

function clientAnswering(answer: unknown): ApiClient {
  const core = { apiRequest: async () => answer, baseHeaders: async () => ({}), apiOrganization: () => null, setApiOrganization: () => {} };
  return createApiClient({ core: core as unknown as RequestCore, cache: createRequestCache(), apiBase: "https://x" });
}

afterEach(() => vi.restoreAllMocks());

describe("answers checked against their schema", () => {
  test.each([
    { name: "a read answering outside its schema is reported", answer: { mine: "two" }, call: (a: ApiClient) => a.approvalCounts(), warned: "approvalCounts" },
    { name: "a read answering in its schema is not", answer: { mine: 2, pending: 5 }, call: (a: ApiClient) => a.approvalCounts(), warned: null },
    { name: "a write's answer is not checked", answer: { mine: "two" }, call: (a: ApiClient) => a.createMember({} as never), warned: null },
  ])("$name, and the answer is passed back unchanged", async ({ answer, call, warned }) => {
    const warn = vi.spyOn(console, "warn").mockImplementation(() => {});
    await expect(call(clientAnswering(answer))).resolves.toBe(answer);
    if (warned === null) expect(warn).not.toHaveBeenCalled();
    else expect(warn).toHaveBeenCalledWith(expect.stringContaining(warned), expect.arrayContaining([expect.objectContaining({ path: ["mine"] })]));
  });
});
