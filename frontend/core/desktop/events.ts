import { hostBridge, hostCallback, invoke } from "./bridge.js";

export type Unlisten = () => void;

/** The record with which the shell delivers one event to a listener. */
interface ShellEvent {
  event: string;
  id: number;
  payload: unknown;
}

function isShellEvent(value: unknown): value is ShellEvent {
  return typeof value === "object" && value !== null && "payload" in value;
}

const sendChannels = new Map<string, BroadcastChannel>();

function sendChannel(event: string): BroadcastChannel | undefined {
  if (typeof BroadcastChannel === "undefined") return undefined;
  let channel = sendChannels.get(event);
  if (!channel) {
    channel = new BroadcastChannel(event);
    sendChannels.set(event, channel);
  }
  return channel;
}

/**
 * Listens to an event of every window. Outside the desktop shell the event travels on a
 * broadcast channel of the same name; as with the shell, the sending page hears it too.
 */
export async function listen(event: string, handler: (payload: unknown) => void): Promise<Unlisten> {
  if (!hostBridge()) {
    if (typeof BroadcastChannel === "undefined") return () => {};
    const channel = new BroadcastChannel(event);
    channel.onmessage = (message: MessageEvent<unknown>) => handler(message.data);
    return () => channel.close();
  }
  const callback = hostCallback((delivered) => {
    if (isShellEvent(delivered)) handler(delivered.payload);
  });
  const eventId = await invoke("plugin:event|listen", { event, target: { kind: "Any" }, handler: callback });
  return () => {
    void invoke("plugin:event|unlisten", { event, eventId }).catch(() => {});
  };
}

/** Sends an event to every window, the sending one included. */
export async function emit(event: string, payload?: unknown): Promise<void> {
  if (hostBridge()) {
    await invoke("plugin:event|emit", { event, payload });
    return;
  }
  sendChannel(event)?.postMessage(payload);
}
