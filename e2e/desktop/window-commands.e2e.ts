import { execFileSync, spawn, type ChildProcess } from "node:child_process";
import { afterAll, beforeAll, expect, test } from "vitest";
import { hostWalk } from "../support/desktopSignIn.js";
import { waitForWindow, windowManagerRunning } from "../support/x11.js";

// Maximize and minimize need a window manager on the virtual display.
let windowManager: ChildProcess;
const walk = hostWalk();

const until = async (check: () => Promise<boolean>, what: string): Promise<void> => {
  const deadline = Date.now() + 10_000;
  while (!(await check())) {
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 100));
  }
};

beforeAll(async () => {
  windowManager = spawn("openbox", ["--sm-disable"], { stdio: "ignore" });
  await until(async () => windowManagerRunning(), "the window manager");
  await walk.open();
  await collectEvents(["zarim:panels", "zarim://resize", "zarim://destroyed"]);
});

// Collects what this page's listeners to `events` receive into window.received.
const collectEvents = (events: string[]) =>
  walk.session.executeAsync(
    `const [events, done] = arguments;
     window.received = [];
     const ipc = window.__ZARIM_IPC__;
     const handler = ipc.transformCallback((e) => window.received.push(e));
     Promise.all(events.map((event) =>
       ipc.invoke("plugin:event|listen", { event, target: { kind: "Any" }, handler })))
       .then(() => done());`,
    [events],
  );

// The host closes before its window manager goes.
afterAll(async () => {
  await walk.close();
  windowManager?.kill("SIGTERM");
});

const received = (event: string) =>
  walk.session.execute<{ event: string; payload: unknown }[]>(
    "return window.received.filter((e) => e.event === arguments[0])",
    [event],
  );

// The envelopes the pages' window bus sends: a sender id and the message.
const envelope = (source: string, message: object) => ({ source, message });

// The bus messages this test sent; a signed-in front-end in either window adds its own.
const sentHere = async () =>
  (await received("zarim:panels"))
    .map((e) => e.payload as { source?: string })
    .filter((payload) => payload.source === "panel-page" || payload.source === "main-page");

test("the main window and a panel window exchange bus messages, and main hears when the panel is gone", async () => {
  const main = await walk.session.windowHandle();
  const opened = await walk.session.invoke("plugin:webview|create_webview_window", {
    options: { label: "panel-context", url: "index.html#panel=context", title: "Details", width: 420, height: 640 },
  });
  expect(opened).toEqual({ ok: true, value: null });
  expect(await walk.session.invoke("plugin:webview|create_webview_window", { options: { label: "panel-context" } })).toEqual({
    ok: false,
    value: "a window with label `panel-context` already exists",
  });
  expect((await walk.session.invoke("plugin:window|get_all_windows")).value).toEqual(["main", "panel-context"]);
  // A record without `decorations` keeps the system frame.
  const framed = await waitForWindow("Details");
  expect(execFileSync("xprop", ["-id", framed.id, "_MOTIF_WM_HINTS"], { encoding: "utf8" })).not.toMatch(
    /= 0x2, 0x0, 0x0/,
  );

  const panel = await walk.session.otherWindow(main, "the panel window");
  await walk.session.switchTo(panel);
  await until(async () => (await walk.session.execute("return !!window.__ZARIM_IPC__")) === true, "the panel page");
  expect(await walk.session.execute("return window.__ZARIM_IPC__.metadata.windowLabel")).toBe("panel-context");
  await collectEvents(["zarim:panels"]);
  const selection = envelope("panel-page", { kind: "selection", emailId: "m-7" });
  expect(await walk.session.invoke("plugin:event|emit", { event: "zarim:panels", payload: selection })).toEqual({
    ok: true,
    value: null,
  });

  await walk.session.switchTo(main);
  await until(async () => (await sentHere()).length > 0, "the panel's message in main");
  expect(await sentHere()).toEqual([selection]);
  const changed = envelope("main-page", { kind: "work-changed" });
  await walk.session.invoke("plugin:event|emit", { event: "zarim:panels", payload: changed });

  await walk.session.switchTo(panel);
  await until(async () => (await sentHere()).length === 2, "main's message in the panel");
  // An emit reaches every window, the sender's own too: pages tell their own messages by the sender id.
  expect(await sentHere()).toEqual([selection, changed]);

  await walk.session.switchTo(main);
  expect(await walk.session.invoke("plugin:window|close", { label: "panel-context" })).toEqual({ ok: true, value: null });
  await until(
    async () => JSON.stringify((await walk.session.invoke("plugin:window|get_all_windows")).value) === '["main"]',
    "the panel to close",
  );
  await until(async () => (await received("zarim://destroyed")).length > 0, "the destroyed event in main");
  expect((await received("zarim://destroyed")).map((e) => e.payload)).toEqual([{ label: "panel-context" }]);
});

test("a double press on the drag region maximizes, and is_maximized and resize events follow", async () => {
  await walk.session.execute(
    `const bar = document.createElement("header");
     bar.setAttribute("data-zarim-drag-region", "");
     bar.style.cssText = "position:fixed;top:0;left:0;right:0;height:40px;z-index:9";
     document.body.appendChild(bar);`,
  );
  expect((await walk.session.invoke("plugin:window|is_maximized")).value).toBe(false);
  await walk.session.doubleClick(200, 20);
  await until(async () => (await walk.session.invoke("plugin:window|is_maximized")).value === true, "maximized");
  await until(async () => (await received("zarim://resize")).length > 0, "a resize event");

  expect(await walk.session.invoke("plugin:window|toggle_maximize")).toEqual({ ok: true, value: null });
  await until(async () => (await walk.session.invoke("plugin:window|is_maximized")).value === false, "restored");
  expect(await walk.session.invoke("plugin:window|set_title", { value: "Zarim - Inbox" })).toEqual({ ok: true, value: null });
  expect(await walk.session.invoke("plugin:window|minimize")).toEqual({ ok: true, value: null });
});

test("the opener refuses addresses outside its scope", async () => {
  expect(await walk.session.invoke("plugin:opener|open_url", { url: "file:///etc/passwd" })).toEqual({
    ok: false,
    value: "Not allowed to open url file:///etc/passwd",
  });
  expect(await walk.session.invoke("plugin:opener|open_path", { path: "/etc" })).toEqual({
    ok: false,
    value: "Command plugin:opener|open_path not allowed by ACL",
  });
});

test("a call whose arguments are large goes whole, through the body of a request", async () => {
  // Past 64 KiB the bridge posts the arguments' text instead of sending it as a message.
  const delivered = await walk.session.executeAsync<{ same: boolean; length: number }>(
    `const done = arguments[0];
     const payload = { source: "large-page", message: ("é€\u{1F600} \\"\\\\\\n\\u0001" + "x".repeat(100)).repeat(3000) };
     window.__ZARIM_IPC__.invoke("plugin:event|emit", { event: "zarim:panels", payload }).then(async () => {
       const deadline = Date.now() + 10000;
       let got;
       while (!(got = window.received.find((e) => e.payload?.source === "large-page")) && Date.now() < deadline)
         await new Promise((r) => setTimeout(r, 50));
       done({ same: got?.payload.message === payload.message, length: payload.message.length });
     }, (error) => done({ same: false, length: String(error).length }));`,
  );
  expect(delivered).toEqual({ same: true, length: 3000 * 109 });
  const refused = await walk.session.invoke("secure_set", { key: "e2e.large", value: "v".repeat(70_000) });
  expect(refused.ok).toBe(false);
  expect(String(refused.value)).toMatch(/longer than platform limit/);
});
