import { execFileSync } from "node:child_process";
import { connect } from "node:net";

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

/**
 * Gives `windowId` the keyboard focus and presses and releases `keycode` in it, through the X
 * server's test extension, as a user's key press would arrive (Return is keycode 36 here).
 */
export async function pressKey(windowId: string, keycode: number): Promise<void> {
  const display = /^:(\d+)/.exec(process.env.DISPLAY ?? "")?.[1];
  if (display === undefined) throw new Error("no local X display");
  const socket = connect(`/tmp/.X11-unix/X${display}`);
  let received = Buffer.alloc(0);
  const waiting: { size: number; resolve: (b: Buffer) => void }[] = [];
  const settle = () => {
    const next = waiting[0];
    if (!next || received.length < next.size) return;
    waiting.shift();
    const head = received.subarray(0, next.size);
    received = received.subarray(next.size);
    next.resolve(head);
    settle();
  };
  socket.on("data", (chunk: Buffer) => {
    received = Buffer.concat([received, chunk]);
    settle();
  });
  const read = (size: number) =>
    new Promise<Buffer>((resolve) => {
      waiting.push({ size, resolve });
      settle();
    });
  await new Promise<void>((resolve, reject) => socket.once("connect", resolve).once("error", reject));
  try {
    // Connection set-up: little-endian, protocol 11.0, no authorisation.
    const setup = Buffer.alloc(12);
    setup.write("l", 0);
    setup.writeUInt16LE(11, 2);
    socket.write(setup);
    const accepted = await read(8);
    if (accepted[0] !== 1) throw new Error("the X server refused the connection");
    await read(accepted.readUInt16LE(6) * 4);

    const name = "XTEST";
    const query = Buffer.alloc(8 + 8);
    query.writeUInt8(98, 0); // QueryExtension
    query.writeUInt16LE(query.length / 4, 2);
    query.writeUInt16LE(name.length, 4);
    query.write(name, 8);
    socket.write(query);
    const extension = await read(32);
    if (extension[8] !== 1) throw new Error("the X server has no test extension");
    const xtest = extension[9] ?? 0;

    const focus = Buffer.alloc(12);
    focus.writeUInt8(42, 0); // SetInputFocus, reverting to the parent
    focus.writeUInt8(2, 1);
    focus.writeUInt16LE(3, 2);
    focus.writeUInt32LE(Number(windowId), 4);
    socket.write(focus);
    for (const type of [2, 3]) {
      const fake = Buffer.alloc(36);
      fake.writeUInt8(xtest, 0);
      fake.writeUInt8(2, 1); // FakeInput: key press, then release
      fake.writeUInt16LE(9, 2);
      fake.writeUInt8(type, 4);
      fake.writeUInt8(keycode, 5);
      socket.write(fake);
    }
    const sync = Buffer.alloc(4);
    sync.writeUInt8(43, 0); // GetInputFocus: answered once the requests before it are done
    sync.writeUInt16LE(1, 2);
    socket.write(sync);
    await read(32);
  } finally {
    socket.destroy();
  }
}
