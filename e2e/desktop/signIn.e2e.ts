import { expect, test } from "vitest";
import { desktopWalk, firstOf } from "../support/desktopSignIn.js";

// The release build talks to the stand-in on its fixed port (scripts/build).
const walk = desktopWalk();

test("a signed-in session survives a restart of the host", async () => {
  await walk.openSignedIn();
  // The backend is read without cross-origin checks, so no address costs a preflight first.
  await expect(walk.standin.control("/preflights")).resolves.toEqual({ count: 0 });
  await walk.close();

  const session = await walk.open();
  expect(await firstOf(session, [".workspace-pane", "form input[type=password]"])).toBe(".workspace-pane");
});
