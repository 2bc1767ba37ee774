import { resolve } from "node:path";
import type { Browser } from "playwright-core";
import type { createClient, RealtimePostgresUpdatePayload } from "@supabase/supabase-js";
import { afterAll, beforeAll, expect, test } from "vitest";

import { launchChromium } from "../support/chromium.js";
import { frontendDist, repoRoot } from "../support/paths.js";
import { startStandinProcess, type StandinProcess } from "../support/standin.js";

// A page on the stand-in's origin (browser mode) signs in and subscribes with the backend
// platform's own client library, as the front-end does.

// What the page holds: the library's browser build, the client and the rows it heard.
interface PageGlobals {
  supabase: { createClient: typeof createClient };
  rows: Record<string, unknown>[];
}

let standin: StandinProcess;
let browser: Browser;

beforeAll(async () => {
  standin = await startStandinProcess({ dist: frontendDist });
  browser = await launchChromium();
});

afterAll(async () => {
  await browser?.close();
  await standin?.stop();
});

test("the platform's client signs in, calls the API and hears a sync-state row from a page", async () => {
  const context = await browser.newContext({ ignoreHTTPSErrors: true });
  const page = await context.newPage();
  await page.goto(standin.origin);
  await expect(page.title()).resolves.toBe("Zarim");
  await page.addScriptTag({ path: resolve(repoRoot, "node_modules/@supabase/supabase-js/dist/umd/supabase.js") });

  const signedIn = await page.evaluate(async ({ username, password }) => {
    const page = window as unknown as PageGlobals;
    const config = (await (await fetch("/functions/v1/api/v1/config")).json()) as { supabaseUrl: string; supabaseAnonKey: string };
    const client = page.supabase.createClient(config.supabaseUrl, config.supabaseAnonKey, { auth: { storageKey: "pelu.auth", detectSessionInUrl: false } });
    const { error } = await client.auth.signInWithPassword({ email: `${username}@users.zarim.invalid`, password });
    if (error) return { error: error.message };
    const token = (await client.auth.getSession()).data.session?.access_token ?? "";
    const session = (await (
      await fetch("/functions/v1/api/v1/session", { headers: { authorization: `Bearer ${token}`, "x-pelu-client-version": "0.2.1", "x-pelu-channel": "dev" } })
    ).json()) as { user: { displayName: string }; activeWorkspace: { organizationId: string } };
    const organization = session.activeWorkspace.organizationId;
    page.rows = [];
    client.realtime.setAuth(token);
    const status = await new Promise((done) =>
      client
        .channel(`mail:${organization}`)
        .on("postgres_changes", { event: "UPDATE", schema: "public", table: "mailbox_sync_state", filter: `organization_id=eq.${organization}` }, (change: RealtimePostgresUpdatePayload<Record<string, unknown>>) => page.rows.push(change.new))
        .subscribe((s) => s === "SUBSCRIBED" && done(s)),
    );
    return { status, name: session.user.displayName };
  }, standin.signIn);
  expect(signedIn).toMatchObject({ status: "SUBSCRIBED", name: "Mira Lindqvist" });

  const mailboxId = "2b3c4d5e-0001-4b6c-9d7e-8f9a0b1c2d3e";
  await expect(standin.control("/realtime/sync-state", { mailboxId, indexedCount: 9001 })).resolves.toEqual({ delivered: 1 });
  await expect.poll(() => page.evaluate(() => (window as unknown as PageGlobals).rows)).toEqual([expect.objectContaining({ mailbox_id: mailboxId, indexed_count: 9001 })]);
  await context.close();
});
