import { writeFileSync } from "node:fs";
import { resolve } from "node:path";
import { expect, test } from "vitest";
import { desktopWalk, firstOf, pressByText } from "../support/desktopSignIn.js";
import { artifactsDir } from "../support/paths.js";
import { until } from "../support/webdriver.js";
import { answerDialog, pressChord, typeText, waitForDialog, windowIds } from "../support/x11.js";

// A unit renamed through the page's prompt, answered in the host's own dialog as a user would:
// typing into its entry and pressing Return.

const walk = desktopWalk({ signedIn: true });

const press = (selector: string, text: string) => pressByText(walk.session, selector, text);

const unitNames = () => walk.session.execute<string[]>(`return [...document.querySelectorAll(".org-tree-name > span:first-of-type")].map((el) => el.textContent);`);

test("a unit is renamed through the prompt the host shows", async () => {
  expect(await press(".appbar-switch-tab", "Business")).toBe(true);
  expect(await press(".business-sidebar .nav-entry", "Departments")).toBe(true);
  await firstOf(walk.session, [".org-tree"]);
  expect(await unitNames()).toContain("Finance");

  const before = windowIds();
  // The prompt holds the page until it is answered, so the click is made after the script returns.
  await walk.session.execute(
    `setTimeout(() => {
       const row = [...document.querySelectorAll(".org-tree-row")].find((r) => r.querySelector(".org-tree-name span").textContent === "Finance");
       [...row.querySelectorAll("button")].find((b) => b.textContent === "Rename").click();
     }, 0);
     return true;`,
  );
  const dialog = (await waitForDialog("Zarim", before)).id;
  // The whole entry is selected first (it opens with the current name, selected once it has the
  // focus), so the typing replaces the name however early it lands.
  await answerDialog(dialog, async () => {
    await pressChord(dialog, "Control_L", "a");
    await typeText(dialog, "treasury");
    await pressChord(dialog, "Return");
  });
  await until(async () => (await unitNames()).includes("treasury"), "the renamed unit").catch(async (failure: unknown) => {
    throw new Error(`${String(failure)}; the units read ${JSON.stringify(await unitNames())}`);
  });
  expect(await unitNames()).not.toContain("Finance");
  writeFileSync(resolve(artifactsDir, "desktop-structure-renamed-1280-light.png"), await walk.session.screenshot());
});
