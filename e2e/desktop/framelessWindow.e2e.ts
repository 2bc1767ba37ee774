import { spawn, type ChildProcess } from "node:child_process";
import { afterAll, beforeAll, expect, test } from "vitest";
import { desktopWalk, pressByText } from "../support/desktopSignIn.js";
import { until } from "../support/webdriver.js";
import { clickThenMovePointer, doubleClickPointer, dragPointer, listWindows, windowManagerRunning, windowOrigin, type X11Window } from "../support/x11.js";

// The frameless main window behaves as a framed one: its whole title strip moves it and a double
// click there maximizes and restores it, and its edges resize it, with the user's own pointer,
// down to 960 x 600 and not while it is maximized.

// Maximizing and resizing need a window manager on the virtual display; it goes after the host.
let windowManager: ChildProcess | undefined;
beforeAll(async () => {
  windowManager = spawn("openbox", ["--sm-disable"], { stdio: "ignore" });
  await until(async () => windowManagerRunning(), "the window manager");
});
afterAll(() => {
  windowManager?.kill("SIGTERM");
});

const walk = desktopWalk({ signedIn: true });

const maximized = async () => (await walk.session.invoke("plugin:window|is_maximized")).value === true;
const maximizeLabel = () =>
  walk.session.execute<string | null>(
    `return document.querySelector(".appbar .titlebar-controls button:nth-child(2)")?.getAttribute("aria-label") ?? null`,
  );

// The main window on the display: the largest window titled after the product.
const mainWindow = (): X11Window => {
  const found = listWindows()
    .filter((w) => w.title.startsWith("Zarim"))
    .sort((a, b) => b.width * b.height - a.width * a.height)[0];
  if (!found) throw new Error("no main window on the display");
  return found;
};

// The points from `from` to `to` a hand passes through.
const path = (from: { x: number; y: number }, to: { x: number; y: number }, steps = 12) =>
  Array.from({ length: steps + 1 }, (_, i) => ({ x: from.x + ((to.x - from.x) * i) / steps, y: from.y + ((to.y - from.y) * i) / steps }));

// A point of the bar on one of its groups or texts, not on the marked bar itself nor on a control;
// the bar lays out again when the window's width changes.
async function barPoint(): Promise<{ x: number; y: number; hit: string }> {
  const point = await walk.session.execute<{ x: number; y: number; hit: string } | string[]>(
    `const bar = document.querySelector(".appbar");
     const box = bar.getBoundingClientRect();
     const controls = "button, input, select, textarea, a[href], label, [tabindex], [role=search], [role=menu], [role=dialog]";
     const seen = new Set();
     for (let y = box.top + 6; y < box.bottom - 6; y += 4)
       for (let x = box.left + 8; x < box.right - 8; x += 2) {
         const hit = document.elementFromPoint(x, y);
         const name = hit ? hit.tagName + "." + (hit.className.baseVal ?? hit.className) : "none";
         seen.add(name);
         if (hit && bar.contains(hit) && !hit.hasAttribute("data-zarim-drag-region") && !hit.closest(controls))
           return { x, y, hit: name };
       }
     return [...seen];`,
  );
  if (Array.isArray(point)) throw new Error(`no point of the bar off its controls among ${point.join(", ")}`);
  return point;
}

test("a double click on the application bar away from its controls maximizes the window and another restores it", async () => {
  // The activity notice can come again once the session settles: it is read before the bar is used.
  await until(async () => {
    if (!(await walk.session.execute<boolean>("return !!document.querySelector('.modal-backdrop')"))) return true;
    await pressByText(walk.session, ".modal-backdrop button", "I have read this");
    return false;
  }, "the notices to be read");
  expect(await maximized()).toBe(false);

  // The real pointer: the driver's clicks never reach the window manager, which takes the pointer
  // once a press on the bar asks it to move the window.
  const onScreen = async () => {
    const point = await barPoint();
    const origin = windowOrigin(mainWindow().id);
    return { x: origin.x + point.x, y: origin.y + point.y, hit: point.hit };
  };
  const point = await onScreen();
  await doubleClickPointer(mainWindow().id, point);
  await until(maximized, `maximized by a double click on ${point.hit}`);
  await until(async () => (await maximizeLabel()) === "Restore down", "the button to read Restore down");

  // Presses soon after the last ones would count on as a third and fourth click.
  await new Promise((r) => setTimeout(r, 1_000));
  const again = await onScreen();
  await doubleClickPointer(mainWindow().id, again);
  await until(async () => !(await maximized()), `restored by a double click on ${again.hit}`);
  await until(async () => (await maximizeLabel()) === "Maximize", "the button to read Maximize");
});

test("a press on the application bar held and moved drags the window along", async () => {
  await new Promise((r) => setTimeout(r, 1_000));
  const before = windowOrigin(mainWindow().id);
  const point = await barPoint();
  const from = { x: before.x + point.x, y: before.y + point.y };
  await dragPointer(mainWindow().id, path(from, { x: from.x + 120, y: from.y + 70 }));
  await until(async () => windowOrigin(mainWindow().id).x > before.x + 60, "the window to follow the pointer");
  const after = windowOrigin(mainWindow().id);
  expect(Math.abs(after.x - before.x - 120)).toBeLessThanOrEqual(12);
  expect(Math.abs(after.y - before.y - 70)).toBeLessThanOrEqual(12);
  expect(await maximized()).toBe(false);
});

test("a brisk click on the application bar, the pointer then moved on with no button held, leaves the window where it was", async () => {
  await new Promise((r) => setTimeout(r, 1_000));
  const before = windowOrigin(mainWindow().id);
  const point = await barPoint();
  const at = { x: before.x + point.x, y: before.y + point.y };
  await clickThenMovePointer(mainWindow().id, at, { x: at.x + 150, y: at.y + 90 });
  await new Promise((r) => setTimeout(r, 500));
  expect(windowOrigin(mainWindow().id)).toEqual(before);
});

test("the right edge and a corner resize the window down to 960 x 600, and a maximized window's edge does not", async () => {
  const before = mainWindow();
  expect([before.width, before.height]).toEqual([1280, 800]);
  let origin = windowOrigin(before.id);

  // 200 px narrower from the right edge; the height stays.
  const edge = { x: origin.x + before.width - 2, y: origin.y + before.height / 2 };
  await dragPointer(before.id, path(edge, { x: edge.x - 200, y: edge.y }));
  await until(async () => mainWindow().width < before.width - 150, "the window to narrow");
  const narrowed = mainWindow();
  expect(Math.abs(narrowed.width - 1080)).toBeLessThanOrEqual(4);
  expect(narrowed.height).toBe(800);

  // The lower-right corner dragged far up and left stops at the smallest size.
  origin = windowOrigin(narrowed.id);
  const corner = { x: origin.x + narrowed.width - 2, y: origin.y + narrowed.height - 2 };
  await dragPointer(narrowed.id, path(corner, { x: origin.x + 100, y: origin.y + 100 }));
  await until(async () => mainWindow().height < 800, "the window to shrink");
  await new Promise((r) => setTimeout(r, 300));
  expect([mainWindow().width, mainWindow().height]).toEqual([960, 600]);

  // Maximized, the edge is no edge of the window's frame: a drag from it changes nothing.
  expect(await walk.session.invoke("plugin:window|toggle_maximize")).toEqual({ ok: true, value: null });
  await until(maximized, "maximized");
  await until(async () => mainWindow().width > 960, "the maximized size");
  const full = mainWindow();
  origin = windowOrigin(full.id);
  const fullEdge = { x: origin.x + full.width - 2, y: origin.y + full.height / 2 };
  await dragPointer(full.id, path(fullEdge, { x: fullEdge.x - 300, y: fullEdge.y }));
  await new Promise((r) => setTimeout(r, 500));
  expect(await maximized()).toBe(true);
  expect([mainWindow().width, mainWindow().height]).toEqual([full.width, full.height]);
  await walk.session.invoke("plugin:window|toggle_maximize");
  await until(async () => !(await maximized()), "restored");
});
