import { readFileSync } from "node:fs";

// The product's version is written once, as the version of the root CMake project: the host is
// compiled with it, the front-end build defines it into the bundle, the stand-in reads it here.
export function projectVersion(): string {
  const cmake = readFileSync(new URL("../CMakeLists.txt", import.meta.url), "utf8");
  const found = /^project\(zarim VERSION (\d+\.\d+\.\d+)\b/m.exec(cmake);
  if (!found?.[1]) throw new Error("CMakeLists.txt declares no project version");
  return found[1];
}
