import { OfflineError } from "./errors.js";

/** A request that got no whole answer within its time limit. */
export class TimeLimitError extends Error {
  override readonly name = "TimeLimitError";
  constructor(readonly limitMs: number) {
    super(`no answer within ${Math.round(limitMs / 1000)} s`);
  }
}

/** REST calls: generous for a stalled server, short enough that the user hears of it. */
export const REST_TIME_LIMIT_MS = 60_000;
/** Uploads, downloads and exports of files. */
export const TRANSFER_TIME_LIMIT_MS = 300_000;
// A request body gets one more second for every this many UTF-16 units, so that a message
// with large attachments is not cut off on a slow line.
const UNITS_PER_EXTRA_SECOND = 32_768;

/** The time limit of a REST call with a body of this many UTF-16 units. */
export const restTimeLimit = (bodyLength: number) => REST_TIME_LIMIT_MS + Math.ceil(bodyLength / UNITS_PER_EXTRA_SECOND) * 1000;

/**
 * Runs `work` with a signal that aborts once `ms` have passed; the call then fails with
 * `TimeLimitError`, whether or not the work heeds the signal.
 */
export async function withinTimeLimit<T>(ms: number, work: (signal: AbortSignal) => Promise<T>): Promise<T> {
  const stop = new AbortController();
  let timer: ReturnType<typeof setTimeout> | undefined;
  const expired = new Promise<never>((_resolve, reject) => {
    timer = setTimeout(() => {
      const failure = new TimeLimitError(ms);
      stop.abort(failure);
      reject(failure);
    }, ms);
  });
  try {
    return await Promise.race([work(stop.signal), expired]);
  } finally {
    clearTimeout(timer);
  }
}

/** `withinTimeLimit`, with a call past its time limit failing as `OfflineError`. */
export function answeredWithin<T>(ms: number, work: (signal: AbortSignal) => Promise<T>): Promise<T> {
  return withinTimeLimit(ms, work).catch((failure: unknown) => {
    throw failure instanceof TimeLimitError ? new OfflineError(failure) : failure;
  });
}
