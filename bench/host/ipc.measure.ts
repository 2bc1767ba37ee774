import { afterAll, beforeAll, test } from "vitest";
import { automationBinary } from "../../e2e/support/paths.js";
import { DriverSession } from "../../e2e/support/webdriver.js";

// Page -> host -> page round trips, timed inside the page.
let session: DriverSession;

beforeAll(async () => {
  session = await DriverSession.start(automationBinary);
});

afterAll(async () => {
  await session?.close();
});

// With `payloadBytes`, each call carries a payload of that many characters.
async function roundTrips(cmd: string, payloadBytes: number, runs: number): Promise<number[]> {
  return session.executeAsync<number[]>(
    `const [cmd, payloadBytes, runs, done] = arguments;
     const args = payloadBytes ? { event: "bench", payload: "x".repeat(payloadBytes) } : {};
     const times = [];
     (async () => {
       for (let i = 0; i < runs; i++) {
         const start = performance.now();
         await window.__ZARIM_IPC__.invoke(cmd, args);
         times.push(performance.now() - start);
       }
       done(times);
     })();`,
    [cmd, payloadBytes, runs],
  );
}

function report(what: string, times: number[]): void {
  const sorted = [...times].sort((a, b) => a - b);
  const at = (q: number) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))] ?? NaN;
  const mean = times.reduce((a, b) => a + b, 0) / times.length;
  // The page's clock is coarse (about 1 ms), so the mean says more for fast calls.
  console.log(
    `${what}: median ${at(0.5).toFixed(3)} ms, p99 ${at(0.99).toFixed(3)} ms, mean ${mean.toFixed(3)} ms over ${times.length} calls`,
  );
}

test("IPC round trip", async () => {
  await roundTrips("plugin:app|version", 0, 50); // warm-up
  report("small command (plugin:app|version)", await roundTrips("plugin:app|version", 0, 1000));
  report("1 MiB argument (plugin:event|emit)", await roundTrips("plugin:event|emit", 1 << 20, 100));
});
