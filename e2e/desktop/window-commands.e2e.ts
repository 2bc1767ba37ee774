import { execFileSync, spawn, type ChildProcess } from "node:child_process";
import { afterAll, beforeAll, expect, test } from "vitest";
import { automationBinary } from "../support/paths.js";
import { DriverSession } from "../support/webdriver.js";
import { waitForWindow } from "../support/x11.js";

// Maximize and minimize need a window manager on the virtual display.
let windowManager: ChildProcess;
let session: DriverSession;

const until = async (check: () => Promise<boolean>, what: string): Promise<void> => {
  const deadline = Date.now() + 10_000;
  while (!(await check())) {
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 100));
  }
};

beforeAll(async () => {
  expect(process.env.DISPLAY, "run under scripts/with-session").toBeTruthy();
  windowManager = spawn("openbox", ["--sm-disable"], { stdio: "ignore" });
  await new Promise((r) => setTimeout(r, 500));
  session = await DriverSession.start(automationBinary);
  // Collects what the page's listeners receive into window.received.
  await session.executeAsync(
    `const done = arguments[0];
     window.received = [];
     const ipc = window.__ZARIM_IPC__;
     const handler = ipc.transformCallback((e) => window.received.push(e));
     Promise.all(["selection", "zarim://resize"].map((event) =>
       ipc.invoke("plugin:event|listen", { event, target: { kind: "Any" }, handler })))
       .then(() => done());`,
  );
});

afterAll(async () => {
  await session?.close();
  windowManager?.kill("SIGTERM");
});

const received = (event: string) =>
  session.execute<{ event: string; payload: unknown }[]>(
    "return window.received.filter((e) => e.event === arguments[0])",
    [event],
  );

test("a page in a panel window emits an event that main receives", async () => {
  const main = await session.windowHandle();
  const opened = await session.invoke("plugin:webview|create_webview_window", {
    options: { label: "panel-context", url: "index.html#panel=context", title: "Details", width: 420, height: 640 },
  });
  expect(opened).toEqual({ ok: true, value: null });
  expect(await session.invoke("plugin:webview|create_webview_window", { options: { label: "panel-context" } })).toEqual({
    ok: false,
    value: "a window with label `panel-context` already exists",
  });
  expect((await session.invoke("plugin:window|get_all_windows")).value).toEqual(["main", "panel-context"]);
  // A record without `decorations` keeps the system frame.
  const framed = await waitForWindow("Details");
  expect(execFileSync("xprop", ["-id", framed.id, "_MOTIF_WM_HINTS"], { encoding: "utf8" })).not.toMatch(
    /= 0x2, 0x0, 0x0/,
  );

  let panel = "";
  await until(async () => {
    panel = (await session.windowHandles()).find((h) => h !== main) ?? "";
    return panel !== "";
  }, "the panel window");
  await session.switchTo(panel);
  await until(async () => (await session.execute("return !!window.__ZARIM_IPC__")) === true, "the panel page");
  expect(await session.execute("return window.__ZARIM_IPC__.metadata.windowLabel")).toBe("panel-context");
  expect(await session.invoke("plugin:event|emit", { event: "selection", payload: { messageId: "m-7" } })).toEqual({
    ok: true,
    value: null,
  });

  await session.switchTo(main);
  expect(await session.invoke("plugin:window|close", { label: "panel-context" })).toEqual({ ok: true, value: null });
  await until(async () => (await received("selection")).length > 0, "the event in main");
  expect((await received("selection"))[0]?.payload).toEqual({ messageId: "m-7" });
  await until(
    async () => JSON.stringify((await session.invoke("plugin:window|get_all_windows")).value) === '["main"]',
    "the panel to close",
  );
});

test("a double press on the drag region maximizes, and is_maximized and resize events follow", async () => {
  await session.execute(
    `const bar = document.createElement("header");
     bar.setAttribute("data-zarim-drag-region", "");
     bar.style.cssText = "position:fixed;top:0;left:0;right:0;height:40px;z-index:9";
     document.body.appendChild(bar);`,
  );
  expect((await session.invoke("plugin:window|is_maximized")).value).toBe(false);
  await session.doubleClick(200, 20);
  await until(async () => (await session.invoke("plugin:window|is_maximized")).value === true, "maximized");
  await until(async () => (await received("zarim://resize")).length > 0, "a resize event");

  expect(await session.invoke("plugin:window|toggle_maximize")).toEqual({ ok: true, value: null });
  await until(async () => (await session.invoke("plugin:window|is_maximized")).value === false, "restored");
  expect(await session.invoke("plugin:window|set_title", { value: "Zarim - Inbox" })).toEqual({ ok: true, value: null });
  expect(await session.invoke("plugin:window|minimize")).toEqual({ ok: true, value: null });
});

test("the opener refuses addresses outside its scope", async () => {
  expect(await session.invoke("plugin:opener|open_url", { url: "file:///etc/passwd" })).toEqual({
    ok: false,
    value: "Not allowed to open url file:///etc/passwd",
  });
  expect(await session.invoke("plugin:opener|open_path", { path: "/etc" })).toEqual({
    ok: false,
    value: "Command plugin:opener|open_path not allowed by ACL",
  });
});
