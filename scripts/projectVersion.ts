import { readFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

// The product's version is written once, as the version of the root CMake project: the host is
// compiled with it, the front-end build defines it into the bundle, the stand-in reads it here.
// (A path, not a URL object: under a DOM test environment the global URL is the DOM's.)
export function projectVersion(): string {
  const cmake = readFileSync(join(dirname(fileURLToPath(import.meta.url)), "..", "CMakeLists.txt"), "utf8");
  const found = /^project\(zarim VERSION (\d+\.\d+\.\d+)\b/m.exec(cmake);
  if (!found?.[1]) throw new Error("CMakeLists.txt declares no project version");
  return found[1];
}
