// The page-to-host bridge that the desktop shell injects into the top frame of each window.
export interface HostBridge {
  invoke(cmd: string, args?: unknown): Promise<unknown>;
  transformCallback(fn: (payload: unknown) => void, once?: boolean): number;
  metadata: { windowLabel: string };
}

declare global {
  interface Window {
    __ZARIM_IPC__?: HostBridge;
  }
}

/** A host command that failed; the message is the host's one line of text. */
export class DesktopError extends Error {
  override name = "DesktopError";
}

export function hostBridge(): HostBridge | undefined {
  return typeof window === "undefined" ? undefined : window.__ZARIM_IPC__;
}

/** True exactly when the page runs inside the desktop shell. */
export function isDesktop(): boolean {
  return hostBridge() !== undefined;
}

/** Calls a host command ("secure_get") or a plug-in command ("plugin:window|minimize"). */
export async function invoke(cmd: string, args?: unknown): Promise<unknown> {
  const bridge = hostBridge();
  if (!bridge) throw new DesktopError(`${cmd} needs the desktop shell`);
  try {
    return await bridge.invoke(cmd, args);
  } catch (reason) {
    throw new DesktopError(reason instanceof Error ? reason.message : String(reason));
  }
}

/** Registers a function the host calls back, such as a command's progress channel; gives the id to pass it. */
export function hostCallback(handler: (payload: unknown) => void, once = false): number {
  const bridge = hostBridge();
  if (!bridge) throw new DesktopError("callbacks need the desktop shell");
  return bridge.transformCallback(handler, once);
}
