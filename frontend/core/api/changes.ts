// What a finished write changed, told to every screen that reads it. A change is a key prefix:
// a read whose key begins with it reads again.

type Listener = (prefixes: readonly string[]) => void;

const listeners = new Set<Listener>();

/** Tells every listener that data under these prefixes changed; "" means everything. */
export function announceChanges(prefixes: readonly string[]): void {
  if (prefixes.length === 0) return;
  for (const listener of [...listeners]) listener(prefixes);
}

/** Listens to announced changes until the returned function is called. */
export function onChanges(listener: Listener): () => void {
  listeners.add(listener);
  return () => {
    listeners.delete(listener);
  };
}

/** Whether a change under any of `prefixes` reaches data read under one of `keys`. */
export function touches(keys: Iterable<string>, prefixes: readonly string[]): boolean {
  for (const key of keys) if (prefixes.some((prefix) => key.startsWith(prefix))) return true;
  return false;
}
