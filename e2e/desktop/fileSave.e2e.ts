import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { afterEach, expect, test } from "vitest";
import { hostWalk } from "../support/desktopSignIn.js";
import type { DriverSession } from "../support/webdriver.js";

const walk = hostWalk();
let home = "";

afterEach(async () => {
  await walk.close();
  if (home) rmSync(home, { recursive: true, force: true });
});

// The host with a Downloads folder of its own, named where the desktop's user folders are.
async function hostWithDownloads(): Promise<{ host: DriverSession; downloads: string }> {
  home = mkdtempSync(join(tmpdir(), "zarim-save-"));
  const downloads = join(home, "Downloads");
  mkdirSync(downloads);
  writeFileSync(join(home, "user-dirs.dirs"), `XDG_DOWNLOAD_DIR="${downloads}"\n`);
  const host = await walk.open({
    command: ["env"],
    env: { ...process.env, XDG_CONFIG_HOME: home },
  });
  return { host, downloads };
}

// Every byte value, in an order that a shifted or truncated copy would not match.
const pattern = `(i) => (i * 7 + (i >> 12)) & 255`;
const expected = (size: number, from = 0) =>
  Buffer.from(Array.from({ length: size }, (_, i) => (((i + from) * 7 + ((i + from) >> 12)) & 255)));

test("bytes saved from the page reach the disk exactly, also from a view into a larger buffer", async () => {
  const { host, downloads } = await hostWithDownloads();
  const size = 4 << 20;
  const whole = join(downloads, "whole.bin");
  const part = join(downloads, "part é ü.bin");

  const answers = await host.executeAsync<unknown[]>(
    `const [whole, part, size, done] = arguments;
     const byte = ${pattern};
     const bytes = new Uint8Array(size + 10);
     for (let i = 0; i < bytes.length; i++) bytes[i] = byte(i);
     const ipc = window.__ZARIM_IPC__;
     const settle = (p) => p.then((value) => ({ ok: true, value }), (value) => ({ ok: false, value: String(value) }));
     Promise.all([
       settle(ipc.invoke("plugin:fs|write_file", { path: whole, contents: bytes.subarray(0, size) })),
       settle(ipc.invoke("plugin:fs|write_file", { path: part, contents: bytes.subarray(5, 9) })),
       settle(ipc.invoke("plugin:fs|write_file", { path: "/etc/zarim-e2e.bin", contents: bytes.subarray(0, 4) })),
     ]).then(done);`,
    [whole, part, size],
  );
  expect(answers[0]).toEqual({ ok: true, value: null });
  expect(answers[1]).toEqual({ ok: true, value: null });
  expect(answers[2]).toMatchObject({ ok: false });
  expect(String((answers[2] as { value: unknown }).value)).toMatch(/forbidden path/);

  expect(readFileSync(whole).equals(expected(size))).toBe(true);
  expect(readFileSync(part).equals(expected(4, 5))).toBe(true);
});
