// Failures a screen leaves to the window's failure notice reach the page as unhandled
// rejections; a test collects them here instead of letting them fail the run.

/** Runs `body` while collecting unhandled rejections, then restores the test runner's own listeners. */
export async function collectUnhandled(body: (failures: unknown[]) => Promise<void>): Promise<void> {
  const failures: unknown[] = [];
  const runnerListeners = process.listeners("unhandledRejection");
  process.removeAllListeners("unhandledRejection");
  process.on("unhandledRejection", (reason) => failures.push(reason));
  try {
    await body(failures);
  } finally {
    process.removeAllListeners("unhandledRejection");
    for (const listener of runnerListeners) process.on("unhandledRejection", listener);
  }
}
