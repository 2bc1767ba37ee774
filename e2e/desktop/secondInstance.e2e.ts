import { spawn } from "node:child_process";
import { afterAll, beforeAll, expect, test } from "vitest";
import { automationBinary } from "../support/paths.js";
import { DriverSession } from "../support/webdriver.js";
import { listWindows } from "../support/x11.js";

// A second start of the host, in the same session as a running one, hands over and ends.
let session: DriverSession;

beforeAll(async () => {
  expect(process.env.DISPLAY, "run under scripts/with-session").toBeTruthy();
  session = await DriverSession.start(automationBinary);
  await session.pageReady();
});

afterAll(async () => {
  await session?.close();
});

test("a second start exits with 0 and opens no window of its own", async () => {
  const before = listWindows().filter((w) => w.title === "Zarim").length;
  const second = spawn(automationBinary, [], { stdio: "ignore" });
  const code = await new Promise<number | null>((resolve) => {
    const timer = setTimeout(() => {
      second.kill("SIGKILL");
      resolve(null);
    }, 20_000);
    second.once("exit", (exitCode) => {
      clearTimeout(timer);
      resolve(exitCode);
    });
  });
  expect(code).toBe(0);
  expect(listWindows().filter((w) => w.title === "Zarim").length).toBe(before);
  expect(await session.invoke("plugin:window|get_all_windows")).toEqual({ ok: true, value: ["main"] });
});
