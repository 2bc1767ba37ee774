import { afterAll, beforeAll, test } from "vitest";
import { interleaved, pageHelpers, processCpuMs, report, smoke, startPair, type Pair, type Side } from "./pair.js";

// Page -> host -> page calls, timed inside the page, against the bare handler in the same run,
// which parses what it is sent as the host does.
let pair: Pair;

beforeAll(async () => {
  pair = await startPair();
});

afterAll(async () => {
  await pair?.close();
});

// Milliseconds per call over `count` calls in a row (batched: the page's clock is coarse), and
// the UI process's CPU per call, on every thread (a side may parse away from its main thread).
// A sized call emits message-like rows of JSON, `size` bytes of them.
async function batch(side: Side, cmd: string, size: number, count: number): Promise<{ wall: number; cpu: number }> {
  const before = processCpuMs(side.pid);
  const wall = await side.session.executeAsync<number | string>(
    `${pageHelpers}
     const [cmd, size, count, done] = arguments;
     const rows = [];
     for (let i = 0, bytes = 2; bytes < size; i++) {
       const row = { id: "m-" + i, subject: "Booking LHF-" + (30000 + i) + " cleared customs", from: { name: "Hale Shipping", address: "bookings@hale.example" },
         receivedAt: new Date(1767225600000 + i * 60000).toISOString(), unread: i % 3 === 0, labels: ["operations", "customs"],
         preview: "The container has cleared customs at Gothenburg and is booked on the next vessel." };
       rows.push(row);
       bytes += JSON.stringify(row).length + 1;
     }
     const args = size ? { event: "bench", payload: rows } : {};
     (async () => {
       const start = performance.now();
       for (let i = 0; i < count; i++) await call(cmd, args);
       done((performance.now() - start) / count);
     })().catch((e) => done(String(e)));`,
    [cmd, size, count],
  );
  if (typeof wall !== "number") throw new Error(`${side.name}: ${wall}`);
  return { wall, cpu: (processCpuMs(side.pid) - before) / count };
}

test("IPC calls against the bare handler", async () => {
  const rounds = smoke ? 1 : 9;
  const small = { what: "ipc small call", unit: "ms/call", zarim: [] as number[], baseline: [] as number[] };
  const large = { what: "ipc 1 MiB emit", unit: "ms/call", zarim: [] as number[], baseline: [] as number[] };
  const largeCpu = {
    what: "ipc 1 MiB emit, UI process CPU",
    unit: "ms/call",
    zarim: [] as number[],
    baseline: [] as number[],
  };
  for (const side of pair.sides) {
    await batch(side, "plugin:app|version", 0, 50);
    await batch(side, "plugin:event|emit", 1 << 20, 3);
  }
  await interleaved(pair, rounds, async (side) => {
    small[side.name].push((await batch(side, "plugin:app|version", 0, smoke ? 20 : 500)).wall);
    const { wall, cpu } = await batch(side, "plugin:event|emit", 1 << 20, smoke ? 2 : 30);
    large[side.name].push(wall);
    largeCpu[side.name].push(cpu);
  });
  report(small);
  report(large);
  report(largeCpu);
});
