import react from "@vitejs/plugin-react";
import { defineProject } from "vitest/config";

export default defineProject({
  plugins: [react()],
  test: {
    name: "frontend",
    environment: "happy-dom",
    include: ["**/*.test.{ts,tsx}"],
    exclude: ["node_modules/**", "dist/**"],
    setupFiles: ["vitest.setup.ts"],
    // Most suites draw screens over a stand-in running in the same process.
    testTimeout: 30_000,
    hookTimeout: 60_000,
  },
});
