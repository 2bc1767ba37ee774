import { availableParallelism } from "node:os";
import { defineProject } from "vitest/config";

// Real processes: a stand-in, a Vite server, Chromium or the host under a virtual display. A desktop
// test starts the host and signs in, sometimes twice; on a busy machine of two cores that can take
// a minute, and a hang still fails well inside the run's time.
const shared = {
  environment: "node" as const,
  exclude: ["node_modules/**"],
  testTimeout: 90_000,
  hookTimeout: 120_000,
};

export const e2eProjects = [
  // Each browser suite starts its own stand-in, front-end server and Chromium on free ports, so
  // they run side by side: one per two cores, as Chromium and the server each keep one busy.
  defineProject({
    root: "e2e",
    test: { ...shared, name: "e2e-browser", include: ["browser/**/*.e2e.ts"], maxWorkers: Math.max(1, Math.floor(availableParallelism() / 2)) },
  }),
  // The host talks to the stand-in on the one port it was built for: one desktop suite at a time,
  // and none while a host of an earlier run is alive. A critical on a host's standard error fails
// the test it came in.
  defineProject({
    root: "e2e",
    test: { ...shared, name: "e2e-desktop", include: ["desktop/**/*.e2e.ts"], fileParallelism: false, globalSetup: ["support/noEarlierHosts.ts"], setupFiles: ["support/failOnHostCriticals.ts"] },
  }),
];
