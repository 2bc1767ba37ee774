// The script a window loads before its first screen: the page's module and everything it
// imports statically, found by walking the built chunks; fails above the budget.
//   npx tsx scripts/firstLoad.ts [DIST]
import { readFileSync } from "node:fs";
import { join, posix } from "node:path";

const BUDGET_BYTES = 300 * 1024;

const staticImport = /(?:^|[;}\n])\s*(?:import|export)\s*(?:[\w$*{}\s,]+?\s*from\s*)?["']([^"']+)["']/g;

/** Every script the page loads before it runs, by path under dist, with its size in bytes. */
export function firstLoad(dist: string): Map<string, number> {
  const page = readFileSync(join(dist, "index.html"), "utf8");
  const pending = [...page.matchAll(/<script[^>]*\stype="module"[^>]*\ssrc="\/([^"]+)"/g)].map((m) => m[1] ?? "");
  const sizes = new Map<string, number>();
  for (let path = pending.pop(); path !== undefined; path = pending.pop()) {
    if (sizes.has(path)) continue;
    const code = readFileSync(join(dist, path), "utf8");
    sizes.set(path, Buffer.byteLength(code));
    for (const [, target = ""] of code.matchAll(staticImport)) {
      if (target.startsWith(".")) pending.push(posix.join(posix.dirname(path), target));
      else if (target.startsWith("/")) pending.push(target.slice(1));
    }
  }
  return sizes;
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const dist = process.argv[2] ?? "frontend/dist";
  const sizes = firstLoad(dist);
  const total = [...sizes.values()].reduce((sum, size) => sum + size, 0);
  for (const [path, size] of [...sizes].sort((a, b) => b[1] - a[1])) console.log(`${String(size).padStart(9)}  ${path}`);
  console.log(`first load: ${(total / 1024).toFixed(1)} KiB of script in ${sizes.size} files (budget ${BUDGET_BYTES / 1024} KiB)`);
  if (total > BUDGET_BYTES) {
    console.error("first load: over budget; move what the sign-in screen does not need behind a dynamic import");
    process.exit(1);
  }
}
