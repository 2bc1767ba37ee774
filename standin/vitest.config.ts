import { defineProject } from "vitest/config";

export default defineProject({
  test: {
    name: "standin",
    environment: "node",
    include: ["**/*.test.ts"],
    exclude: ["node_modules/**"],
    // Each file starts a stand-in and talks to it over HTTPS and websockets.
    testTimeout: 30_000,
    hookTimeout: 60_000,
    // A polled expectation waits on the stand-in's realtime feed; one second is short on a busy machine.
    expect: { poll: { timeout: 15_000 } },
  },
});
