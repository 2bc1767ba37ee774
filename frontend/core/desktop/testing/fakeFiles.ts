import type { FakeHost } from "./fakeHostBridge.js";

export const FAKE_DOWNLOADS = "/home/u/Downloads";

/**
 * Gives a fake host a file system: the Downloads folder as `plugin:path` resolves it, and
 * `plugin:fs|exists` and `write_file` over a map of path to bytes, holding `present` already.
 */
export function addFakeFiles(host: FakeHost, present: string[] = []): Map<string, number[]> {
  const files = new Map<string, number[]>(present.map((name) => [`${FAKE_DOWNLOADS}/${name}`, []]));
  host.handle("plugin:path|resolve_directory", ({ directory, path }) => {
    if (directory !== "download") throw `unknown directory: ${String(directory)}`;
    return `${FAKE_DOWNLOADS}/${String(path)}`;
  });
  host.handle("plugin:fs|exists", ({ path }) => files.has(String(path)));
  host.handle("plugin:fs|write_file", ({ path, contents }) => {
    files.set(String(path), Array.from(contents as Uint8Array));
    return null;
  });
  return files;
}
