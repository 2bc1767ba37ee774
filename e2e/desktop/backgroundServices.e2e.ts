import { readFileSync } from "node:fs";
import { expect, test } from "vitest";
import { desktopWalk, firstOf } from "../support/desktopSignIn.js";
import { childrenOf, waitFor } from "../support/processes.js";

// The real host against the stand-in on the port the build was made for (scripts/build): once
// signed in, the main layout starts the connector and shows the update the stand-in offers.
const walk = desktopWalk({
  async prepare(standin) {
    await standin.control("/releases", { version: "0.3.0", notes: "Faster search" });
    const offered = await fetch(`${standin.controlOrigin}/policy`, {
      method: "PUT",
      headers: { "content-type": "application/json" },
      body: JSON.stringify({ latestVersion: "0.3.0" }),
    });
    expect(offered.status).toBe(204);
  },
});

function environmentOf(pid: number): Record<string, string> {
  const entries = readFileSync(`/proc/${pid}/environ`, "utf8").split("\0").filter(Boolean);
  return Object.fromEntries(entries.map((entry) => [entry.slice(0, entry.indexOf("=")), entry.slice(entry.indexOf("=") + 1)]));
}

test("signed in, the host runs the connector with the stand-in's worker key and the strip offers the newer release", async () => {
  const session = await walk.openSignedIn();

  const hosts = () => childrenOf(process.pid, "WebKitWebDriver").flatMap((driver) => childrenOf(driver, "zarim-e2e"));
  let connector = 0;
  const found = await waitFor(() => (connector = hosts().flatMap((host) => childrenOf(host, "pelu-connector"))[0] ?? 0) > 0, 20_000);
  expect(found, "a connector under the host").toBe(true);
  expect(environmentOf(connector)).toMatchObject({
    PELU_API_URL: `${walk.standin.origin}/functions/v1/api`,
    PELU_WORKER_KEY: expect.stringMatching(/^pck_/),
    PELU_LABEL: "Linux desktop",
    PELU_EXIT_WITH_PARENT: "1",
  });
  expect(await session.invoke("connector_running")).toEqual({ ok: true, value: true });

  await firstOf(session, [".update-strip"]);
  expect(await session.execute("return document.querySelector('.update-strip').textContent")).toContain(
    "Zarim 0.3.0 is available. You are on 0.2.1.",
  );
});
