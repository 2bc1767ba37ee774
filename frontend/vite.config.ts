import react from "@vitejs/plugin-react";
import { defineConfig } from "vite";
import { firstScreenSheet } from "../scripts/firstScreenSheet.js";
import { fontPreload } from "../scripts/fontPreload.js";
import { pdfRendererAssets } from "../scripts/pdfRendererAssets.js";
import { projectVersion } from "../scripts/projectVersion.js";

export default defineConfig({
  plugins: [react(), pdfRendererAssets(), fontPreload(), firstScreenSheet()],
  define: { __ZARIM_VERSION__: JSON.stringify(projectVersion()) },
  base: "/",
  build: {
    outDir: "dist",
    emptyOutDir: true,
    assetsDir: "assets",
    // The UI runtime and the backend client load as chunks of their own, preloaded beside the entry.
    rolldownOptions: {
      output: {
        codeSplitting: {
          groups: [
            { name: "react", test: /node_modules[\\/](react|react-dom|scheduler)[\\/]/ },
            { name: "backend-client", test: /node_modules[\\/]@supabase[\\/]/ },
          ],
        },
      },
    },
  },
});
