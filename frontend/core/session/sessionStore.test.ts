// @vitest-environment node
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, test, vi } from "vitest";
import { createStore } from "zustand/vanilla";
import { demoIds } from "../../../standin/src/state/seed.js";
import type { Harness } from "../../../standin/src/testing/harness.js";
import { CACHE_KEY_ENTRY } from "../api/cacheKey.js";
import { SessionBootstrap } from "../contract/index.js";
import { until } from "../stores/testing/standinStores.js";
import { createSessionStore, type SessionStore } from "./sessionStore.js";
import { memoryStorage, newSessionWorld, startHarness, type SessionWorld } from "./testing/standinSession.js";

const HOUR = 3_600_000;
const { organization: freight, otherOrganization: family } = demoIds;

let harness: Harness;
let machine: SessionWorld;

beforeAll(async () => {
  harness = await startHarness();
});

afterAll(() => harness.standin.close());

beforeEach(() => {
  vi.stubGlobal("localStorage", memoryStorage());
  machine = newSessionWorld(harness);
});

afterEach(() => {
  harness.standin.controls.reset();
  vi.unstubAllGlobals();
});

const storeOf = (page: SessionWorld) => createStore<SessionStore>()(createSessionStore(page.deps));
const password = () => harness.standin.signIn.password;

/** A page that signs Tomas (member of both workspaces) in and picks the freight workspace. */
async function signedInPage(page = machine) {
  const store = storeOf(page);
  await store.getState().initialize();
  await store.getState().signIn("lhf-tomas", password());
  await store.getState().selectWorkspace(freight);
  return store;
}

test("switching workspace shows the workspaces held, asks the server nothing, and the one chosen opens", async () => {
  const store = await signedInPage();
  const asked = vi.spyOn(machine.deps.api, "session");
  await store.getState().selectWorkspace(null);
  expect(asked).not.toHaveBeenCalled();
  expect(store.getState()).toMatchObject({ status: "ready", activeOrganizationId: null, pickedWorkspace: false, error: null });
  expect(store.getState().bootstrap?.activeWorkspace).toBeNull();
  expect(store.getState().bootstrap?.workspaces.map((w) => w.organizationId)).toEqual([freight, family]);
  await store.getState().selectWorkspace(family);
  expect(store.getState().bootstrap?.activeWorkspace?.name).toBe("Hale Family Office");
});

describe("signing in", () => {
  test("a member of two workspaces is asked to choose, and the choice is kept for the next page", async () => {
    const store = storeOf(machine);
    await store.getState().initialize();
    expect(store.getState()).toMatchObject({ status: "signed_out", error: null });

    await store.getState().signIn("  LHF-Tomas ", password());
    expect(store.getState()).toMatchObject({ status: "ready", activeOrganizationId: null, error: null });
    expect(store.getState().bootstrap?.workspaces.map((w) => w.organizationId)).toEqual([freight, family]);

    await store.getState().selectWorkspace(family);
    expect(store.getState()).toMatchObject({ status: "ready", activeOrganizationId: family, pickedWorkspace: true });
    expect(store.getState().bootstrap?.activeWorkspace?.name).toBe("Hale Family Office");
    expect(localStorage.getItem("pelu.active_org")).toBe(family);

    const next = storeOf(machine.reopen());
    await next.getState().initialize();
    expect(next.getState()).toMatchObject({ status: "ready", activeOrganizationId: family, pickedWorkspace: false });
  });

  test.each([
    ["a wrong password", "lhf-tomas", "not-the-password", "That email and password do not match an account."],
    ["a name without a prefix", "tomas", "any", "Include your company prefix, like AB-anna. Your workspace owner has it."],
  ])("%s leaves the user signed out with the sentence for it", async (_case, name, secret, sentence) => {
    const store = storeOf(machine);
    await store.getState().initialize();
    await store.getState().signIn(name, secret);
    expect(store.getState()).toMatchObject({ status: "signed_out", error: sentence });
    expect(machine.secure.has("pelu.auth")).toBe(false);
  });

  test.each([
    ["text that is not JSON", "{not json"],
    ["a record without its tokens", JSON.stringify({ user: { id: "u" }, expires_at: 1 })],
  ])("a kept session of %s brings the sign-in screen with the sentence for it, and is forgotten", async (_case, text) => {
    machine.secure.set("pelu.auth", text);
    const store = storeOf(machine);
    await store.getState().initialize();
    expect(store.getState()).toMatchObject({ status: "signed_out", error: "Your saved sign-in could not be read. Please sign in again." });
    expect(machine.secure.has("pelu.auth")).toBe(false);
    await store.getState().signIn("lhf-tomas", password());
    expect(store.getState()).toMatchObject({ status: "ready", error: null });
  });

  // A damaged refresh token cannot be used here; an access token the server refuses is a session it has ended.
  test.each([
    ["the access token", "access_token", "Your session has ended. Please sign in again."],
    ["the refresh token", "refresh_token", "Your saved sign-in could not be read. Please sign in again."],
  ])("a kept session with one character of %s changed is forgotten with the sentence for it", async (_case, field, sentence) => {
    await signedInPage();
    const kept = JSON.parse(machine.secure.get("pelu.auth") ?? "{}") as Record<string, string>;
    const token = kept[field] ?? "";
    const at = Math.floor(token.length / 2);
    kept[field] = `${token.slice(0, at)}${token[at] === "x" ? "y" : "x"}${token.slice(at + 1)}`;
    if (field === "refresh_token") kept.expires_at = "1";
    machine.secure.set("pelu.auth", JSON.stringify(kept));
    const next = storeOf(machine.reopen());
    await next.getState().initialize();
    expect(next.getState()).toMatchObject({ status: "signed_out", error: sentence });
    expect(machine.secure.has("pelu.auth")).toBe(false);
  });

  test("a name that breaks a rule sends nothing", async () => {
    const store = storeOf(machine);
    const client = vi.spyOn(machine.deps, "getAuthClient");
    await store.getState().signIn("tomas", "any");
    expect(client).not.toHaveBeenCalled();
  });

  test("the user's language tag with a region switches the interface to its language", async () => {
    const user = harness.standin.state.world.users.find((u) => u.id === demoIds.users.tomas);
    if (user) user.locale = "pt-BR";
    await signedInPage();
    expect(machine.setLocale).toHaveBeenLastCalledWith("pt");
  });
});

describe("the session answer", () => {
  test("the offline copy is written before ready; the warm-up reads are not waited for", async () => {
    const store = await signedInPage();
    const put = vi.spyOn(machine.deps.offlineCache, "put");
    const warm = vi.spyOn(machine.deps.requestCache, "warm");
    let copyAtReady: unknown = "not seen";
    const seen = store.subscribe((state, before) => {
      if (state.bootstrap !== before.bootstrap) copyAtReady = put.mock.results.length;
    });
    // The mail box list would hold the refresh for ten seconds if it were waited for.
    harness.standin.controls.addFault({ op: "mailboxes", kind: "delay", ms: 10_000, times: 1 });
    const started = Date.now();
    await store.getState().refresh();
    seen();
    expect(Date.now() - started).toBeLessThan(5_000);
    expect(copyAtReady).toBe(1);
    await expect(put.mock.results[0]?.value).resolves.toBeUndefined();
    expect(warm.mock.calls[0]?.[0]).toHaveLength(6);
    expect(await machine.deps.offlineCache.get(freight, "session", SessionBootstrap)).toMatchObject({ activeWorkspace: { organizationId: freight } });
    expect(Number(localStorage.getItem("pelu.last_validated"))).toBe(machine.clock.now);
  });

  test("a suspended active workspace falls back to the first active one, once per page", async () => {
    const organizations = harness.standin.state.world.organizations;
    const status = (id: string, value: "ACTIVE" | "SUSPENDED") => {
      const organization = organizations.find((o) => o.id === id);
      if (organization) organization.status = value;
    };
    await signedInPage();
    status(freight, "SUSPENDED");

    const page = machine.reopen();
    const store = storeOf(page);
    await store.getState().initialize();
    expect(page.sessionRequests).toEqual([freight, family]);
    expect(store.getState()).toMatchObject({ status: "ready", activeOrganizationId: family, pickedWorkspace: true });

    status(family, "SUSPENDED");
    status(freight, "ACTIVE");
    await store.getState().refresh();
    expect(page.sessionRequests).toEqual([freight, family, family]);
    expect(store.getState().activeOrganizationId).toBe(family);
  });

  test("of two overlapping session fetches the later one's answer stands, even when the earlier arrives last", async () => {
    const store = await signedInPage();
    harness.standin.controls.addFault({ op: "session", kind: "delay", ms: 300, times: 1 });
    const before = machine.sessionRequests.length;
    const slow = store.getState().refresh();
    await until(() => machine.sessionRequests.length > before, "the slow fetch sent");
    await store.getState().selectWorkspace(family);
    await slow;
    expect(machine.sessionRequests.slice(-2)).toEqual([freight, family]);
    expect(store.getState()).toMatchObject({ activeOrganizationId: family });
    expect(store.getState().bootstrap?.activeWorkspace?.organizationId).toBe(family);
    expect(localStorage.getItem("pelu.active_org")).toBe(family);
  });

  test("a server error on the first fetch keeps the boot state with the message", async () => {
    await signedInPage();
    harness.standin.controls.addFault({ op: "session", kind: "status", status: 500, envelope: { code: "INTERNAL", message: "Database away" }, times: 1 });
    const store = storeOf(machine.reopen());
    await store.getState().initialize();
    expect(store.getState()).toMatchObject({ status: "booting", error: "Database away" });
    await store.getState().refresh();
    expect(store.getState()).toMatchObject({ status: "ready", error: null });
  });
});

describe("without the server", () => {
  // Cuts the network after a successful check made `hoursAgo` hours before the new page starts.
  async function offlinePage(hoursAgo: number, options: { coldStart?: boolean } = {}) {
    const online = await signedInPage();
    machine.clock.now += hoursAgo * HOUR;
    machine.network.down = true;
    if (!options.coldStart) {
      await online.getState().refresh();
      return online;
    }
    const store = storeOf(machine.reopen());
    await store.getState().initialize();
    return store;
  }

  test.each([
    ["23 hours", 23, false, { status: "ready", offline: true, error: "Failed to fetch" }],
    ["exactly 24 hours", 24, false, { status: "ready", offline: true }],
    ["25 hours", 25, false, { status: "locked", lockReason: "stale", offline: true }],
    ["23 hours, cold start", 23, true, { status: "ready", offline: true, activeOrganizationId: freight }],
    ["48 hours, cold start", 48, true, { status: "locked", lockReason: "stale" }],
  ])("after %s", async (_case, hours, coldStart, expected) => {
    const store = await offlinePage(hours, { coldStart });
    expect(store.getState()).toMatchObject(expected);
    expect(store.getState().bootstrap?.activeWorkspace?.organizationId).toBe(freight);
  });

  test.each([
    ["missing", null],
    ["0", "0"],
  ])("with the last check %s the window locks as never checked", async (_case, stamp) => {
    const store = await signedInPage();
    if (stamp === null) localStorage.removeItem("pelu.last_validated");
    else localStorage.setItem("pelu.last_validated", stamp);
    machine.network.down = true;
    await store.getState().refresh();
    expect(store.getState()).toMatchObject({ status: "locked", lockReason: "never" });
  });

  test("a recent check without a copy of the workspace locks without claiming a day has passed", async () => {
    const store = await signedInPage();
    await machine.deps.offlineCache.clear();
    machine.network.down = true;
    await store.getState().refresh();
    expect(store.getState()).toMatchObject({ status: "locked", lockReason: "no_copy" });
  });

  test("a cold start without a stored session shows sign-in with the transfer sentence", async () => {
    machine.network.down = true;
    const store = storeOf(machine);
    await store.getState().initialize();
    expect(store.getState()).toMatchObject({
      status: "signed_out",
      error: "The sign-in request could not leave the app. Check that you are online.",
    });
  });

  test("without a stored session the form shows before the configuration answers, and its failure then shows there", async () => {
    let fail: (failure: unknown) => void = () => undefined;
    const held = new Promise<never>((_resolve, reject) => (fail = reject));
    const store = storeOf({ ...machine, deps: { ...machine.deps, getAuthClient: () => held } });
    const starting = store.getState().initialize();
    await vi.waitFor(() => expect(store.getState()).toMatchObject({ status: "signed_out", error: null }));
    fail(new TypeError("Failed to fetch"));
    await starting;
    expect(store.getState().error).toBe("The sign-in request could not leave the app. Check that you are online.");
  });

  test("the locked window opens again with the next answer", async () => {
    const store = await offlinePage(48);
    machine.network.down = false;
    await store.getState().refresh();
    expect(store.getState()).toMatchObject({ status: "ready", offline: false, error: null });
  });
});

describe("every way into signed out forgets the user's data", () => {
  // The last column: what the next page finds; a 401 leaves the auth session to sign in over.
  test.each([
    ["sign-out", (store: SessionStore) => store.signOut(), "signed_out"],
    [
      "sign-out whose server revoke fails",
      async (store: SessionStore) => {
        harness.standin.controls.addFault({ op: "authLogout", kind: "drop" });
        await store.signOut();
      },
      "signed_out",
    ],
    [
      "a 401 on the session",
      async (store: SessionStore) => {
        harness.standin.controls.addFault({ op: "session", kind: "status", status: 401, times: 1 });
        await store.refresh();
      },
      "ready",
    ],
    [
      "the auth client reporting a sign-out",
      async () => {
        const client = await machine.deps.getAuthClient();
        await client.auth.signOut({ scope: "local" });
      },
      "signed_out",
    ],
  ])("%s", async (_case, leave, nextPage) => {
    localStorage.setItem("pelu.locale", "de");
    const store = await signedInPage();
    await machine.deps.api.mailboxes();
    await leave(store.getState());
    await vi.waitFor(() => expect(store.getState().status).toBe("signed_out"));
    expect(store.getState()).toMatchObject({ bootstrap: null, activeOrganizationId: null });
    expect(machine.secure.has(CACHE_KEY_ENTRY)).toBe(false);
    expect(await machine.deps.offlineCache.get(freight, "session", SessionBootstrap)).toBeNull();
    const loader = vi.fn(async () => []);
    await machine.cache.read("mailboxes", loader);
    expect(loader).toHaveBeenCalled();
    expect([localStorage.getItem("pelu.active_org"), localStorage.getItem("pelu.last_validated"), localStorage.getItem("pelu.locale")]).toEqual([
      null,
      null,
      "de",
    ]);
    const next = storeOf(machine.reopen());
    await next.getState().initialize();
    expect(next.getState().status).toBe(nextPage);
  });
});

describe("changePassword", () => {
  test("a refused password stays in error and reaches the caller; an accepted one refreshes", async () => {
    const store = await signedInPage();
    await expect(store.getState().changePassword("short")).rejects.toThrow("Choose a password of at least 10 characters");
    expect(store.getState().error).toBe("Choose a password of at least 10 characters");
    const before = machine.sessionRequests.length;
    await store.getState().changePassword("a-much-longer-secret");
    expect(store.getState().error).toBeNull();
    expect(machine.sessionRequests.length).toBe(before + 1);
  });
});

test("requireActiveOrganization names the active organisation or fails", async () => {
  const store = storeOf(machine);
  expect(() => store.getState().requireActiveOrganization()).toThrow("no active organization");
  store.setState({ activeOrganizationId: freight });
  expect(store.getState().requireActiveOrganization()).toBe(freight);
});
