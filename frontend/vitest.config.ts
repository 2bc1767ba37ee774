import { defineProject, mergeConfig } from "vitest/config";
import viteConfig from "./vite.config.js";

export default mergeConfig(viteConfig, defineProject({
  test: {
    name: "frontend",
    environment: "happy-dom",
    include: ["**/*.test.{ts,tsx}"],
    exclude: ["node_modules/**", "dist/**"],
    setupFiles: ["vitest.setup.ts"],
    // Most suites draw screens over a stand-in running in the same process.
    testTimeout: 30_000,
    // Node runs the renderer's build for older engines; the application ships the current one.
    alias: [{ find: /^pdfjs-dist$/, replacement: "pdfjs-dist/legacy/build/pdf.mjs" }],
    hookTimeout: 60_000,
    // A polled expectation waits as long as the screens' own waits do, not vitest's one second.
    expect: { poll: { timeout: 15_000 } },
  },
}));
