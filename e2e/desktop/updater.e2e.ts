import { expect, test } from "vitest";
import { desktopWalk } from "../support/desktopSignIn.js";

// The real host's updater against the stand-in: it trusts the stand-in's certificate as the web
// views do, finds the published release, downloads it and checks its signature.
const walk = desktopWalk({ prepare: (standin) => standin.control("/releases", { version: "9.9.9" }) });

test("a check finds the stand-in's release and its signed download verifies", async () => {
  const session = await walk.open();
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
