import { mkdirSync, writeFileSync } from "node:fs";
import { resolve } from "node:path";
import { afterAll, beforeAll, expect, test } from "vitest";
import { makeFormPdf } from "../../frontend/documents/testing/pdfFixtures.js";
import { firstOf, submitSignIn } from "../support/desktopSignIn.js";
import { artifactsDir, automationBinary } from "../support/paths.js";
import { startStandinProcess, type StandinProcess } from "../support/standin.js";
import { DriverSession, until } from "../support/webdriver.js";

// The documents library in the real desktop program: a PDF dropped onto the list and uploaded,
// listed, opened in the PDF editor and its form drawn, with screenshots in both themes.
const port = Number(process.env.ZARIM_STANDIN_PORT ?? 8443);
const name = "Customs form.pdf";
let standin: StandinProcess;
let session: DriverSession | undefined;

beforeAll(async () => {
  expect(process.env.DISPLAY, "run under scripts/with-session").toBeTruthy();
  mkdirSync(artifactsDir, { recursive: true });
  standin = await startStandinProcess({ port });
});

afterAll(async () => {
  await session?.close();
  await standin?.stop();
});

const clickText = (driver: DriverSession, selector: string, text: string) =>
  driver.execute("[...document.querySelectorAll(arguments[0])].find((e) => e.textContent.includes(arguments[1])).click()", [selector, text]);
const present = (driver: DriverSession, script: string) => driver.execute<boolean>(`return ${script};`);

async function shots(driver: DriverSession, shot: string) {
  for (const theme of ["light", "dark"]) {
    await driver.execute(`document.documentElement.setAttribute("data-theme", arguments[0]); return true;`, [theme]);
    await new Promise((r) => setTimeout(r, 1000));
    // A snapshot can wait past its time limit while the sidebar's sync progress keeps animating;
    // the pictures are kept for review, the test stands on the page's own state.
    const picture = await driver.screenshot().catch(() => null);
    if (picture) writeFileSync(resolve(artifactsDir, `desktop-documents-${shot}-${theme}.png`), picture);
  }
  await driver.execute(`document.documentElement.setAttribute("data-theme", "light"); return true;`);
}

test("the library lists, adds and opens a PDF in the host's web view", async () => {
  const driver = await DriverSession.start(automationBinary);
  session = driver;
  if ((await firstOf(driver, [".app-frame", "form input[type=password]"])) !== ".app-frame") {
    await new Promise((r) => setTimeout(r, 500));
    await submitSignIn(driver, standin.signIn.username, standin.signIn.password);
  }
  await firstOf(driver, [".app-frame .sidebar"]);
  // The notice about what is recorded comes up once the session has settled.
  const notice = "[...document.querySelectorAll('button')].some((b) => b.textContent.includes('I have read this'))";
  await until(() => present(driver, notice), "the notice").then(
    () => clickText(driver, "button", "I have read this"),
    () => undefined,
  );
  await driver.execute("document.querySelector('.foot-nav button[aria-label=\"Home\"]').click()");
  await until(() => present(driver, "!!document.querySelector('.home-link')"), "the home links");
  await clickText(driver, ".home-link", "Documents");
  await until(() => present(driver, "document.querySelectorAll('.documents .doc-table tbody tr').length > 0"), "the documents");

  // Files dropped from the desktop onto the list, as the page receives them.
  await driver.execute(
    `const bytes = Uint8Array.from(atob(arguments[0]), (c) => c.charCodeAt(0));
     const transfer = new DataTransfer();
     transfer.items.add(new File([bytes], arguments[1], { type: "application/pdf" }));
     const main = document.querySelector('.documents-main');
     main.dispatchEvent(new DragEvent("dragover", { dataTransfer: transfer, bubbles: true, cancelable: true }));
     main.dispatchEvent(new DragEvent("drop", { dataTransfer: transfer, bubbles: true, cancelable: true }));
     return true;`,
    [Buffer.from(await makeFormPdf()).toString("base64"), name],
  );
  const row = `[...document.querySelectorAll('.doc-table tbody tr')].find((r) => r.textContent.includes(${JSON.stringify(name)}))`;
  await until(() => present(driver, `!!${row}`), "the added document");
  await driver.execute(`${row}.click(); return true;`);
  await until(() => present(driver, "!!document.querySelector('.doc-detail')"), "the detail pane");
  await shots(driver, "library");

  await clickText(driver, ".doc-detail button", "Open and edit");
  await until(() => present(driver, "document.querySelector('.pdf-editor .pdf-title .muted')?.textContent === '1 page · 5 of 7 filled'"), "the editor");
  await until(() => present(driver, "(document.querySelector('.pdf-editor .pdf-page canvas')?.width ?? 0) > 0"), "the page drawn");
  await shots(driver, "editor");
  expect(await present(driver, "document.querySelectorAll('.pdf-editor .pdf-box').length >= 5")).toBe(true);
}, 180_000);
