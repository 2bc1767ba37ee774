import { execFileSync } from "node:child_process";
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { afterAll, beforeAll, describe, expect, test } from "vitest";

import { demoIds } from "./state/seed.js";
import { defaultCertDir } from "./keys/material.js";
import { startHarness, type Harness } from "./testing/harness.js";

// Transfers outside the JSON API: the update endpoint with its signed release, pre-signed
// storage addresses, and the built front-end in browser mode.

let harness: Harness;
let dist: string;
let scratch: string;

beforeAll(async () => {
  scratch = mkdtempSync(join(tmpdir(), "standin-"));
  dist = join(scratch, "dist");
  mkdirSync(join(dist, "assets"), { recursive: true });
  writeFileSync(join(dist, "index.html"), "<!doctype html><title>Zarim</title>");
  writeFileSync(join(dist, "assets", "app.js"), "console.log('app')");
  writeFileSync(join(scratch, "secret.txt"), "outside");
  harness = await startHarness({ dist });
});
afterAll(async () => {
  await harness.standin.close();
  rmSync(scratch, { recursive: true, force: true });
});

describe("update endpoint", () => {
  const check = (version: string) => harness.fetch(`${harness.standin.origin}/functions/v1/api/v1/updates/windows/${version}`, { headers: { accept: "application/json" } });

  test("offers nothing to a client that is up to date", async () => {
    expect((await check("0.2.1")).status).toBe(204);
  });

  test("offers a published release whose signature the minisign tool accepts with the set-up key", async () => {
    harness.standin.controls.publishRelease({ version: "0.3.0", notes: "Faster mail list" });
    const response = await check("0.2.1");
    expect(response.status).toBe(200);
    const release = (await response.json()) as { version: string; notes: string; pub_date: string; url: string; signature: string };
    expect(release).toMatchObject({ version: "0.3.0", notes: "Faster mail list", url: expect.stringMatching(new RegExp(`^${harness.standin.origin}/`)) });
    expect(release.pub_date).toMatch(/^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}Z$/);
    expect((await check("0.3.0")).status).toBe(204);

    const bytes = Buffer.from(await (await harness.fetch(release.url)).arrayBuffer());
    expect(bytes.subarray(0, 2).toString()).toBe("MZ");
    writeFileSync(join(scratch, "setup.exe"), bytes);
    writeFileSync(join(scratch, "setup.exe.minisig"), Buffer.from(release.signature, "base64"));
    const publicKey = Buffer.from(readFileSync(join(defaultCertDir, "update-signing.pubkey"), "utf8"), "base64").toString();
    writeFileSync(join(scratch, "update.pub"), publicKey);
    expect(readFileSync(join(defaultCertDir, "update-signing.pubkey"), "utf8")).toHaveLength(152);
    const verify = (file: string) => execFileSync("minisign", ["-V", "-q", "-p", join(scratch, "update.pub"), "-m", join(scratch, file), "-x", join(scratch, "setup.exe.minisig")], { stdio: "pipe" });
    expect(() => verify("setup.exe")).not.toThrow();
    writeFileSync(join(scratch, "tampered.exe"), Buffer.concat([bytes, Buffer.from("x")]));
    expect(() => verify("tampered.exe")).toThrow();
  });

  test("names the download on the origin the client asked, by address or by the loopback's name", async () => {
    harness.standin.controls.publishRelease({ version: "0.3.0" });
    const byName = harness.standin.origin.replace("//127.0.0.1:", "//localhost:");
    for (const origin of [harness.standin.origin, byName]) {
      const response = await harness.fetch(`${origin}/functions/v1/api/v1/updates/windows/0.2.1`, { headers: { accept: "application/json" } });
      const { url } = (await response.json()) as { url: string };
      expect(url).toBe(`${origin}/updates/files/zarim-0.3.0-setup.exe`);
      expect((await harness.fetch(url)).status).toBe(200);
    }
  });
});

describe("pre-signed storage addresses", () => {
  test("an upload through its address can be fetched through the download address, without API headers", async () => {
    const token = await harness.signIn("lhf-mira");
    const org = demoIds.organization;
    const { body } = await harness.api("/v1/files/upload", { method: "POST", token, organization: org, body: { filename: "rates.csv", mimeType: "text/csv", sizeBytes: 11, referenceId: null, purpose: "DOCUMENT" } });
    const { uploadUrl, fileId } = body as { uploadUrl: string; fileId: string };
    expect(uploadUrl.startsWith(`${harness.standin.origin}/`)).toBe(true);
    expect((await harness.fetch(uploadUrl, { method: "PUT", headers: { "content-type": "text/csv" }, body: "a,b\n1,2\n3,4" })).status).toBe(200);
    expect((await harness.api(`/v1/files/${fileId}/confirm`, { method: "POST", token, organization: org, body: { ok: true } })).status).toBe(200);
    const { url } = (await harness.api(`/v1/files/${fileId}/url`, { token, organization: org })).body as { url: string };
    const download = await harness.fetch(url);
    expect([download.status, await download.text()]).toEqual([200, "a,b\n1,2\n3,4"]);

    const forged = new URL(url);
    forged.searchParams.set("expires", String(Date.now() + 3_600_000));
    expect((await harness.fetch(forged)).status).toBe(403);
    expect((await harness.fetch(uploadUrl, { method: "PUT", body: "again" })).status).toBe(409);
  });
});

describe("browser mode", () => {
  const get = async (path: string) => {
    const response = await harness.fetch(`${harness.standin.origin}${path}`);
    return [response.status, response.headers.get("content-type"), await response.text()];
  };

  test.each([
    ["the page", "/", 200, "text/html; charset=utf-8", "<!doctype html><title>Zarim</title>"],
    ["a script", "/assets/app.js", 200, "text/javascript; charset=utf-8", "console.log('app')"],
    ["an unknown path, as the page", "/inbox", 200, "text/html; charset=utf-8", "<!doctype html><title>Zarim</title>"],
    ["a path out of the folder, as the page", "/%2e%2e/secret.txt", 200, "text/html; charset=utf-8", "<!doctype html><title>Zarim</title>"],
  ])("serves %s", async (_case, path, status, type, text) => {
    expect(await get(path)).toEqual([status, type, text]);
  });

  test("an unknown API path is not answered with the page", async () => {
    const [status, type] = await get("/functions/v1/api/v1/nothing");
    expect([status, type]).toEqual([404, "application/json; charset=utf-8"]);
  });
});
