// Failures a screen leaves uncaught reach the window's notices as unhandled rejections; a test
// collects them here instead of letting the runner fail on them.

/** Runs `body` with unhandled rejections gathered into the list it is given. */
export async function collectingUnhandled(body: (unhandled: unknown[]) => Promise<void>): Promise<void> {
  const unhandled: unknown[] = [];
  const runnerListeners = process.listeners("unhandledRejection");
  process.removeAllListeners("unhandledRejection");
  process.on("unhandledRejection", (reason) => unhandled.push(reason));
  try {
    await body(unhandled);
  } finally {
    process.removeAllListeners("unhandledRejection");
    for (const listener of runnerListeners) process.on("unhandledRejection", listener);
  }
}
