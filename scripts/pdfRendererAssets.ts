import { readdirSync, readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { dirname, join } from "node:path";
import type { Plugin } from "vite";

// The PDF renderer fetches these from the application's own origin when a document needs them:
// the packed character maps, the standard font data and the JavaScript image decoder that it
// uses in place of WebAssembly. They go into the build output under one folder, so the desktop
// host serves them from its embedded asset table like every other file.
const FOLDER = "pdfjs";

function rendererFiles(root: string): Map<string, string> {
  const library = dirname(createRequire(join(root, "package.json")).resolve("pdfjs-dist/package.json"));
  const files = new Map<string, string>();
  for (const sub of ["cmaps", "standard_fonts"]) {
    for (const name of readdirSync(join(library, sub))) files.set(`${sub}/${name}`, join(library, sub, name));
  }
  files.set("wasm/openjpeg_nowasm_fallback.js", join(library, "wasm", "openjpeg_nowasm_fallback.js"));
  return files;
}

export function pdfRendererAssets(): Plugin {
  let files = new Map<string, string>();
  return {
    name: "pdf-renderer-assets",
    configResolved(config) {
      files = rendererFiles(config.root);
    },
    configureServer(server) {
      server.middlewares.use(`/${FOLDER}/`, (request, response, next) => {
        const path = files.get(decodeURIComponent((request.url ?? "").split("?")[0]?.replace(/^\//, "") ?? ""));
        if (!path) return next();
        response.setHeader("Content-Type", path.endsWith(".js") ? "text/javascript" : "application/octet-stream");
        response.end(readFileSync(path));
      });
    },
    generateBundle() {
      for (const [name, path] of files) this.emitFile({ type: "asset", fileName: `${FOLDER}/${name}`, source: readFileSync(path) });
    },
  };
}
