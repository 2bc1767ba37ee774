import { isDesktop } from "../desktop/index.js";
import type { DownloadEvent } from "../desktop/updater.js";

const NOT_IN_DESKTOP = "Updates install from the desktop app. Download the latest build instead.";
const NO_UPDATE = "There is no update to install.";

/** A download's progress: a share from 0 to 1, or null while its total size is unknown. */
export type UpdateProgress = (share: number | null) => void;

const loadUpdater = () => import("../desktop/updater.js");

/** Asks the desktop shell for an update; outside it, and on any failure, there is none. */
export async function checkForUpdate(): Promise<{ available: boolean; version: string | null }> {
  if (!isDesktop()) return { available: false, version: null };
  try {
    const update = await (await loadUpdater()).checkUpdate();
    return { available: update !== null, version: update?.version ?? null };
  } catch {
    return { available: false, version: null };
  }
}

function progressCounter(onProgress: UpdateProgress | undefined): (event: DownloadEvent) => void {
  let total: number | null = null;
  let received = 0;
  return (message) => {
    switch (message.event) {
      case "Started":
        total = message.data.contentLength ?? null;
        onProgress?.(0);
        return;
      case "Progress":
        received += message.data.chunkLength ?? 0;
        onProgress?.(total ? Math.min(1, received / total) : null);
        return;
      case "Finished":
        onProgress?.(1);
    }
  };
}

/** Downloads and installs the offered update, then relaunches; fails with a message the user can read. */
export async function installUpdate(onProgress?: UpdateProgress): Promise<void> {
  if (!isDesktop()) throw new Error(NOT_IN_DESKTOP);
  const updater = await loadUpdater();
  const update = await updater.checkUpdate();
  if (!update) throw new Error(NO_UPDATE);
  await updater.downloadAndInstall(update, progressCounter(onProgress));
  await updater.relaunch();
}
