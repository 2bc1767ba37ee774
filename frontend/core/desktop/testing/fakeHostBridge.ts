import type { HostBridge } from "../bridge.js";

type Command = (args: Record<string, unknown>) => unknown;

export interface FakeHost {
  bridge: HostBridge;
  /** Every call in order, as the page made it. */
  calls: { cmd: string; args: Record<string, unknown> }[];
  /** The credential store behind secure_get, secure_set and secure_delete. */
  secrets: Map<string, string>;
  /** Answers or overrides a command; a thrown string becomes the host's rejection text. */
  handle(cmd: string, command: Command): void;
  /** Delivers an event to this page's listeners, as the shell does for every window. */
  deliver(event: string, payload: unknown): void;
  /** Calls the page callback of that id, as the shell does for a command's progress channel. */
  callBack(id: number, payload: unknown): void;
  install(): void;
  uninstall(): void;
}

// An in-memory stand-in for the host side of the bridge: the secure-store commands,
// the event plug-in and whatever else a test adds.
export function createFakeHost(windowLabel = "main"): FakeHost {
  const callbacks = new Map<number, (payload: unknown) => void>();
  const listeners = new Map<number, { event: string; handler: number }>();
  const commands = new Map<string, Command>();
  const secrets = new Map<string, string>();
  const calls: FakeHost["calls"] = [];
  let nextId = 1;

  const deliver = (event: string, payload: unknown) => {
    for (const [id, listener] of listeners) {
      if (listener.event === event) callbacks.get(listener.handler)?.({ event, id, payload });
    }
  };

  commands.set("secure_get", ({ key }) => secrets.get(String(key)) ?? null);
  commands.set("secure_set", ({ key, value }) => {
    if (String(value).length > 1280) throw "the value is longer than 1280 UTF-16 units";
    secrets.set(String(key), String(value));
    return null;
  });
  commands.set("secure_delete", ({ key }) => {
    secrets.delete(String(key));
    return null;
  });
  commands.set("plugin:event|listen", ({ event, handler }) => {
    const id = nextId++;
    listeners.set(id, { event: String(event), handler: Number(handler) });
    return id;
  });
  commands.set("plugin:event|unlisten", ({ eventId }) => {
    listeners.delete(Number(eventId));
    return null;
  });
  commands.set("plugin:event|emit", ({ event, payload }) => {
    deliver(String(event), payload);
    return null;
  });

  const bridge: HostBridge = {
    metadata: { windowLabel },
    async invoke(cmd, args) {
      const named = (args ?? {}) as Record<string, unknown>;
      calls.push({ cmd, args: named });
      await Promise.resolve();
      const command = commands.get(cmd);
      if (!command) throw `Command ${cmd} not found`;
      return command(named);
    },
    transformCallback(fn) {
      const id = nextId++;
      callbacks.set(id, fn);
      return id;
    },
  };

  return {
    bridge,
    calls,
    secrets,
    deliver,
    callBack: (id, payload) => callbacks.get(id)?.(payload),
    handle: (cmd, command) => commands.set(cmd, command),
    install: () => {
      window.__ZARIM_IPC__ = bridge;
    },
    uninstall: () => {
      delete window.__ZARIM_IPC__;
    },
  };
}
