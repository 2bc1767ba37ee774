import { resolve } from "node:path";
import { createServer, type ViteDevServer } from "vite";
import { repoRoot } from "./paths.js";

// The front-end from source on a dev server at a free port, built against the given backend,
// so a page can import its modules by path.
export async function startFrontendDev(backendUrl: string): Promise<{ server: ViteDevServer; url: string }> {
  const root = resolve(repoRoot, "frontend");
  const server = await createServer({
    root,
    configFile: resolve(root, "vite.config.ts"),
    logLevel: "silent",
    define: { "import.meta.env.VITE_BACKEND_URL": JSON.stringify(backendUrl) },
    server: { host: "127.0.0.1", port: 0, strictPort: false, hmr: false },
    optimizeDeps: { include: ["react", "react-dom/client", "react/jsx-runtime", "zustand", "zod", "@supabase/supabase-js"] },
  });
  await server.listen();
  const url = server.resolvedUrls?.local[0];
  if (!url) throw new Error("the front-end dev server has no address");
  return { server, url };
}
