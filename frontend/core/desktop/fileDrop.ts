import { listen, type Unlisten } from "./events.js";

/** The shell event that tells a window which files or folders the user dropped on it, and where. */
export const fileDropEvent = "zarim://drag-drop";

/** Dropped paths, and the point of the drop in the page's pixels from the top-left corner. */
export interface FileDrop {
  paths: string[];
  x: number;
  y: number;
}

function fileDropOf(payload: unknown): FileDrop | null {
  if (typeof payload !== "object" || payload === null || !("paths" in payload) || !("position" in payload)) return null;
  const { paths, position } = payload;
  if (!Array.isArray(paths) || !paths.every((path) => typeof path === "string")) return null;
  if (typeof position !== "object" || position === null || !("x" in position) || !("y" in position)) return null;
  const { x, y } = position;
  return typeof x === "number" && typeof y === "number" ? { paths, x, y } : null;
}

/** Calls `handler` for every drop of files on this window; the shell's paths are admitted to its file scope. */
export function onFilesDropped(handler: (drop: FileDrop) => void): Promise<Unlisten> {
  return listen(fileDropEvent, (payload) => {
    const drop = fileDropOf(payload);
    if (drop) handler(drop);
  });
}

/** The last part of a dropped path, its separators being either slash. */
export const droppedFileName = (path: string): string => path.split(/[\\/]/).filter(Boolean).pop() ?? path;
