import { execFileSync } from "node:child_process";
import { renameSync } from "node:fs";
import { beforeAll, describe, expect, test } from "vitest";
import { hostWalk } from "../support/desktopSignIn.js";
import { frontendDist } from "../support/paths.js";
import { waitForWindow } from "../support/x11.js";

const walk = hostWalk();
const hiddenDist = `${frontendDist}.hidden-for-e2e`;

// The host must start from the executable alone: the front-end build is out of reach while it runs.
beforeAll(async () => {
  renameSync(frontendDist, hiddenDist);
  try {
    await (await walk.open()).pageReady();
  } finally {
    renameSync(hiddenDist, frontendDist);
  }
});

describe("the main window", () => {
  test("opens frameless at 1280 x 800 on the embedded page", async () => {
    const window = await waitForWindow("Zarim");
    expect([window.width, window.height]).toEqual([1280, 800]);
    const hints = execFileSync("xprop", ["-id", window.id, "_MOTIF_WM_HINTS"], { encoding: "utf8" });
    // flags, functions, decorations: decorations 0 means no system frame.
    expect(hints).toMatch(/= 0x2, 0x0, 0x0/);
    expect(await walk.session.url()).toBe("zarim://localhost/index.html");
    expect(await walk.session.execute("return document.title")).toBe("Zarim");
  });

  test("cannot be shrunk below 960 x 600", async () => {
    const rect = await walk.session.setRect({ width: 640, height: 480 });
    expect(rect.width).toBeGreaterThanOrEqual(960);
    expect(rect.height).toBeGreaterThanOrEqual(600);
    const grown = await walk.session.setRect({ width: 1400, height: 900 });
    expect([grown.width, grown.height]).toEqual([1400, 900]);
  });
});

describe("the page and the host", () => {
  test("the bridge names the window and answers plug-in and host commands", async () => {
    expect(await walk.session.execute("return window.__ZARIM_IPC__.metadata.windowLabel")).toBe("main");
    expect(await walk.session.invoke("plugin:app|version")).toEqual({ ok: true, value: "0.2.1" });
    expect(await walk.session.invoke("plugin:app|identifier")).toEqual({ ok: true, value: "com.pelu.app" });
    expect(await walk.session.invoke("no_such_command")).toEqual({
      ok: false,
      value: "Command no_such_command not found",
    });
    expect(await walk.session.invoke("plugin:shell|execute")).toEqual({
      ok: false,
      value: "Command plugin:shell|execute not allowed by ACL",
    });
  });

  test("the policy from the response header is enforced: connections elsewhere are refused", async () => {
    const outcome = await walk.session.executeAsync<{ directive: string; fetched: string }>(
      `const done = arguments[0];
       const violation = new Promise((resolve) =>
         document.addEventListener("securitypolicyviolation", (e) => resolve(e.effectiveDirective), { once: true }));
       const fetched = fetch("https://elsewhere.invalid/").then(() => "fetched", () => "refused");
       Promise.all([violation, fetched]).then(([directive, fetched]) => done({ directive, fetched }));`,
    );
    expect(outcome).toEqual({ directive: "connect-src", fetched: "refused" });
  });

  test("scripts run only from the application origin", async () => {
    const ran = await walk.session.executeAsync<boolean>(
      `const done = arguments[0];
       document.addEventListener("securitypolicyviolation", () => done(window.inlineRan === true), { once: true });
       const s = document.createElement("script");
       s.textContent = "window.inlineRan = true";
       document.head.appendChild(s);`,
    );
    expect(ran).toBe(false);
  });
});
