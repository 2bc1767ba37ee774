import { spawn, type ChildProcess } from "node:child_process";
import { once } from "node:events";
import { afterAll, expect, test } from "vitest";
import { claimReleased } from "../support/instanceClaim.js";
import { hostBinary } from "../support/paths.js";
import { waitForWindow } from "../support/x11.js";

let host: ChildProcess | undefined;

// The next file's host starts once this one is gone and its claim is free.
afterAll(async () => {
  if (host && host.exitCode === null && host.signalCode === null) {
    const exited = once(host, "exit");
    host.kill("SIGKILL");
    await exited;
  }
  await claimReleased();
});

test("the host opens its main window at 1280 x 800", async () => {
  expect(process.env.DISPLAY, "run under scripts/with-session").toBeTruthy();
  host = spawn(hostBinary, [], { stdio: "ignore" });
  const window = await waitForWindow("Zarim");
  expect([window.width, window.height]).toEqual([1280, 800]);
});
