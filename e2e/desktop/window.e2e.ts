import { spawn, type ChildProcess } from "node:child_process";
import { afterAll, expect, test } from "vitest";
import { hostBinary } from "../support/paths.js";
import { waitForWindow } from "../support/x11.js";

let host: ChildProcess | undefined;

afterAll(() => {
  host?.kill("SIGKILL");
});

test("the host opens its main window at 1280 x 800", async () => {
  expect(process.env.DISPLAY, "run under scripts/with-session").toBeTruthy();
  host = spawn(hostBinary, [], { stdio: "ignore" });
  const window = await waitForWindow("Zarim");
  expect([window.width, window.height]).toEqual([1280, 800]);
});
