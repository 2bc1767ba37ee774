import { defineProject } from "vitest/config";

// Benchmarks that drive the real host; run by bench/*.sh, never by the test suite.
export default defineProject({
  test: {
    name: "bench",
    environment: "node",
    include: ["bench/host/**/*.measure.ts"],
    testTimeout: 300_000,
    hookTimeout: 120_000,
  },
});
