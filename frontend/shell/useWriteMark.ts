import { useCallback, useRef, useState } from "react";

/** The mark of the one write a screen runs at a time, and the runner that sets it. */
export interface WriteMark<K> {
  /** What the running write is for; null while none runs. */
  running: K | null;
  /**
   * Runs the write under the mark unless one runs already, so that a second press before the
   * screen has drawn the disabled button writes nothing. The mark is cleared however it ends.
   */
  run(mark: K, write: () => Promise<void>): Promise<void>;
}

export function useWriteMark<K = true>(): WriteMark<K> {
  const [running, setRunning] = useState<K | null>(null);
  const held = useRef(false);
  const run = useCallback(async (mark: K, write: () => Promise<void>) => {
    if (held.current) return;
    held.current = true;
    setRunning(mark);
    try {
      await write();
    } finally {
      held.current = false;
      setRunning(null);
    }
  }, []);
  return { running, run };
}
