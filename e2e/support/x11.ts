import { execFileSync } from "node:child_process";
import { connect } from "node:net";

export interface X11Window {
  id: string;
  title: string;
  width: number;
  height: number;
}

// The display's window tree. A window that goes while the tree is read fails the reading ("Bad
// Window"), so it is read again, a few times at most.
function windowTree(): string {
  for (let attempt = 1; ; attempt++) {
    try {
      return execFileSync("xwininfo", ["-root", "-tree"], { encoding: "utf8", stdio: ["ignore", "pipe", "pipe"] });
    } catch (failure) {
      if (attempt === 5) throw failure;
    }
  }
}

// Top-level windows of the current display, read with xwininfo.
export function listWindows(): X11Window[] {
  const tree = windowTree();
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

async function waitForWindowWhere(title: string, holds: (w: X11Window) => boolean, timeoutMs: number): Promise<X11Window> {
  const deadline = Date.now() + timeoutMs;
  while (Date.now() < deadline) {
    const found = listWindows().find((w) => w.title === title && holds(w));
    if (found) return found;
    await new Promise((r) => setTimeout(r, 200));
  }
  throw new Error(`no window titled ${title} within ${timeoutMs} ms`);
}

/** Whether the window is mapped and so are its parents, so that it is drawn and can take the keyboard. */
function viewable(id: string): boolean {
  try {
    return execFileSync("xwininfo", ["-id", id], { encoding: "utf8", stdio: ["ignore", "pipe", "ignore"] }).includes("Map State: IsViewable");
  } catch {
    return false; // gone meanwhile
  }
}

// GTK's leader window, never mapped, bears the application's name too.
export const waitForWindow = (title: string, timeoutMs = 20_000) => waitForWindowWhere(title, (w) => w.width > 1 && viewable(w.id), timeoutMs);

/** The ids of the display's windows now, to tell the ones that open later. */
export const windowIds = (): ReadonlySet<string> => new Set(listWindows().map((w) => w.id));

/**
 * The dialog titled `title` that opened besides the `known` windows, once it is mapped: keys sent
 * to a window not yet mapped are lost. GTK opens a small helper window under the same title beside
 * a dialog; the dialog is the larger.
 */
export const waitForDialog = (title: string, known: ReadonlySet<string>) =>
  waitForWindowWhere(title, (w) => !known.has(w.id) && w.width > 100 && viewable(w.id), 20_000);

/** Keysyms of the keys a test names; any other key is named by the one character it types. */
const NAMED_KEYS: Readonly<Record<string, number>> = {
  Return: 0xff0d,
  Escape: 0xff1b,
  Tab: 0xff09,
  BackSpace: 0xff08,
  Home: 0xff50,
  End: 0xff57,
  Down: 0xff54,
  Shift_L: 0xffe1,
  Control_L: 0xffe3,
  Alt_L: 0xffe9,
};
const SHIFT = NAMED_KEYS.Shift_L ?? 0;

/** The keysym of a named key or of one Latin-1 character. */
function keysymOf(key: string): number {
  const named = NAMED_KEYS[key];
  if (named !== undefined) return named;
  const code = key.codePointAt(0);
  if (key.length !== 1 || code === undefined || code > 0xff) throw new Error(`no key for ${JSON.stringify(key)}`);
  return code;
}

interface Keyboard {
  /** The key that gives `keysym`, and whether Shift must be held for it. */
  find(keysym: number): { keycode: number; shifted: boolean };
  /** Presses (true) or releases (false) one key. */
  fake(down: boolean, keycode: number): void;
  /** Moves the pointer to (x, y) of the screen. */
  point(x: number, y: number): void;
  /** Presses (true) or releases (false) the left button where the pointer is. */
  button(down: boolean): void;
}

/**
 * Gives `windowId` the keyboard focus, lets `work` fake key presses in it through the X server's
 * test extension, as a user's keys would arrive, and resolves once the server has handled them.
 * The keys are found in the server's own keyboard map.
 */
async function withKeyboard(windowId: string, work: (keyboard: Keyboard) => void | Promise<void>): Promise<void> {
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
  // Every request below that is answered answers with 32 bytes first; an error comes in their place.
  const reply = async () => {
    const head = await read(32);
    if (head[0] === 0) throw new Error(`the X server refused request ${head[10]} with error ${head[1]}`);
    return head;
  };
  await new Promise<void>((resolve, reject) => socket.once("connect", resolve).once("error", reject));
  try {
    // Connection set-up: little-endian, protocol 11.0, no authorisation.
    const setup = Buffer.alloc(12);
    setup.write("l", 0);
    setup.writeUInt16LE(11, 2);
    socket.write(setup);
    const accepted = await read(8);
    if (accepted[0] !== 1) throw new Error("the X server refused the connection");
    const server = await read(accepted.readUInt16LE(6) * 4);
    const minKeycode = server.readUInt8(26);
    const maxKeycode = server.readUInt8(27);

    const name = "XTEST";
    const query = Buffer.alloc(8 + 8);
    query.writeUInt8(98, 0); // QueryExtension
    query.writeUInt16LE(query.length / 4, 2);
    query.writeUInt16LE(name.length, 4);
    query.write(name, 8);
    socket.write(query);
    const extension = await reply();
    if (extension[8] !== 1) throw new Error("the X server has no test extension");
    const xtest = extension[9] ?? 0;

    const mapping = Buffer.alloc(8);
    mapping.writeUInt8(101, 0); // GetKeyboardMapping
    mapping.writeUInt16LE(2, 2);
    mapping.writeUInt8(minKeycode, 4);
    mapping.writeUInt8(maxKeycode - minKeycode + 1, 5);
    socket.write(mapping);
    const mapped = await reply();
    const perKeycode = mapped.readUInt8(1);
    const keysyms = await read(mapped.readUInt32LE(4) * 4);

    const focus = Buffer.alloc(12);
    focus.writeUInt8(42, 0); // SetInputFocus, reverting to the parent
    focus.writeUInt8(2, 1);
    focus.writeUInt16LE(3, 2);
    focus.writeUInt32LE(Number(windowId), 4);
    socket.write(focus);

    // FakeInput: the event type, its detail (a keycode or button) and, for a motion, where to.
    const fakeInput = (type: number, detail: number, x = 0, y = 0) => {
      const fake = Buffer.alloc(36);
      fake.writeUInt8(xtest, 0);
      fake.writeUInt8(2, 1);
      fake.writeUInt16LE(9, 2);
      fake.writeUInt8(type, 4);
      fake.writeUInt8(detail, 5);
      fake.writeInt16LE(x, 24);
      fake.writeInt16LE(y, 26);
      socket.write(fake);
    };
    await work({
      find(keysym) {
        // The first two symbols of a key are what it types alone and with Shift.
        for (let keycode = minKeycode; keycode <= maxKeycode; keycode++)
          for (const shifted of [false, true]) {
            const column = shifted ? 1 : 0;
            if (column < perKeycode && keysyms.readUInt32LE(((keycode - minKeycode) * perKeycode + column) * 4) === keysym) return { keycode, shifted };
          }
        throw new Error(`no key gives keysym 0x${keysym.toString(16)}`);
      },
      fake: (down, keycode) => fakeInput(down ? 2 : 3, keycode),
      point: (x, y) => fakeInput(6, 0, Math.round(x), Math.round(y)),
      button: (down) => fakeInput(down ? 4 : 5, 1),
    });
    const sync = Buffer.alloc(4);
    sync.writeUInt8(43, 0); // GetInputFocus: answered once the requests before it are done
    sync.writeUInt16LE(1, 2);
    socket.write(sync);
    await reply();
  } finally {
    socket.destroy();
  }
}

/** Presses and releases `keycode` in `windowId` (Return is keycode 36 on the default keyboard). */
export const pressKey = (windowId: string, keycode: number) =>
  withKeyboard(windowId, (keyboard) => {
    keyboard.fake(true, keycode);
    keyboard.fake(false, keycode);
  });

/** Holds the keys down in the order given and lets them go in reverse: ("Control_L", "l") is Ctrl+L. */
export const pressChord = (windowId: string, ...keys: string[]) =>
  withKeyboard(windowId, (keyboard) => {
    const keycodes = keys.map((key) => keyboard.find(keysymOf(key)).keycode);
    for (const keycode of keycodes) keyboard.fake(true, keycode);
    for (const keycode of keycodes.reverse()) keyboard.fake(false, keycode);
  });

/** Types `text` into `windowId` one key at a time, with Shift held for the characters that need it. */
export const typeText = (windowId: string, text: string) =>
  withKeyboard(windowId, (keyboard) => {
    const shift = keyboard.find(SHIFT).keycode;
    for (const character of text) {
      const { keycode, shifted } = keyboard.find(keysymOf(character));
      if (shifted) keyboard.fake(true, shift);
      keyboard.fake(true, keycode);
      keyboard.fake(false, keycode);
      if (shifted) keyboard.fake(false, shift);
    }
  });

/**
 * Gives the answer `answer` sends to the dialog `id` and resolves once the dialog is gone. Under
 * load a dialog can take keys before its entry is ready for them and the Return goes unheard, or
 * its entry's completion takes the Return: while the dialog stays, the answer is given again, so it
 * must replace whatever the last one left. Fails after 20 s.
 */
export async function answerDialog(id: string, answer: () => Promise<void>): Promise<void> {
  const open = () => listWindows().some((w) => w.id === id);
  const deadline = Date.now() + 20_000;
  while (open()) {
    if (Date.now() > deadline) throw new Error(`timed out waiting for dialog ${id} to close`);
    // A dialog that went meanwhile refuses the keys; whether it went is what counts.
    await answer().catch(() => undefined);
    for (let waited = 0; waited < 2_000 && open(); waited += 150) await new Promise((r) => setTimeout(r, 150));
  }
}

const pause = (ms: number) => new Promise((resolve) => setTimeout(resolve, ms));

/**
 * Drags with the real pointer, as a user's hand would: presses the left button at the first
 * point of the screen, moves through the others and lets go at the last. The pauses give the
 * window manager time to take the pointer once the press has asked it to move or resize.
 */
export const dragPointer = (windowId: string, points: readonly { x: number; y: number }[]) =>
  withKeyboard(windowId, async (hand) => {
    const [first, ...rest] = points;
    if (!first) return;
    hand.point(first.x, first.y);
    await pause(200);
    hand.button(true);
    await pause(400);
    for (const at of rest) {
      hand.point(at.x, at.y);
      await pause(40);
    }
    await pause(300);
    hand.button(false);
  });

/**
 * Clicks the left button twice at a point of the screen with the real pointer, as quickly as a
 * hand double-clicks: the presses reach the window manager's grabs as a user's would. Each button
 * goes up before the page can have answered its press, as a brisk click's does on a busy machine:
 * a window move asked for on the press then starts with the button already up, and takes the
 * second press for its end.
 */
export const doubleClickPointer = (windowId: string, at: { x: number; y: number }) =>
  withKeyboard(windowId, async (hand) => {
    hand.point(at.x, at.y);
    await pause(200);
    for (let press = 0; press < 2; press += 1) {
      hand.button(true);
      hand.button(false);
      await pause(120);
    }
  });

/**
 * Clicks the left button once at a point of the screen with the real pointer, the button up at
 * once, then moves the pointer on to `to` with no button held, as a hand leaving a click does.
 */
export const clickThenMovePointer = (windowId: string, at: { x: number; y: number }, to: { x: number; y: number }) =>
  withKeyboard(windowId, async (hand) => {
    hand.point(at.x, at.y);
    await pause(200);
    hand.button(true);
    hand.button(false);
    await pause(300);
    for (let step = 1; step <= 6; step += 1) {
      hand.point(at.x + ((to.x - at.x) * step) / 6, at.y + ((to.y - at.y) * step) / 6);
      await pause(40);
    }
  });

/** The screen position of the window's top-left corner, read with xwininfo. */
export function windowOrigin(id: string): { x: number; y: number } {
  const info = execFileSync("xwininfo", ["-id", id], { encoding: "utf8" });
  const x = /Absolute upper-left X:\s+(-?\d+)/.exec(info)?.[1];
  const y = /Absolute upper-left Y:\s+(-?\d+)/.exec(info)?.[1];
  if (x === undefined || y === undefined) throw new Error(`no position for window ${id}`);
  return { x: Number(x), y: Number(y) };
}
