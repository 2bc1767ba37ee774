// @vitest-environment node
import { readFileSync, readdirSync } from "node:fs";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { describe, expect, test } from "vitest";

// The style sheet read as data: what the product sheet (index.ts) and the feature sheets
// (sheets/) import, and the variables the rules read.

const stylesDir = fileURLToPath(new URL(".", import.meta.url));
const cssDir = join(stylesDir, "css");
const files = readdirSync(cssDir, { recursive: true, encoding: "utf8" }).filter((name) => name.endsWith(".css"));
const sources = new Map(files.map((name) => [name, readFileSync(join(cssDir, name), "utf8")]));
const importsOf = (entry: string) =>
  [...readFileSync(join(stylesDir, entry), "utf8").matchAll(/import "(?:\.\/|\.\.\/)css\/([\w/-]+\.css)";/g)].map((match) => match[1] ?? "");
const imported = importsOf("index.ts");
const featureSheets = readdirSync(join(stylesDir, "sheets")).map((name) => name.replace(/\.ts$/, ""));
const featureImports = new Map(featureSheets.map((sheet) => [sheet, importsOf(`sheets/${sheet}.ts`)]));

describe("the sheet", () => {
  test("every file of css/ is imported exactly once, by the product sheet or by one feature sheet", () => {
    expect([...imported, ...[...featureImports.values()].flat()].sort()).toEqual([...files].sort());
  });

  test("no screen keeps a sheet of its own beside its code: every front-end sheet is a file of css/", () => {
    const front = join(stylesDir, "..");
    const elsewhere = readdirSync(front, { recursive: true, encoding: "utf8" }).filter(
      (name) => name.endsWith(".css") && !name.startsWith("styles/css/") && !name.startsWith("dist/") && !name.includes("node_modules"),
    );
    expect(elsewhere).toEqual([]);
  });

  test("the product sheet carries no feature's own file, and each feature sheet only its own", () => {
    expect(imported.filter((name) => name.startsWith("features/"))).toEqual([]);
    const own = (sheet: string, name: string) => name === `features/${sheet}.css` || name.startsWith(`features/${sheet}-`);
    for (const [sheet, names] of featureImports) expect(names.filter((name) => !own(sheet, name)), sheet).toEqual([]);
  });

  test("tones.css opens the feature block, after every base file", () => {
    const tones = imported.indexOf("tones.css");
    const base = ["tokens.css", "overlays.css", "rail.css", "work.css", "documents.css", "settings-frame.css", "references.css"];
    const feature = ["reference-evidence.css", "settings-family.css", "records.css", "frame-refinement.css", "business-views.css"];
    for (const name of base) expect(imported.indexOf(name), name).toBeLessThan(tones);
    for (const name of feature) expect(imported.indexOf(name), name).toBeGreaterThan(tones);
    expect(imported.at(-1)).toBe("business-views.css");
  });

  test("a variable read without a fallback is declared somewhere in the sheet", () => {
    const all = [...sources.values()].join("\n");
    const declared = new Set([...all.matchAll(/(--[\w-]+)\s*:/g)].map((match) => match[1]));
    const undeclared = [...sources].flatMap(([name, text]) =>
      [...text.matchAll(/var\(\s*(--[\w-]+)\s*\)/g)]
        .map((match) => match[1])
        .filter((variable) => !declared.has(variable))
        .map((variable) => `${name}: ${variable}`),
    );
    expect([...new Set(undeclared)]).toEqual([]);
  });
});
