/** A renderer worker and how many openings hold it. */
export interface Lease<W> {
  worker: W;
  holders: number;
}

export interface WorkerPool<W> {
  /** The shared worker, started when there is none (or the last one was given up). */
  take(): Lease<W>;
  /** Lets go of a lease; a stalled one's worker takes no new openings and ends with its last holder. */
  giveBack(lease: Lease<W>, stalled: boolean): void;
}

/**
 * The renderer's workers: one shared by every opening for the window's life, until an opening
 * stalls it (its work runs past a bound, or it is closed in the middle of long work). From then on
 * new openings get a fresh worker, and the stalled one ends once its last holder lets go, so that
 * one heavy file cannot hold up the next.
 */
export function workerPool<W>(start: () => W, end: (worker: W) => void, alive: (worker: W) => boolean): WorkerPool<W> {
  let current: Lease<W> | null = null;
  return {
    take() {
      if (!current || !alive(current.worker)) current = { worker: start(), holders: 0 };
      current.holders += 1;
      return current;
    },
    giveBack(lease, stalled) {
      lease.holders -= 1;
      if (stalled && current === lease) current = null;
      if (current !== lease && lease.holders === 0) end(lease.worker);
    },
  };
}

export interface WorkWatch {
  /** `work`, failed with `overrun` once it has run `limitMs`. */
  run<T>(work: Promise<T>): Promise<T>;
  /** Whether some work still running has run `stallMs` or more. */
  stalled(): boolean;
}

/**
 * Watches one opening's calls into its worker: a call that runs past `limitMs` fails with
 * `overrun` and calls `onOverrun` once, for the opening to give its worker up.
 */
export function workWatch(limitMs: number, stallMs: number, overrun: () => Error, onOverrun: () => void): WorkWatch {
  const running = new Set<{ since: number }>();
  let overran = false;
  return {
    run<T>(work: Promise<T>) {
      const call = { since: Date.now() };
      running.add(call);
      let timer: ReturnType<typeof setTimeout> | undefined;
      const bound = new Promise<never>((_, fail) => {
        timer = setTimeout(() => {
          fail(overrun());
          if (overran) return;
          overran = true;
          onOverrun();
        }, limitMs);
      });
      return Promise.race([work, bound]).finally(() => {
        clearTimeout(timer);
        running.delete(call);
      });
    },
    stalled: () => [...running].some((call) => Date.now() - call.since >= stallMs),
  };
}
