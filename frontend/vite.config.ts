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
    // What a window loads before its first screen is held to its budget by scripts/firstLoad.ts;
    // the chunks loaded on first use (the PDF writer, with the typefaces it embeds, is the largest
    // at about 560 kB) are larger by nature, so the bundler's own warning starts above them.
    chunkSizeWarningLimit: 1024,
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
