import { readdirSync, readFileSync } from "node:fs";
import { join, relative } from "node:path";
import { expect, test } from "vitest";
import { operationTable } from "../api/apiClient.js";
import { isRead } from "../api/operation.js";

// What the server holds is read by the screens, through the read hook, by key. Only the stores
// that keep an offline copy, an outbox or a realtime feed (mail and work), and the session's own
// store, which reads the session itself, call read rows.

const frontend = join(import.meta.dirname, "..", "..");
const allowed = [
  "core/session/sessionStore.ts",
  "core/stores/digestPoller.ts",
  "core/stores/mailLoading.ts",
  "core/stores/workStore.ts",
  // The Business navigation, still read by its store with a listener of its own.
  "business/nav/businessNavStore.ts",
];

function sources(folder: string): string[] {
  return readdirSync(folder, { withFileTypes: true }).flatMap((entry) => {
    const path = join(folder, entry.name);
    if (entry.isDirectory()) return entry.name === "node_modules" || entry.name === "testing" ? [] : sources(path);
    return /\.tsx?$/.test(entry.name) && !/\.test\.tsx?$/.test(entry.name) ? [path] : [];
  });
}

test("only the mail, work and session stores call read rows", () => {
  const reads = new Set(Object.entries(operationTable).flatMap(([name, row]) => (isRead(row) ? [name] : [])));
  const callers = sources(frontend)
    .filter((path) => {
      const text = readFileSync(path, "utf8");
      const store = /from "zustand"/.test(text) || /[/\\]core[/\\]stores[/\\]/.test(path);
      if (!store) return false;
      // `api.name(`, `api().name(` and `recordingClient(api, …).name(`.
      return [...text.matchAll(/(?:\bapi|\))\.(\w+)\(/g)].some(([, name]) => name !== undefined && reads.has(name));
    })
    .map((path) => relative(frontend, path).split("\\").join("/"))
    .sort();
  expect(callers).toEqual([...allowed].sort());
});
