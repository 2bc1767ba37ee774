import { afterAll, beforeAll, expect, test } from "vitest";
import { firstOf, submitSignIn } from "../support/desktopSignIn.js";
import { automationBinary } from "../support/paths.js";
import { startStandinProcess, type StandinProcess } from "../support/standin.js";
import { DriverSession } from "../support/webdriver.js";

// The release build talks to the stand-in on its fixed port (scripts/build).
const port = Number(process.env.ZARIM_STANDIN_PORT ?? 8443);
let standin: StandinProcess;
let session: DriverSession | undefined;

beforeAll(async () => {
  expect(process.env.DISPLAY, "run under scripts/with-session").toBeTruthy();
  standin = await startStandinProcess({ port });
});

afterAll(async () => {
  await session?.close();
  await standin?.stop();
});

test("a signed-in session survives a restart of the host", async () => {
  session = await DriverSession.start(automationBinary);
  await firstOf(session, ["form input[type=password]"]);
  await submitSignIn(session, standin.signIn.username, standin.signIn.password);
  expect(await firstOf(session, [".workspace-pane"])).toBe(".workspace-pane");
  await session.close();

  session = await DriverSession.start(automationBinary);
  expect(await firstOf(session, [".workspace-pane", "form input[type=password]"])).toBe(".workspace-pane");
});
