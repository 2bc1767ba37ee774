import { afterAll, beforeAll, expect, test } from "vitest";
import { automationBinary } from "../support/paths.js";
import { startStandinProcess, type StandinProcess } from "../support/standin.js";
import { DriverSession } from "../support/webdriver.js";

// The real host's updater against the stand-in: it trusts the stand-in's certificate as the web
// views do, finds the published release, downloads it and checks its signature.
const port = Number(process.env.ZARIM_STANDIN_PORT ?? 8443);
let standin: StandinProcess;
let session: DriverSession | undefined;

beforeAll(async () => {
  expect(process.env.DISPLAY, "run under scripts/with-session").toBeTruthy();
  standin = await startStandinProcess({ port });
  await standin.control("/releases", { version: "9.9.9" });
});

afterAll(async () => {
  await session?.close();
  await standin?.stop();
});

test("a check finds the stand-in's release and its signed download verifies", async () => {
  session = await DriverSession.start(automationBinary);
  const outcome = await session.executeAsync<{ version?: string; download?: unknown; events?: string[]; error?: string }>(
    `const done = arguments[0];
     const ipc = window.__ZARIM_IPC__;
     const events = [];
     const onEvent = ipc.transformCallback((message) => events.push(message.event));
     ipc.invoke("plugin:updater|check", {})
       .then((update) => ipc.invoke("plugin:updater|download", { rid: update.rid, onEvent })
         .then((download) => setTimeout(() => done({ version: update.version, download, events }), 300)))
       .catch((error) => done({ error: String(error) }));`,
  );
  expect(outcome.error).toBeUndefined();
  expect(outcome.version).toBe("9.9.9");
  expect(typeof outcome.download).toBe("number");
  expect(outcome.events?.[0]).toBe("Started");
  expect(outcome.events).toContain("Finished");
});
