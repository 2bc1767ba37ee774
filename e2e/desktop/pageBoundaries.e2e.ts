import { beforeAll, expect, test } from "vitest";
import { desktopWalk } from "../support/desktopSignIn.js";
import { until } from "../support/webdriver.js";

// What an application window lets a page do: stay on the application's origin, and keep the
// bridge and its key away from any other document.
const walk = desktopWalk();
const remote = () => `${walk.standin.origin}/auth/v1/health`;

beforeAll(async () => (await walk.open()).pageReady());

test("a script or a form post cannot take the main window to another origin", async () => {
  const start = await walk.session.url();
  for (const leave of [
    `location.href = arguments[0];`,
    `const form = document.createElement("form");
     form.method = "post";
     form.action = arguments[0];
     document.body.appendChild(form);
     form.submit();`,
    `location.replace("file:///etc/passwd");`,
  ]) {
    await walk.session.execute(leave, [remote()]);
    await new Promise((r) => setTimeout(r, 1_000));
    expect(await walk.session.url()).toBe(start);
    expect(await walk.session.execute("return typeof window.__ZARIM_IPC__")).toBe("object");
  }
});

test("bytes reach the host as bytes, and arguments that are not JSON are refused as such", async () => {
  const answers = await walk.session.executeAsync<unknown[]>(
    `const done = arguments[0];
     const ipc = window.__ZARIM_IPC__;
     const settle = (p) => p.then((value) => ({ ok: true, value }), (error) => ({ ok: false, error: String(error) }));
     Promise.all([
       settle(ipc.invoke("secure_get", new Uint8Array([1, 2, 3]))),
       settle(ipc.invoke("plugin:app|version", new Uint8Array(1 << 20))),
       settle(ipc.invoke("secure_get", { key: "\ud800" })),
     ]).then(done);`,
  );
  expect(answers).toEqual([
    {
      ok: false,
      error:
        "invalid args `key` for command `secure_get`: command secure_get expected a value for key key but the IPC call used a bytes payload",
    },
    { ok: true, value: "0.2.1" },
    { ok: false, error: "invalid args for command `secure_get`: the IPC call's arguments are not valid JSON" },
  ]);
});

test("a remote page in a window gets no bridge, and a message it posts is not answered", async () => {
  const main = await walk.session.windowHandle();
  expect(
    await walk.session.invoke("plugin:webview|create_webview_window", { options: { label: "remote-x", url: remote(), title: "Remote" } }),
  ).toEqual({ ok: true, value: null });
  const other = await walk.session.otherWindow(main, "the remote window");
  await walk.session.switchTo(other);
  await until(async () => (await walk.session.url()) === remote(), "the remote page");
  expect(await walk.session.execute("return typeof window.__ZARIM_IPC__")).toBe("undefined");
  const posted = await walk.session.executeAsync<string>(
    `const done = arguments[0];
     const handler = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.zarim;
     if (!handler) return done("no handler");
     handler.postMessage("\\nplugin:app|version\\n{}").then(
       (answer) => done("answered " + answer), () => done("refused"));
     setTimeout(() => done("unanswered"), 1500);`,
  );
  // The host drops it: the page's promise ends without a reply of the bridge's form.
  expect(posted).not.toMatch(/"ok"/);
  await walk.session.switchTo(main);
  await walk.session.invoke("plugin:window|close", { label: "remote-x" });
});
