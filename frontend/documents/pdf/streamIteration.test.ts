import { expect, test } from "vitest";
import { ensureStreamIteration } from "./streamIteration.js";

/** A stream class of its own whose prototype lacks async iteration, as WebKitGTK's does. */
class BareStream<T> extends ReadableStream<T> {}

test("a stream without async iteration gets it, reading every chunk and releasing its reader", async () => {
  Object.defineProperty(BareStream.prototype, Symbol.asyncIterator, { value: undefined, configurable: true, writable: true });
  ensureStreamIteration(BareStream.prototype);
  const stream = new BareStream<string>({
    start(controller) {
      ["one", "two", "three"].forEach((chunk) => controller.enqueue(chunk));
      controller.close();
    },
  });
  const read: string[] = [];
  for await (const chunk of stream) read.push(chunk);
  expect(read).toEqual(["one", "two", "three"]);
  expect(stream.locked).toBe(false);
});

test("an engine's own iteration is kept", () => {
  const own = ReadableStream.prototype[Symbol.asyncIterator];
  ensureStreamIteration();
  expect(ReadableStream.prototype[Symbol.asyncIterator]).toBe(own);
});
