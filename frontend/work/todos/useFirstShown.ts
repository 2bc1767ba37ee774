import { useCallback, useEffect, useRef } from "react";

/**
 * Remembers when each id was first drawn while the caller stays mounted; the getter gives that
 * moment (now for an id not drawn yet), which a suggestion decision reports as its latency.
 */
export function useFirstShown(ids: readonly string[]): (id: string) => number {
  const times = useRef(new Map<string, number>());
  const drawn = ids.join(" ");
  useEffect(() => {
    const now = Date.now();
    for (const id of drawn.split(" ")) if (id && !times.current.has(id)) times.current.set(id, now);
  }, [drawn]);
  return useCallback((id: string) => times.current.get(id) ?? Date.now(), []);
}
