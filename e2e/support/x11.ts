import { execFileSync } from "node:child_process";

export interface X11Window {
  id: string;
  title: string;
  width: number;
  height: number;
}

// Top-level windows of the current display, read with xwininfo.
export function listWindows(): X11Window[] {
  const tree = execFileSync("xwininfo", ["-root", "-tree"], { encoding: "utf8" });
  const windows: X11Window[] = [];
  for (const line of tree.split("\n")) {
    const match = /^\s+(0x[0-9a-f]+) "([^"]*)": \([^)]*\)\s+(\d+)x(\d+)/.exec(line);
    if (!match) continue;
    const [, id = "", title = "", width, height] = match;
    windows.push({ id, title, width: Number(width), height: Number(height) });
  }
  return windows;
}

/** Whether a window manager runs on the display: it names its check window on the root. */
export function windowManagerRunning(): boolean {
  const answer = execFileSync("xprop", ["-root", "_NET_SUPPORTING_WM_CHECK"], { encoding: "utf8" });
  return answer.includes("window id");
}

export async function waitForWindow(title: string, timeoutMs = 20_000): Promise<X11Window> {
  const deadline = Date.now() + timeoutMs;
  while (Date.now() < deadline) {
    const found = listWindows().find((w) => w.title === title && w.width > 1);
    if (found) return found;
    await new Promise((r) => setTimeout(r, 200));
  }
  throw new Error(`no window titled ${title} within ${timeoutMs} ms`);
}
