import type { IncomingMessage } from "node:http";

import { Refusal } from "./route.js";

// Request bodies are read only up to the route's limit: a declared length over it is refused
// before anything is read, and a body that grows past it stops being read there.

export function tooLarge(): Refusal {
  return new Refusal(413, "PAYLOAD_TOO_LARGE", "The request body is too large");
}

/** The length the request declares, or null when it declares none. */
export function declaredLength(request: IncomingMessage): number | null {
  const header = request.headers["content-length"];
  if (header === undefined) return null;
  const length = Number(header);
  return Number.isSafeInteger(length) && length >= 0 ? length : null;
}

/** A reader of the request's body that reads it once, and never past `limit` bytes. */
export function bodyReader(request: IncomingMessage, limit: number): () => Promise<Buffer> {
  let read: Promise<Buffer> | null = null;
  return () => (read ??= readBody(request, limit));
}

// Events rather than async iteration: leaving an iteration early would destroy the socket before
// the refusal could be written.
function readBody(request: IncomingMessage, limit: number): Promise<Buffer> {
  if ((declaredLength(request) ?? 0) > limit) return Promise.reject(tooLarge());
  return new Promise((resolve, reject) => {
    const chunks: Buffer[] = [];
    let size = 0;
    const stop = () => {
      request.off("data", onData).off("end", onEnd).off("error", reject);
      request.pause();
    };
    const onData = (chunk: Buffer) => {
      size += chunk.length;
      if (size <= limit) return void chunks.push(chunk);
      stop();
      reject(tooLarge());
    };
    const onEnd = () => resolve(Buffer.concat(chunks));
    request.on("data", onData).on("end", onEnd).on("error", reject);
  });
}
