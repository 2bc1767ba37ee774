import { existsSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { homedir, tmpdir } from "node:os";
import { join } from "node:path";
import { afterAll, expect, test } from "vitest";
import { desktopWalk, firstOf, pressByText } from "../support/desktopSignIn.js";
import { until } from "../support/webdriver.js";
import { answerDialog, pressChord, typeText, waitForDialog, windowIds } from "../support/x11.js";

// A payment run's bank file in the real desktop program: the run is made from the approved
// payments, its file is saved through the host's save dialog into a folder the user types in,
// far from Downloads, and what lands there is the run.

const walk = desktopWalk({ signedIn: true });
const picked = mkdtempSync(join(tmpdir(), "zarim-bank-"));
const runName = "Harbour run / Q1 2026";
// The run's name in lower-case words joined by hyphens.
const fileName = "harbour-run-q1-2026.csv";

afterAll(() => rmSync(picked, { recursive: true, force: true }));

const press = (selector: string, text: string) => pressByText(walk.session, selector, text);

interface Candidate {
  title: string;
  payee: string;
}

/** Ticks every candidate that has a payee and answers what was ticked. */
const tickCandidates = () =>
  walk.session.execute<Candidate[]>(
    `return [...document.querySelectorAll(".data-table tbody tr")]
       .filter((row) => !row.cells[1].querySelector(".muted"))
       .map((row) => {
         row.querySelector("input[type=checkbox]").click();
         return { payee: row.cells[1].textContent.trim(), title: row.cells[2].textContent.trim() };
       });`,
  );

/** Whether the run list holds the run, in the given state. */
const runIs = (state: string) =>
  walk.session.execute<boolean>(
    `const [name, state] = arguments;
     const row = [...document.querySelectorAll(".panel-list li")].find((li) => li.querySelector("strong")?.textContent === name);
     return row?.querySelector(".status-chip")?.textContent === state;`,
    [runName, state],
  );

test("the bank file is written where the user picked in the save dialog, and holds the run", async () => {
  expect(await press(".appbar-switch-tab", "Business")).toBe(true);
  expect(await press(".business-sidebar .nav-entry", "Money")).toBe(true);
  expect(await press(".money-tab", "Payment runs")).toBe(true);
  await firstOf(walk.session, [".data-table tbody tr"]);

  const ticked = await tickCandidates();
  expect(ticked.length).toBeGreaterThan(0);
  await walk.session.execute(
    `const input = document.querySelector("input[aria-label='Batch name']");
     Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value").set.call(input, arguments[0]);
     input.dispatchEvent(new Event("input", { bubbles: true }));
     return true;`,
    [runName],
  );
  expect(await press("button", "Create run")).toBe(true);
  await until(() => runIs("open"), "the new run");

  const before = windowIds();
  // The dialog is answered from here while the page waits on it, so the click is made after the script returns.
  // The button also holds its running label, hidden, after its own.
  await walk.session.execute(
    `setTimeout(() => {
       const row = [...document.querySelectorAll(".panel-list li")].find((li) => li.querySelector("strong")?.textContent === arguments[0]);
       [...row.querySelectorAll("button")].find((b) => b.textContent.trim().startsWith("Export CSV")).click();
     }, 0);
     return true;`,
    [runName],
  );
  const dialog = (await waitForDialog("Save", before)).id;
  // Ctrl+L puts the keyboard in the name field whatever had it; the typed path replaces the name.
  await answerDialog(dialog, async () => {
    await pressChord(dialog, "Control_L", "l");
    await pressChord(dialog, "Control_L", "a");
    await typeText(dialog, join(picked, fileName));
    await pressChord(dialog, "Return");
  });

  const written = join(picked, fileName);
  await until(async () => existsSync(written), `the bank file at ${written}`);
  await until(() => runIs("exported"), "the run to read exported");
  expect(existsSync(join(homedir(), "Downloads", fileName))).toBe(false);

  const [heading, ...rows] = readFileSync(written, "utf8").trimEnd().split("\r\n");
  expect(heading).toBe("Reference,Payee,Document,Amount,Currency,Due date");
  expect(rows).toHaveLength(ticked.length);
  for (const candidate of ticked) expect(rows.some((row) => row.startsWith(`"${candidate.title}","${candidate.payee}",`))).toBe(true);
});
