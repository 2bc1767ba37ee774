import { createClient, type SupabaseClient } from "@supabase/supabase-js";
import { afterAll, beforeAll, describe, expect, test } from "vitest";

import { demoIds } from "./state/seed.js";
import { startHarness, type Harness } from "./testing/harness.js";

// The backend platform's own JavaScript client, unchanged, against the stand-in.

let harness: Harness;

beforeAll(async () => {
  harness = await startHarness();
});
afterAll(() => harness.standin.close());

function memoryStorage() {
  const items = new Map<string, string>();
  return {
    getItem: (key: string) => items.get(key) ?? null,
    setItem: (key: string, value: string) => void items.set(key, value),
    removeItem: (key: string) => void items.delete(key),
  };
}

function newClient(on: Harness = harness): SupabaseClient {
  return createClient(on.standin.origin, on.standin.auth.anonKey, {
    auth: { storage: memoryStorage(), storageKey: "pelu.auth", persistSession: true, autoRefreshToken: false, detectSessionInUrl: false },
    global: { fetch: on.fetch },
    realtime: { transport: on.WebSocket as never },
  });
}

async function withHarness(options: Parameters<typeof startHarness>[0], run: (local: Harness) => Promise<void>): Promise<void> {
  const local = await startHarness(options);
  try {
    await run(local);
  } finally {
    await local.standin.close();
  }
}

const email = (name: string) => `${name}@users.zarim.invalid`;

describe("auth", () => {
  test("signs in, refreshes the session and signs out", async () => {
    const client = newClient();
    const { error } = await client.auth.signInWithPassword({ email: email("lhf-mira"), password: harness.standin.signIn.password });
    expect(error).toBeNull();
    const first = (await client.auth.getSession()).data.session;
    expect(first?.user.id).toBe(demoIds.users.mira);

    const before = harness.standin.auth.refreshCount;
    const { data, error: refreshError } = await client.auth.refreshSession();
    expect(refreshError).toBeNull();
    expect(harness.standin.auth.refreshCount).toBe(before + 1);
    expect(data.session?.refresh_token).not.toBe(first?.refresh_token);
    const token = data.session?.access_token ?? "";
    expect((await harness.api("/v1/session", { token })).status).toBe(200);

    const { data: user } = await client.auth.getUser();
    expect(user.user?.email).toBe(email("lhf-mira"));

    const events: string[] = [];
    client.auth.onAuthStateChange((event) => events.push(event));
    expect((await client.auth.signOut()).error).toBeNull();
    expect(events).toContain("SIGNED_OUT");
    expect((await harness.api("/v1/session", { token })).status).toBe(401);
  });

  test("a session near its expiry is refreshed when it is read", () =>
    // Tokens that are already within the client's refresh margin.
    withHarness({ tokenSeconds: 60 }, async (local) => {
      const client = newClient(local);
      await client.auth.signInWithPassword({ email: email("lhf-priya"), password: local.standin.signIn.password });
      const session = (await client.auth.getSession()).data.session;
      expect(local.standin.auth.refreshCount).toBe(1);
      expect((await local.api("/v1/session", { token: session?.access_token ?? "" })).status).toBe(200);
    }));

  test.each([
    ["a wrong password", email("lhf-mira"), "not-the-password"],
    ["an unknown name", email("lhf-nobody"), "harbour-demo-2024"],
  ])("refuses %s with the platform's message", async (_case, address, password) => {
    const { error } = await newClient().auth.signInWithPassword({ email: address, password });
    expect(error?.message).toBe("Invalid login credentials");
    expect(error?.code).toBe("invalid_credentials");
  });

  test("a refresh token that was rotated long ago no longer works", () => {
    let now = Date.now();
    return withHarness({ clock: () => now }, async (local) => {
      const client = newClient(local);
      const { data } = await client.auth.signInWithPassword({ email: email("lhf-jonas"), password: local.standin.signIn.password });
      const stale = data.session?.refresh_token ?? "";
      await client.auth.refreshSession();
      const grant = (token: string) =>
        local.fetch(`${local.standin.origin}/auth/v1/token?grant_type=refresh_token`, {
          method: "POST",
          headers: { apikey: local.standin.auth.anonKey, "content-type": "application/json" },
          body: JSON.stringify({ refresh_token: token }),
        });
      // Another window refreshing with the same token at the same moment keeps its session.
      expect((await grant(stale)).status).toBe(200);
      now += 60_000;
      const refused = await grant(stale);
      expect(refused.status).toBe(400);
      expect(await refused.json()).toMatchObject({ code: "refresh_token_already_used" });
    });
  });
});

describe("realtime", () => {
  async function subscribed(username: string, organizationId: string, onRow: (row: Record<string, unknown>) => void) {
    const client = newClient();
    const { data } = await client.auth.signInWithPassword({ email: email(username), password: harness.standin.signIn.password });
    client.realtime.setAuth(data.session?.access_token ?? null);
    const channel = client.channel(`mail:${organizationId}`);
    await new Promise<void>((resolve, reject) => {
      channel
        .on("postgres_changes", { event: "UPDATE", schema: "public", table: "mailbox_sync_state", filter: `organization_id=eq.${organizationId}` }, (payload) => onRow(payload.new))
        .subscribe((status, error) => (status === "SUBSCRIBED" ? resolve() : status !== "CLOSED" && reject(error ?? new Error(status))));
    });
    return { client, channel };
  }

  test("a subscriber hears the sync-state rows of its organisation", async () => {
    const rows: Record<string, unknown>[] = [];
    const { client, channel } = await subscribed("lhf-mira", demoIds.organization, (row) => rows.push(row));
    expect(harness.standin.controls.pushSyncState({ mailboxId: demoIds.mailboxes.ops, indexedCount: 5000 })).toBe(1);
    await expect.poll(() => rows.length).toBe(1);
    expect(rows[0]).toMatchObject({ mailbox_id: demoIds.mailboxes.ops, organization_id: demoIds.organization, indexed_count: 5000 });

    await client.removeChannel(channel);
    await expect.poll(() => harness.standin.realtime.bindingCount()).toBe(0);
    expect(harness.standin.controls.pushSyncState({ mailboxId: demoIds.mailboxes.ops })).toBe(0);
    client.realtime.disconnect();
  });

  test("rows of an organisation the user is not a member of never arrive, whatever the filter", async () => {
    const rows: unknown[] = [];
    const { client } = await subscribed("lhf-priya", demoIds.otherOrganization, (row) => rows.push(row));
    expect(harness.standin.controls.pushSyncState({ mailboxId: demoIds.mailboxes.family })).toBe(0);
    client.realtime.disconnect();
    expect(rows).toEqual([]);
  });

  test("a sync asked of a mailbox that is catching up reaches done in a few seconds, each step pushed as a row", async () => {
    harness.standin.controls.reset();
    const rows: Record<string, unknown>[] = [];
    const { client } = await subscribed("lhf-mira", demoIds.organization, (row) => rows.push(row));
    const token = await harness.signIn("lhf-mira");
    const call = (path: string, method = "GET") => harness.api(path, { method, token, organization: demoIds.organization });
    const accounts = async () => ((await call("/v1/mailboxes")).body as { id: string; sync: Record<string, unknown> }[]).find((m) => m.id === demoIds.mailboxes.accounts)?.sync;
    const before = await accounts();
    expect(before).toMatchObject({ backlogDepth: 1840, initialIndexCompletedAt: null });

    expect((await call(`/v1/mailboxes/${demoIds.mailboxes.accounts}/sync`, "POST")).body).toEqual({ started: true });
    await expect.poll(() => rows.at(-1)?.backlog_depth, { interval: 100 }).toBe(0);
    const counts = rows.map((row) => Number(row.indexed_count));
    expect(counts.length).toBeGreaterThan(2);
    expect(counts).toEqual([...counts].sort((a, b) => a - b));
    expect(counts.at(-1)).toBe(before?.serverTotal);
    expect(await accounts()).toMatchObject({ backlogDepth: 0, indexedCount: before?.serverTotal, initialIndexCompletedAt: expect.any(String) });

    rows.length = 0;
    expect((await call(`/v1/mailboxes/${demoIds.mailboxes.accounts}/sync`, "POST")).body).toEqual({ started: true });
    expect((await call(`/v1/mailboxes/${demoIds.mailboxes.personal}/sync`, "POST")).body).toEqual({ started: false });
    await new Promise((resolve) => setTimeout(resolve, 700));
    expect(rows).toEqual([]);
    client.realtime.disconnect();
  });
});
