const wait = (ms: number) => new Promise<void>((resolve) => setTimeout(resolve, ms));

/**
 * Waits `every` ms, then asks, until `ask` gives an answer other than null; answers null once a
 * wait ends after `within` ms from the start.
 */
export async function pollUntil<T>(ask: () => Promise<T | null>, every: number, within: number): Promise<T | null> {
  const deadline = Date.now() + within;
  for (;;) {
    await wait(every);
    if (Date.now() > deadline) return null;
    const answer = await ask();
    if (answer !== null) return answer;
  }
}
