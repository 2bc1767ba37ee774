import { useCallback, useEffect, useLayoutEffect, useRef, useState, type DependencyList } from "react";
import { apiClient, onChanges, recordingClient, touches, type ApiClient } from "../core/api/index.js";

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

/**
 * What a failed read shows: the failure ("show", the default); what it had, the failure only
 * while it has nothing ("keep"); or an empty answer, as if the server had answered it.
 */
export type FailureRule<T> = "show" | "keep" | { empty: T };

export interface ReadOptions<T> {
  failure?: FailureRule<T>;
  /** Keys of what this read reads beyond the operations it calls (through a store): "modules/". */
  refreshOn?: readonly string[];
  /** Data a screen keeps as it was loaded: writes never make it read again, only its keys and `reload`. */
  asLoaded?: true;
}

interface Settled<T> {
  /** The keys and the reload count the read was made for. */
  asked: readonly unknown[];
  data: T | undefined;
  failed: boolean;
  error: unknown;
}

const sameKeys = (a: readonly unknown[], b: readonly unknown[]) => a.length === b.length && a.every((key, i) => Object.is(key, b[i]));

function settledState<T>(settled: Settled<T> | null, current: boolean, rule: FailureRule<T>) {
  const failed = current && settled !== null && settled.failed;
  if (failed && typeof rule === "object") return { data: rule.empty, failed: false, error: undefined };
  if (failed && rule === "keep" && settled.data !== undefined) return { data: settled.data, failed: false, error: undefined };
  return { data: settled?.data, failed, error: current ? settled?.error : undefined };
}

/**
 * Reads on mount and again whenever one of the keys changes or `reload` is called, and quietly
 * again (the answer it has stays shown) once a write changes what it read, wherever that write
 * was made. `read` gets the client to call; the operations it calls through it are what it read.
 * Only the newest read may set the data or the failure: an answer that arrives after the screen
 * went away or after a newer read started is dropped.
 */
export function useRead<T>(read: (api: ApiClient) => Promise<T>, keys: DependencyList, options: ReadOptions<T> = {}): Read<T> {
  const [reloads, setReloads] = useState(0);
  const [settled, setSettled] = useState<Settled<T> | null>(null);
  // The newest read's number; a read whose number is no longer this one is dropped.
  const newest = useRef(0);
  // The keys of what the newest read called.
  const readKeys = useRef(new Set<string>());
  const drawn = useRef({ read, keys, reloads, refreshOn: options.refreshOn, asLoaded: options.asLoaded });
  useLayoutEffect(() => {
    drawn.current = { read, keys, reloads, refreshOn: options.refreshOn, asLoaded: options.asLoaded };
  });

  const start = useCallback((run: (api: ApiClient) => Promise<T>, asked: readonly unknown[]) => {
    const mine = ++newest.current;
    const current = () => mine === newest.current;
    const seen = new Set<string>();
    readKeys.current = seen;
    new Promise<T>((resolve) => resolve(run(recordingClient(apiClient, (key) => seen.add(key))))).then(
      (data) => current() && setSettled({ asked, data, failed: false, error: undefined }),
      (error: unknown) => current() && setSettled((before) => ({ asked, data: before?.data, failed: true, error })),
    );
  }, []);

  // Started as the screen is laid out, not after it has been painted: a screen shown once its code
  // has loaded asks for its data a frame sooner.
  useLayoutEffect(() => {
    start(read, [...keys, reloads]);
    return () => {
      newest.current += 1;
    };
    // A change of the caller's keys starts a read; a reload has started its own.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, keys);

  useEffect(() => {
    let queued = false;
    let listening = true;
    const stop = onChanges((prefixes) => {
      const { refreshOn = [], asLoaded } = drawn.current;
      if (asLoaded || queued || !touches([...readKeys.current, ...refreshOn], prefixes)) return;
      // Several changes told at once read once.
      queued = true;
      queueMicrotask(() => {
        queued = false;
        if (!listening) return;
        const { read: run, keys: now, reloads: count } = drawn.current;
        start(run, [...now, count]);
      });
    });
    return () => {
      listening = false;
      stop();
    };
  }, [start]);

  // Starts at once, not after the next drawing, so the request is under way when the caller's
  // handler returns.
  const reload = useCallback(() => {
    const count = drawn.current.reloads + 1;
    drawn.current = { ...drawn.current, reloads: count };
    setReloads(count);
    start(drawn.current.read, [...drawn.current.keys, count]);
  }, [start]);

  const asked = [...keys, reloads];
  const current = settled !== null && sameKeys(settled.asked, asked);
  return { ...settledState(settled, current, options.failure ?? "show"), loading: !current, reload };
}
