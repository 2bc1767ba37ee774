import { existsSync, readFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { describe, expect, test } from "vitest";

const root = import.meta.dirname;

/** The modules a source file imports by value (type-only imports and `import()` are left out). */
function valueImports(file: string): string[] {
  const source = readFileSync(file, "utf8");
  const found: string[] = [];
  for (const match of source.matchAll(/^(?:import|export)\s+(?!type\b)([^;]*?)\s+from\s+"([^"]+)"|^import\s+"([^"]+)"/gms)) {
    const specifier = match[2] ?? match[3] ?? "";
    if (match[1] && /^\{[^}]*\}$/s.test(match[1].trim()) && match[1].replace(/[{}\s]/g, "").split(",").every((name) => name.startsWith("type"))) continue;
    found.push(specifier);
  }
  return found;
}

/** Every file and package reached from `start` by value imports alone. */
function staticGraph(start: string): Set<string> {
  const seen = new Set<string>();
  const visit = (file: string) => {
    if (seen.has(file)) return;
    seen.add(file);
    if (!file.startsWith("/")) return;
    for (const specifier of valueImports(file)) {
      if (!specifier.startsWith(".")) {
        seen.add(specifier);
        continue;
      }
      const base = join(dirname(file), specifier.replace(/\.js$/, ""));
      const next = [".ts", ".tsx"].map((ending) => base + ending).find(existsSync);
      if (next) visit(next);
    }
  };
  visit(start);
  return seen;
}

describe("what the documents feature brings in with the screens that show it", () => {
  test("its index reaches the library but neither the designer, the generator, the editor, nor the PDF writer and renderer", () => {
    const reached = [...staticGraph(join(root, "index.ts"))].map((file) => file.replace(`${root}/`, ""));
    expect(reached).toContain("library/DocumentsView.tsx");
    for (const lazy of ["designer/TemplateDesigner.tsx", "generator/DocumentGenerator.tsx", "editor/PdfEditor.tsx", "pdf/pdfWriter.ts", "@cantoo/pdf-lib", "pdfjs-dist"])
      expect(reached).not.toContain(lazy);
  });
});
