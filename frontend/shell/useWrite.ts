import { useCallback, useEffect, useRef, useState } from "react";
import { apiClient, type ApiClient } from "../core/api/index.js";
import { errorText } from "../core/errorText.js";
import { useNoticeStore } from "../core/notices/noticeStore.js";

/**
 * How a write ended: with the server's answer, or not done: failed (with the failure and its text)
 * or not started, because another write ran.
 */
export type WriteOutcome<T> = { done: true; value: T } | { done: false; failure?: unknown; text?: string };

export interface WriteOptions {
  /** The text shown when the failure carries none of its own. */
  fallback?: string;
  /** The failure goes to the window's notices instead of the screen's own place for it. */
  notice?: true;
}

/** The one write a screen runs at a time: its mark, its failure text, and the runner. */
export interface Write<K> {
  /** What the running write is for; null while none runs. */
  running: K | null;
  /** The newest failure's text, for the place the screen shows it; null when there is none. */
  error: string | null;
  /**
   * Runs the write unless one runs already, so that a second press before the screen has drawn
   * the disabled button writes nothing. A failure becomes `error` (or a notice); a new run clears
   * the one before. What the write changed is read again by every screen that shows it.
   */
  run<T>(mark: K, write: (api: ApiClient) => Promise<T>, options?: WriteOptions): Promise<WriteOutcome<T>>;
  clearError(): void;
}

export function useWrite<K = true>(): Write<K> {
  const [running, setRunning] = useState<K | null>(null);
  const [error, setError] = useState<string | null>(null);
  const held = useRef(false);
  // The notices this screen's writes raised go with the screen.
  const raised = useRef(new Set<string>());
  useEffect(() => {
    const notices = raised.current;
    return () => notices.forEach((id) => useNoticeStore.getState().dismiss(id));
  }, []);
  const run = useCallback(async <T,>(mark: K, write: (api: ApiClient) => Promise<T>, options: WriteOptions = {}): Promise<WriteOutcome<T>> => {
    if (held.current) return { done: false };
    held.current = true;
    setRunning(mark);
    setError(null);
    try {
      return { done: true, value: await write(apiClient) };
    } catch (failure) {
      const text = errorText(failure, options.fallback);
      if (options.notice) {
        const notice = useNoticeStore.getState().push(text);
        if (notice !== null) raised.current.add(notice);
      } else setError(text);
      return { done: false, failure, text };
    } finally {
      held.current = false;
      setRunning(null);
    }
  }, []);
  const clearError = useCallback(() => setError(null), []);
  return { running, error, run, clearError };
}
