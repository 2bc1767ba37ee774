// Failures a screen leaves to the window's notices surface as unhandled rejections, which fail a
// test run; this collects them instead while a test's body runs.

/** Runs `body` with the process's unhandled rejections gathered into the list it is given. */
export async function collectingUnhandled(body: (unhandled: unknown[]) => Promise<void>): Promise<void> {
  const unhandled: unknown[] = [];
  const listeners = process.listeners("unhandledRejection");
  const collect = (reason: unknown) => unhandled.push(reason);
  process.removeAllListeners("unhandledRejection");
  process.on("unhandledRejection", collect);
  try {
    await body(unhandled);
  } finally {
    process.removeListener("unhandledRejection", collect);
    for (const listener of listeners) process.on("unhandledRejection", listener);
  }
}
