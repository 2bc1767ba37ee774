import { existsSync, readFileSync, statSync } from "node:fs";
import { extname, join, normalize, sep } from "node:path";

import { decodePath, Refusal, type Reply, type Route } from "../http/route.js";

// Browser mode: the built front-end served on the stand-in's origin, so the page and the
// backend share one origin. Paths never leave the dist folder; unknown paths get the page.

const types: Record<string, string> = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".json": "application/json",
  ".svg": "image/svg+xml",
  ".png": "image/png",
  ".ico": "image/x-icon",
  ".woff2": "font/woff2",
  ".wasm": "application/wasm",
  ".mjs": "text/javascript; charset=utf-8",
};

// The services' own paths never fall back to the page.
const serviceRoots = ["/functions/", "/auth/", "/realtime/", "/storage/", "/updates/"];

export function distRoutes(root: string): Route[] {
  const base = normalize(root) + sep;
  const fileReply = (path: string): Reply => ({ status: 200, bytes: readFileSync(path), contentType: types[extname(path)] ?? "application/octet-stream" });
  return [
    {
      method: "GET",
      pattern: "/*",
      op: "page",
      refuse: (refusal) => ({ status: refusal.status, json: { error: { code: refusal.code, message: refusal.message } } }),
      handle: (request) => {
        if (serviceRoots.some((root) => request.url.pathname.startsWith(root))) throw new Refusal(404, "NOT_FOUND", "There is no such operation");
        const wanted = normalize(join(base, decodePath(request.url.pathname)));
        if (wanted.startsWith(base) && existsSync(wanted) && statSync(wanted).isFile()) return fileReply(wanted);
        const index = join(base, "index.html");
        if (!existsSync(index)) throw new Refusal(404, "NOT_FOUND", "The front-end is not built");
        return fileReply(index);
      },
    },
  ];
}
