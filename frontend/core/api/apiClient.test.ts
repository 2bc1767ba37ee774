import { describe, expect, test, vi } from "vitest";
import { createApiClient, operationTable } from "./apiClient.js";
import { onChanges, touches } from "./changes.js";
import { readKeys, writeChanges } from "./operation.js";
import { ApiError } from "./errors.js";
import { createRequestCache } from "./requestCache.js";
import type { RequestCore } from "./requestCore.js";

interface Sent {
  method: string;
  path: string;
  body?: unknown;
}

function setup(fail = false) {
  const sent: Sent[] = [];
  const apiRequest = vi.fn(async (method: string, path: string, body?: unknown) => {
    sent.push(body === undefined ? { method, path } : { method, path, body });
    if (fail) throw new ApiError(403, "FORBIDDEN", "No");
    return { ok: true };
  });
  const core = { apiRequest, baseHeaders: async () => ({}), apiOrganization: () => null, setApiOrganization: () => {} };
  const cache = createRequestCache();
  const api = createApiClient({ core: core as unknown as RequestCore, cache, apiBase: "https://x" });
  return { api, cache, sent };
}

describe("requests built from the table", () => {
  test.each([
    { name: "path segments are percent-encoded", call: (a: Api) => a.message("a b/c"), sent: { method: "GET", path: "/v1/messages/a%20b%2Fc" } },
    { name: "named body values", call: (a: Api) => a.changeRole("m1", "ADMIN"), sent: { method: "PATCH", path: "/v1/members/m1", body: { role: "ADMIN" } } },
    { name: "body default for a value not given", call: (a: Api) => a.decideRequest("r1", "DONE"), sent: { method: "POST", path: "/v1/requests/r1", body: { state: "DONE", note: null } } },
    {
      name: "record defaults keep what the record gives",
      call: (a: Api) => a.send({ mailboxId: "mb", to: ["x@y"], cc: ["c@y"], subject: "s", bodyHtml: "" } as never),
      sent: { method: "POST", path: "/v1/messages/send", body: { mailboxId: "mb", to: ["x@y"], cc: ["c@y"], bcc: [], attachments: [], subject: "s", bodyHtml: "" } },
    },
    { name: "an empty body object", call: (a: Api) => a.applyBlueprint("retail"), sent: { method: "POST", path: "/v1/business/blueprints/retail/apply", body: {} } },
    { name: "rule A", call: (a: Api) => a.messages({ limit: 60, before: "", unread: false } as never), sent: { method: "GET", path: "/v1/messages?limit=60&unread=false" } },
    { name: "rule B", call: (a: Api) => a.contacts({ search: "", visibility: "COMPANY" }), sent: { method: "GET", path: "/v1/contacts?visibility=COMPANY" } },
    { name: "rule C", call: (a: Api) => a.managementRecords({ object: "deal", search: "", limit: 0 } as never), sent: { method: "GET", path: "/v1/management/records?object=deal&limit=0" } },
    { name: "rule D", call: (a: Api) => a.mailBootstrap({ limit: 60 }), sent: { method: "GET", path: "/v1/mail/bootstrap?limit=60" } },
    { name: "rule D without a record", call: (a: Api) => a.directoryCompanies(), sent: { method: "GET", path: "/v1/directory/companies" } },
    { name: "one encoded value", call: (a: Api) => a.usernameAvailable("ann lee"), sent: { method: "GET", path: "/v1/members/username-available?localName=ann%20lee" } },
    { name: "a value's fallback", call: (a: Api) => a.myRequests(), sent: { method: "GET", path: "/v1/requests?box=inbox" } },
    { name: "a flag", call: (a: Api) => a.templates(true), sent: { method: "GET", path: "/v1/templates?archived=true" } },
    { name: "a flag not set", call: (a: Api) => a.templates(), sent: { method: "GET", path: "/v1/templates" } },
    { name: "fixed query", call: (a: Api) => a.suggestions(), sent: { method: "GET", path: "/v1/suggestions?limit=200" } },
    { name: "kind in lower case", call: (a: Api) => a.managementLinksFor("PAYMENT" as never, "p1"), sent: { method: "GET", path: "/v1/management/links/payment/p1" } },
    { name: "saveArea with an id", call: (a: Api) => a.saveArea("a1", { name: "N" }), sent: { method: "PATCH", path: "/v1/org/areas/a1", body: { name: "N" } } },
    { name: "saveArea without one", call: (a: Api) => a.saveArea(null, { name: "N" }), sent: { method: "POST", path: "/v1/org/areas", body: { name: "N" } } },
    {
      name: "decideSuggestion options replace the null defaults",
      call: (a: Api) => a.decideSuggestion("s1", "ACCEPT" as never, { latencyMs: 900 }),
      sent: { method: "POST", path: "/v1/suggestions/s1/decide", body: { decision: "ACCEPT", latencyMs: 900, reason: null, edits: null } },
    },
  ])("$name", async ({ call, sent: expected }) => {
    const { api, sent } = setup();
    await call(api);
    expect(sent).toEqual([expected]);
  });
});

type Api = ReturnType<typeof setup>["api"];

describe("cached reads", () => {
  test.each([
    { name: "files key takes the query without ?", read: (a: Api) => a.files({ search: "inv" }), key: "filessearch=inv" },
    { name: "files without a filter", read: (a: Api) => a.files(), key: "files" },
    { name: "references key takes the query with ?", read: (a: Api) => a.references({ state: "OPEN" as never }), key: "references?state=OPEN" },
    { name: "dashboard of a period", read: (a: Api) => a.managementDashboard({ from: "2026-01-01", to: "2026-01-31" }), key: "management:dashboard:2026-01-01:2026-01-31" },
    { name: "dashboard without a period", read: (a: Api) => a.managementDashboard(), key: "management:dashboard:month" },
  ])("$name", async ({ read, key }) => {
    const { api, cache, sent } = setup();
    await read(api);
    await read(api);
    expect(sent).toHaveLength(1);
    cache.invalidate(key);
    await read(api);
    expect(sent).toHaveLength(2);
  });
});

describe("invalidation after writes, also when the server refuses", () => {
  const cached = ["members", "todos:my-work", "references?state=OPEN", "ai:policy", "contacts:summary", "chat:threads", "structure:org"];
  test.each([
    { name: "everything", write: (a: Api) => a.removeMember("m1"), removed: cached },
    { name: "members", write: (a: Api) => a.changeRole("m1", "ADMIN"), removed: ["members"] },
    { name: "absence clears members", write: (a: Api) => a.setAbsence({} as never), removed: ["members"] },
    { name: "bulk to-dos", write: (a: Api) => a.bulkTodos(["t1"], "DONE"), removed: ["todos:my-work"] },
    { name: "reference edits", write: (a: Api) => a.updateReference("r1", {} as never), removed: ["references?state=OPEN"] },
    { name: "AI policy", write: (a: Api) => a.updateAiPolicy({}), removed: ["ai:policy"] },
    { name: "contact decisions", write: (a: Api) => a.decideContact("c1", true), removed: ["contacts:summary"] },
    { name: "new chat", write: (a: Api) => a.startChat(["m2"]), removed: ["chat:threads"] },
    { name: "structure counts", write: (a: Api) => a.saveOrgUnit({ name: "U", kind: "TEAM" as never }), removed: ["structure:org"] },
    { name: "nothing", write: (a: Api) => a.setRead(["e1"], true), removed: [] },
  ])("$name", async ({ write, removed }) => {
    for (const fail of [false, true]) {
      const { api, cache } = setup(fail);
      for (const key of cached) await cache.read(key, async () => "old");
      await write(api).catch(() => undefined);
      for (const key of cached) {
        const value = await cache.read(key, async () => "new");
        expect([key, value]).toEqual([key, removed.includes(key) ? "new" : "old"]);
      }
    }
  });

  test("the cache is cleared before the caller resumes", async () => {
    const { api, cache } = setup(true);
    await cache.read("members", async () => "old");
    await api.changeRole("m1", "ADMIN").catch(async () => {
      await expect(cache.read("members", async () => "new")).resolves.toBe("new");
    });
  });
});

describe("what a finished write announces, and the keys reads are known by", () => {
  test.each([
    { name: "a write announces its resource", write: (a: Api) => a.deleteSignature("s1"), told: ["signatures", "signatures/"] },
    { name: "and the prefixes its row names", write: (a: Api) => a.removeMember("m1"), told: ["", "members/"] },
    { name: "an irregular row by the path it builds", write: (a: Api) => a.decideSuggestion("s1", "ACCEPT" as never), told: ["suggestions/"] },
    { name: "a read announces nothing", write: (a: Api) => a.payment("p1"), told: [] },
    { name: "a request that changes nothing announces nothing", write: (a: Api) => a.testMailbox({} as never), told: [] },
  ])("$name, however the request ends", async ({ write, told }) => {
    for (const fail of [false, true]) {
      const { api } = setup(fail);
      const heard: string[][] = [];
      const stop = onChanges((prefixes) => heard.push([...prefixes]));
      await write(api).catch(() => undefined);
      stop();
      expect(heard).toEqual(told.length ? [told] : []);
    }
  });

  test.each([
    ["an uncached read by its path", readKeys(operationTable.payment, ["p 1"]), ["payments/p%201/"]],
    ["a list without its query", readKeys(operationTable.payments, [{ box: "all" }]), ["payments/"]],
    ["a cached read by its path and its cache key", readKeys(operationTable.myWork, []), ["todos/my-work/", "todos:my-work"]],
    ["a read behind the resource it follows", readKeys(operationTable.referenceMatches, ["m1"]), ["references/messages/m1/reference-matches/"]],
  ])("%s", (_case, keys, expected) => expect(keys).toEqual(expected));

  // Opening a message marks it read and asks for the bodies after it; neither may read its
  // reference matches again.
  test.each([
    ["setRead", writeChanges(operationTable.setRead, [["m1"], true]), false],
    ["setStarred", writeChanges(operationTable.setStarred, [["m1"], true]), false],
    ["moveMessages", writeChanges(operationTable.moveMessages, [["m1"], "f1"]), false],
    ["prefetchBodies", writeChanges(operationTable.prefetchBodies, [["m2"]]), false],
    ["allowRemoteContent", writeChanges(operationTable.allowRemoteContent, ["a@b.c"]), false],
    ["linkEmails", writeChanges(operationTable.linkEmails, ["r1", ["m1"]]), true],
    ["createReference", writeChanges(operationTable.createReference, [{}]), true],
  ])("a message's reference matches after %s: read again %s", (_write, changes, again) => {
    expect(touches(readKeys(operationTable.referenceMatches, ["m1"]), changes)).toBe(again);
  });

  test("a write clears the cached reads of its own resource", async () => {
    const { api, cache } = setup();
    await api.suggestions();
    await api.decideSuggestion("s1", "ACCEPT" as never);
    await expect(cache.read("suggestions", async () => "new")).resolves.toBe("new");
  });
});

test("answers marked not read are passed back", async () => {
  const { api } = setup();
  await expect(api.setPersonOverride("m1", { capability: "x", effect: null })).resolves.toEqual({ ok: true });
});
