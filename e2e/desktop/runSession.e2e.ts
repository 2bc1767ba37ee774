import { execFileSync } from "node:child_process";
import { resolve } from "node:path";
import { expect, test } from "vitest";
import { desktopWalk } from "../support/desktopSignIn.js";
import { repoRoot } from "../support/paths.js";
import { listWindows } from "../support/x11.js";

// The session the run script gives the client on a virtual display (scripts/desktop-session):
// with no desktop session around, the client gets a private session bus with an unlocked
// keyring and a window manager, so signing in stores the session without asking for a keyring
// password, and the frameless window can be maximised.
const walk = desktopWalk();

/** The environment of a virtual display without a desktop session, as xvfb-run leaves it. */
const sessionVariables = new Set(["DBUS_SESSION_BUS_ADDRESS", "ZARIM_SESSION_READY", "XDG_DATA_HOME", "GNOME_KEYRING_CONTROL"]);
const withoutDesktopSession = (): NodeJS.ProcessEnv => Object.fromEntries(Object.entries(process.env).filter(([name]) => !sessionVariables.has(name)));

const promptShown = () => listWindows().some((w) => /keyring|password/i.test(w.title)) || processRuns("gcr-prompter");
const processRuns = (name: string) => {
  try {
    execFileSync("pgrep", ["-x", name], { stdio: "ignore" });
    return true;
  } catch {
    return false;
  }
};

test("signing in under the run script's own session asks for no keyring password, and the window maximises", async () => {
  const session = await walk.openSignedIn({ command: [resolve(repoRoot, "scripts/desktop-session")], env: withoutDesktopSession() });
  expect(promptShown()).toBe(false);
  const stored = await session.invoke("secure_get", { key: "pelu.auth" });
  expect([stored.ok, typeof stored.value === "string" && stored.value.length > 0]).toEqual([true, true]);

  expect(await session.invoke("plugin:window|toggle_maximize")).toEqual({ ok: true, value: null });
  const deadline = Date.now() + 10_000;
  while ((await session.invoke("plugin:window|is_maximized")).value !== true && Date.now() < deadline) await new Promise((r) => setTimeout(r, 100));
  expect((await session.invoke("plugin:window|is_maximized")).value).toBe(true);
});
