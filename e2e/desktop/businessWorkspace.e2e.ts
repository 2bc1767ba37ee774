import { mkdirSync, writeFileSync } from "node:fs";
import { resolve } from "node:path";
import { afterAll, beforeAll, expect, test } from "vitest";
import { firstOf, pressByText, signedInWorkspace } from "../support/desktopSignIn.js";
import { artifactsDir, automationBinary } from "../support/paths.js";
import { startStandinProcess, type StandinProcess } from "../support/standin.js";
import { DriverSession } from "../support/webdriver.js";

// The Business workspace's pages in the real desktop program, in both themes, kept as
// screenshots; a page where a heading, button or entry is cut short fails.

const port = Number(process.env.ZARIM_STANDIN_PORT ?? 8443);
let standin: StandinProcess;
let session: DriverSession;

beforeAll(async () => {
  expect(process.env.DISPLAY, "run under scripts/with-session").toBeTruthy();
  mkdirSync(artifactsDir, { recursive: true });
  standin = await startStandinProcess({ port });
  session = await DriverSession.start(automationBinary);
  await signedInWorkspace(session, standin.signIn.username, standin.signIn.password);
});

afterAll(async () => {
  await session?.close();
  await standin?.stop();
});

const press = (selector: string, text: string) => pressByText(session, selector, text);

const clipped = () =>
  session.execute<string[]>(
    `return [...document.querySelectorAll('[data-pane="management"] :is(h1, h2, h3, button, .nav-entry span)')]
       .filter((el) => el.offsetParent !== null && el.scrollWidth > el.clientWidth + 1 && getComputedStyle(el).textOverflow !== "ellipsis")
       .map((el) => el.textContent.trim());`,
  );

// The host's window opens at 1280 x 800; the wider size is the browser walk's.
async function shots(name: string, ready: string) {
  await firstOf(session, [ready]);
  for (const theme of ["light", "dark"]) {
    await session.execute(`document.documentElement.setAttribute("data-theme", arguments[0]); return true;`, [theme]);
    await new Promise((r) => setTimeout(r, 500));
    writeFileSync(resolve(artifactsDir, `desktop-business-${name}-1280-${theme}.png`), await session.screenshot());
    expect(await clipped(), `${name} in ${theme}`).toEqual([]);
  }
  await session.execute(`document.documentElement.setAttribute("data-theme", "light"); return true;`);
}

test("the Business pages fit the window in both themes", async () => {
  await press("button", "I have read this");
  expect(await press(".appbar-switch-tab", "Business")).toBe(true);
  await shots("overview", '[data-pane="management"] .launcher-card');

  expect(await press(".business-sidebar .nav-entry", "Organisation")).toBe(true);
  expect(await press(".business-tab", "Business profile")).toBe(true);
  await shots("profile", ".profile-view .term-table");

  expect(await press(".business-sidebar .nav-entry", "Configuration")).toBe(true);
  await shots("modules", ".module-settings .module-row");

  expect(await press(".business-sidebar .nav-entry", "People")).toBe(true);
  expect(await press(".business-tab", "Team settings")).toBe(true);
  await shots("team-settings", ".set-page");
});
