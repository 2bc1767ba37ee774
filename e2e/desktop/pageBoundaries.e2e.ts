import { afterAll, beforeAll, expect, test } from "vitest";
import { automationBinary } from "../support/paths.js";
import { startStandinProcess, type StandinProcess } from "../support/standin.js";
import { DriverSession, until } from "../support/webdriver.js";

// What an application window lets a page do: stay on the application's origin, and keep the
// bridge and its key away from any other document.
const port = Number(process.env.ZARIM_STANDIN_PORT ?? 8443);
const remote = `https://127.0.0.1:${port}/auth/v1/health`;
let standin: StandinProcess;
let session: DriverSession;

beforeAll(async () => {
  expect(process.env.DISPLAY, "run under scripts/with-session").toBeTruthy();
  standin = await startStandinProcess({ port });
  session = await DriverSession.start(automationBinary);
  await session.pageReady();
});

afterAll(async () => {
  await session?.close();
  await standin?.stop();
});

test("a script or a form post cannot take the main window to another origin", async () => {
  const start = await session.url();
  for (const leave of [
    `location.href = arguments[0];`,
    `const form = document.createElement("form");
     form.method = "post";
     form.action = arguments[0];
     document.body.appendChild(form);
     form.submit();`,
    `location.replace("file:///etc/passwd");`,
  ]) {
    await session.execute(leave, [remote]);
    await new Promise((r) => setTimeout(r, 1_000));
    expect(await session.url()).toBe(start);
    expect(await session.execute("return typeof window.__ZARIM_IPC__")).toBe("object");
  }
});

test("bytes reach the host as bytes, and arguments that are not JSON are refused as such", async () => {
  const answers = await session.executeAsync<unknown[]>(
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
  const main = await session.windowHandle();
  expect(
    await session.invoke("plugin:webview|create_webview_window", { options: { label: "remote-x", url: remote, title: "Remote" } }),
  ).toEqual({ ok: true, value: null });
  let other = "";
  await until(async () => {
    other = (await session.windowHandles()).find((h) => h !== main) ?? "";
    return other !== "";
  }, "the remote window");
  await session.switchTo(other);
  await until(async () => (await session.url()) === remote, "the remote page");
  expect(await session.execute("return typeof window.__ZARIM_IPC__")).toBe("undefined");
  const posted = await session.executeAsync<string>(
    `const done = arguments[0];
     const handler = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.zarim;
     if (!handler) return done("no handler");
     handler.postMessage({ key: "", cmd: "plugin:app|version", args: {} }).then(
       (answer) => done("answered " + answer), () => done("refused"));
     setTimeout(() => done("unanswered"), 1500);`,
  );
  // The host drops it: the page's promise ends without a reply of the bridge's form.
  expect(posted).not.toMatch(/"ok"/);
  await session.switchTo(main);
  await session.invoke("plugin:window|close", { label: "remote-x" });
});
