import { z } from "zod";
import { hostCallback, invoke } from "./bridge.js";

// The shell's updater and process plug-ins, as far as the pages use them.

const PendingUpdate = z.object({ rid: z.number(), version: z.string() });

/** An update the shell found and keeps for this page under `rid`. */
export type PendingUpdate = z.infer<typeof PendingUpdate>;

/** One progress message of a download. */
export type DownloadEvent =
  | { event: "Started"; data: { contentLength?: number | null } }
  | { event: "Progress"; data: { chunkLength?: number } }
  | { event: "Finished" };

/** Asks the update endpoint; null when no newer release is offered. */
export async function checkUpdate(): Promise<PendingUpdate | null> {
  return PendingUpdate.nullable().parse(await invoke("plugin:updater|check"));
}

/** Downloads, verifies and installs the update; ends when it is installed. */
export async function downloadAndInstall(update: PendingUpdate, onEvent: (event: DownloadEvent) => void): Promise<void> {
  const channel = hostCallback((message) => onEvent(message as DownloadEvent));
  await invoke("plugin:updater|download_and_install", { rid: update.rid, onEvent: channel });
}

/** Starts the application again. */
export async function relaunch(): Promise<void> {
  await invoke("plugin:process|restart");
}
