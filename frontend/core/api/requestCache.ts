/** An answer is served as it is while younger than this. */
export const FRESH_MS = 30_000;
/** Up to this age an answer is served while it reloads in the background; older ones load in the foreground. */
export const STALE_LIMIT_MS = 600_000;
/**
 * Warm-up reads in flight at once. A browser opens only a few connections to one server, and the
 * first screen's own reads must not queue behind a warm-up that took them all.
 */
export const WARM_AT_ONCE = 2;

interface CacheEntry {
  /** While pending: when the load began; once settled: when its result arrived. */
  at: number;
  settled: boolean;
  refreshing: boolean;
  value: Promise<unknown>;
  /** The other key the entry is known by, for invalidation only. */
  alias: string | undefined;
}

export interface RequestCache {
  /** Reads under `key`; `alias` is a second key the entry is invalidated by. */
  read<T>(key: string, loader: () => Promise<T>, alias?: string): Promise<T>;
  /** Removes every entry whose key or alias begins with `prefix`; without one (or with ""), every entry. */
  invalidate(prefix?: string): void;
  /** Starts each loader once, in order, `WARM_AT_ONCE` at a time, without waiting; failures are ignored. */
  warm(loaders: ReadonlyArray<() => Promise<unknown>>): void;
}

// Every settle checks that its entry still stands under its key: a load overtaken by an
// invalidation, an organisation change or a newer load writes and removes nothing.
export function createRequestCache(now: () => number = Date.now): RequestCache {
  const entries = new Map<string, CacheEntry>();

  function load<T>(key: string, loader: () => Promise<T>, alias: string | undefined): Promise<T> {
    const value = loader();
    const entry: CacheEntry = { at: now(), settled: false, refreshing: false, value, alias };
    entries.set(key, entry);
    value.then(
      () => {
        if (entries.get(key) !== entry) return;
        entry.settled = true;
        entry.at = now();
      },
      () => {
        if (entries.get(key) === entry) entries.delete(key);
      },
    );
    return value;
  }

  function refresh(key: string, entry: CacheEntry, loader: () => Promise<unknown>): void {
    entry.refreshing = true;
    loader().then(
      (result) => {
        if (entries.get(key) !== entry) return;
        entries.set(key, { at: now(), settled: true, refreshing: false, value: Promise.resolve(result), alias: entry.alias });
      },
      () => {
        entry.refreshing = false;
      },
    );
  }

  return {
    read<T>(key: string, loader: () => Promise<T>, alias?: string): Promise<T> {
      const entry = entries.get(key);
      const age = entry ? now() - entry.at : Infinity;
      if (entry && (!entry.settled || age < FRESH_MS)) return entry.value as Promise<T>;
      if (entry && age < STALE_LIMIT_MS) {
        if (!entry.refreshing) refresh(key, entry, loader);
        return entry.value as Promise<T>;
      }
      return load(key, loader, alias);
    },

    invalidate(prefix?: string): void {
      if (!prefix) {
        entries.clear();
        return;
      }
      for (const [key, entry] of [...entries]) if (key.startsWith(prefix) || entry.alias?.startsWith(prefix)) entries.delete(key);
    },

    warm(loaders: ReadonlyArray<() => Promise<unknown>>): void {
      const waiting = [...loaders];
      const next = (): void => {
        const loader = waiting.shift();
        if (!loader) return;
        let started: Promise<unknown>;
        try {
          started = loader();
        } catch {
          // A loader that throws before it starts is ignored like a failed one.
          started = Promise.resolve();
        }
        void started.catch(() => undefined).then(next);
      };
      for (let lane = 0; lane < WARM_AT_ONCE; lane += 1) next();
    },
  };
}

/** The window's one cache of `ApiClient` reads. */
export const requestCache: RequestCache = createRequestCache();
