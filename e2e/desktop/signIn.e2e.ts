import { afterAll, beforeAll, expect, test } from "vitest";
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

// Resolves with the first of the selectors present on the page.
const waitFor = (driver: DriverSession, selectors: string[]) =>
  driver.executeAsync<string>(
    `const [selectors, done] = arguments;
     const look = () => { const hit = selectors.find((s) => document.querySelector(s)); hit ? done(hit) : setTimeout(look, 100); };
     look();`,
    [selectors],
  );

test("a signed-in session survives a restart of the host", async () => {
  session = await DriverSession.start(automationBinary);
  await waitFor(session, ["form input[type=password]"]);
  await session.execute(
    `const [username, password] = arguments;
     const set = (input, value) => {
       Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value").set.call(input, value);
       input.dispatchEvent(new Event("input", { bubbles: true }));
     };
     set(document.querySelector("form input:not([type=password])"), username);
     set(document.querySelector("form input[type=password]"), password);
     document.querySelector("form button[type=submit]").click();`,
    [standin.signIn.username, standin.signIn.password],
  );
  expect(await waitFor(session, [".workspace-pane"])).toBe(".workspace-pane");
  await session.close();

  session = await DriverSession.start(automationBinary);
  expect(await waitFor(session, [".workspace-pane", "form input[type=password]"])).toBe(".workspace-pane");
});
