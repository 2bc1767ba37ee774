import { defineConfig } from "vitest/config";

export default defineConfig({
  test: {
    projects: ["frontend/vitest.config.ts", "standin/vitest.config.ts", "e2e/vitest.config.ts"],
  },
});
