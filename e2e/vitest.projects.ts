import { availableParallelism } from "node:os";
import { defineProject } from "vitest/config";

// Real processes: a stand-in, a Vite server, Chromium or the host under a virtual display.
const shared = {
  environment: "node" as const,
  exclude: ["node_modules/**"],
  testTimeout: 60_000,
  hookTimeout: 120_000,
};

export const e2eProjects = [
  // Each browser suite starts its own stand-in, front-end server and Chromium on free ports, so
  // they run side by side, leaving a core to the desktop suites.
  defineProject({
    root: "e2e",
    test: { ...shared, name: "e2e-browser", include: ["browser/**/*.e2e.ts"], maxWorkers: Math.max(1, availableParallelism() - 1) },
  }),
  // The host talks to the stand-in on the one port it was built for: one desktop suite at a time.
  defineProject({
    root: "e2e",
    test: { ...shared, name: "e2e-desktop", include: ["desktop/**/*.e2e.ts"], fileParallelism: false },
  }),
];
