import { writeFileSync } from "node:fs";
import { resolve } from "node:path";
import { expect, test } from "vitest";
import { desktopWalk, firstOf, pressByText } from "../support/desktopSignIn.js";
import { artifactsDir } from "../support/paths.js";
import { until, type DriverSession } from "../support/webdriver.js";

// The About page in the real desktop program: the version it names is the host's own, and a check
// finds the stand-in's newer signed release, which the host downloads, verifies and, on Linux,
// declines to install, as the page then says.
const newer = "9.9.9";
const walk = desktopWalk();

const text = (driver: DriverSession, selector: string) => driver.execute<string | null>("return document.querySelector(arguments[0])?.textContent ?? null;", [selector]);
const tile = (driver: DriverSession, label: string) =>
  driver.execute<string | null>(
    `const tile = [...document.querySelectorAll(".set-tile")].find((t) => t.querySelector(".set-tile-label")?.textContent === arguments[0]);
     return tile?.querySelector("strong")?.textContent ?? null;`,
    [label],
  );

async function shots(driver: DriverSession, shot: string) {
  for (const theme of ["light", "dark"]) {
    await driver.showTheme(theme);
    writeFileSync(resolve(artifactsDir, `desktop-about-${shot}-${theme}.png`), await driver.screenshot());
  }
  await driver.showTheme("light");
}

test("the About page names the host's version and finds the stand-in's newer release", async () => {
  const driver = await walk.openSignedIn();
  await driver.setRect({ width: 1280, height: 800 });

  const hostVersion = await driver.invoke("plugin:app|version");
  expect(hostVersion.ok).toBe(true);
  expect(hostVersion.value).toMatch(/^\d+\.\d+\.\d+/);

  await driver.execute(`document.querySelector(".appbar-account").click(); return true;`);
  expect(await pressByText(driver, "[role=menuitem]", "Zarim Settings")).toBe(true);
  expect(await pressByText(driver, ".settings-nav .nav-label", "About Zarim")).toBe(true);
  await firstOf(driver, [".about-hero"]);
  expect(await tile(driver, "Installed")).toBe(hostVersion.value);
  expect(await text(driver, ".about-hero strong")).toBe(hostVersion.value);
  await shots(driver, "current");

  // A newer release is published and the server's policy names it.
  await walk.standin.control("/releases", { version: newer, notes: "Faster search." });
  const policy = await fetch(`${walk.standin.controlOrigin}/policy`, {
    method: "PUT",
    headers: { "content-type": "application/json" },
    body: JSON.stringify({ latestVersion: newer, notes: "Faster search." }),
  });
  expect(policy.ok).toBe(true);

  expect(await pressByText(driver, "button", "Check for updates")).toBe(true);
  const found = `Zarim ${newer} is available.`;
  const checked = `[...document.querySelectorAll(".set-page p")].some((p) => p.textContent === ${JSON.stringify(found)})`;
  await until(() => driver.execute<boolean>(`return ${checked};`), "the check's answer");
  expect(await tile(driver, "Latest")).toBe(newer);
  expect(await text(driver, ".update-notes")).toBe("Faster search.");
  await shots(driver, "available");

  // The host fetches the release and checks its signature; on Linux it then declines to install.
  expect(await pressByText(driver, "button", "Update and restart")).toBe(true);
  await until(() => driver.execute<boolean>("return !!document.querySelector('.set-page .auth-error');"), "the install's answer");
  expect(await text(driver, ".set-page .auth-error")).toContain("not supported on Linux");
  expect(await text(driver, ".update-progress")).toBeNull();
  await shots(driver, "install-refused");
});
