import { useCallback, useEffect, useLayoutEffect, useRef, useState, type DependencyList } from "react";

/** What a screen reads from the server, in the three states it shows. */
export interface Read<T> {
  /** The newest answer; kept while a newer read runs and after one fails. */
  data: T | undefined;
  /** True while a read runs whose answer has not come. */
  loading: boolean;
  /** Whether the newest read failed, and with what. */
  failed: boolean;
  error: unknown;
  /** Reads again at once with the same keys. */
  reload(): void;
}

interface Settled<T> {
  /** The keys and the reload count the read was made for. */
  asked: readonly unknown[];
  data: T | undefined;
  failed: boolean;
  error: unknown;
}

const sameKeys = (a: readonly unknown[], b: readonly unknown[]) => a.length === b.length && a.every((key, i) => Object.is(key, b[i]));

/**
 * Reads on mount and again whenever one of the keys changes or `reload` is called. Only the
 * newest read may set the data or the failure: an answer that arrives after the screen went away
 * or after a newer read started is dropped.
 */
export function useRead<T>(read: () => Promise<T>, keys: DependencyList): Read<T> {
  const [reloads, setReloads] = useState(0);
  const [settled, setSettled] = useState<Settled<T> | null>(null);
  // The newest read's number; a read whose number is no longer this one is dropped.
  const newest = useRef(0);
  const drawn = useRef({ read, keys, reloads });
  useLayoutEffect(() => {
    drawn.current = { read, keys, reloads };
  });

  const start = useCallback((run: () => Promise<T>, asked: readonly unknown[]) => {
    const mine = ++newest.current;
    const current = () => mine === newest.current;
    new Promise<T>((resolve) => resolve(run())).then(
      (data) => current() && setSettled({ asked, data, failed: false, error: undefined }),
      (error: unknown) => current() && setSettled((before) => ({ asked, data: before?.data, failed: true, error })),
    );
  }, []);

  useEffect(() => {
    start(read, [...keys, reloads]);
    return () => {
      newest.current += 1;
    };
    // A change of the caller's keys starts a read; a reload has started its own.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, keys);

  // Starts at once, not after the next drawing, so the request is under way when the caller's
  // handler returns.
  const reload = useCallback(() => {
    const { read: run, keys: now, reloads: count } = drawn.current;
    drawn.current = { read: run, keys: now, reloads: count + 1 };
    setReloads(count + 1);
    start(run, [...now, count + 1]);
  }, [start]);

  const asked = [...keys, reloads];
  const current = settled !== null && sameKeys(settled.asked, asked);
  return {
    data: settled?.data,
    loading: !current,
    failed: current && settled.failed,
    error: current ? settled.error : undefined,
    reload,
  };
}
