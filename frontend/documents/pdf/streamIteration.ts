// The renderer reads a page's text with `for await` over a ReadableStream. Engines without async
// iteration of streams (WebKitGTK 2.50, the desktop window's) get it here, before the renderer
// first runs: the stream read chunk by chunk through a reader, released however the loop ends.

type Iterable = { [Symbol.asyncIterator]?: () => AsyncIterator<unknown> };

async function* chunks(this: ReadableStream<unknown>): AsyncGenerator<unknown> {
  const reader = this.getReader();
  try {
    for (;;) {
      const { done, value } = await reader.read();
      if (done) return;
      yield value;
    }
  } finally {
    reader.releaseLock();
  }
}

/** Gives ReadableStream async iteration where the engine lacks it. */
export function ensureStreamIteration(prototype: Iterable = ReadableStream.prototype as Iterable): void {
  if (typeof prototype[Symbol.asyncIterator] === "function") return;
  Object.defineProperty(prototype, Symbol.asyncIterator, { value: chunks, writable: true, configurable: true });
}
