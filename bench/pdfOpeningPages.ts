import { writeFile } from "node:fs/promises";
import { join, resolve } from "node:path";
import { build } from "vite";
import { repoRoot } from "../e2e/support/paths.js";
import { makeFormPages, makeLongPdf } from "../frontend/documents/testing/pdfFixtures.js";
import { BENCH_FILE, BENCH_FORM } from "../frontend/documents/testing/pdfOpening/firstPage.js";
import { pdfRendererAssets } from "../scripts/pdfRendererAssets.js";
import { projectVersion } from "../scripts/projectVersion.js";

// The PDF opening bench's pages, built for production into one folder with the files they open:
// the product's file preview and PDF editor, each beside a page that uses the renderer alone.

const pages = resolve(repoRoot, "frontend/documents/testing/pdfOpening");
export const pdfOpeningEntries = ["zarim", "minimal", "editor", "formMinimal"] as const;

/** Builds the pages into `out`, with `backend` as the backend origin the product's pages ask. */
export async function buildPdfOpeningPages(out: string, backend: string): Promise<void> {
  await build({
    configFile: false,
    root: pages,
    base: "/",
    logLevel: "warn",
    plugins: [pdfRendererAssets()],
    define: { __ZARIM_VERSION__: JSON.stringify(projectVersion()), "import.meta.env.VITE_BACKEND_URL": JSON.stringify(backend) },
    oxc: { jsx: { runtime: "automatic" } },
    build: { outDir: out, emptyOutDir: true, rolldownOptions: { input: Object.fromEntries(pdfOpeningEntries.map((entry) => [entry, join(pages, `${entry}.html`)])) } },
  });
  await writeFile(join(out, BENCH_FILE), await makeLongPdf(75));
  await writeFile(join(out, BENCH_FORM), await makeFormPages(3));
}
