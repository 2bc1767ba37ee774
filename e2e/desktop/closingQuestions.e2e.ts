import { writeFileSync } from "node:fs";
import { join } from "node:path";
import { beforeAll, expect, test } from "vitest";
import { desktopWalk } from "../support/desktopSignIn.js";
import { clickText, openLibrary, present } from "../support/documentsPages.js";
import { artifactsDir } from "../support/paths.js";
import { until } from "../support/webdriver.js";
import { listWindows, pressChord, typeText, waitForWindow, windowIds } from "../support/x11.js";

// What asks before typed work goes, in the desktop window (WebKitGTK), answered with the keyboard
// through the display as a person's keys arrive: compose's discard and a PDF tool's close come up
// as the window's own dialog, not as a box of the host's; Escape and Enter on the answer it starts
// on keep the work, Tab reaches the answer that lets it go.
const walk = desktopWalk({ signedIn: true });
let window = "";

beforeAll(async () => {
  await walk.session.setRect({ width: 1280, height: 800 });
  window = (await waitForWindow("Zarim")).id;
});

const script = <T>(body: string) => walk.session.execute<T>(body);
/** The question dialog drawn in front of the page, if there is one, and the text of what has the focus. */
const seen = () =>
  script<{ question: string | null; focused: string }>(
    `const question = document.querySelector('.modal-question');
     const box = question?.getBoundingClientRect();
     const inFront = box && question.contains(document.elementFromPoint(box.x + box.width / 2, box.y + box.height / 2));
     const active = document.activeElement;
     return {
       question: question ? (inFront ? question.getAttribute('aria-label') : 'behind something') : null,
       focused: active?.getAttribute('aria-label') || active?.textContent.trim() || active?.tagName,
     };`,
  );

/** Presses a key in the window and waits until the page shows what it should, with no window of the host's opened meanwhile. */
async function press(key: string, expected: { question: string | null; focused: string }) {
  const before = windowIds();
  await pressChord(window, key);
  await until(async () => JSON.stringify(await seen()) === JSON.stringify(expected), `${key} to show ${JSON.stringify(expected)}`);
  expect(listWindows().filter((w) => !before.has(w.id) && w.width > 1)).toEqual([]);
}

/** Gives the window the keyboard with the page's focus on the element the script names, then types. */
async function typeInto(element: string, value: string) {
  await script(`${element}.focus(); return true;`);
  await pressChord(window, "Shift_L");
  await until(() => present(walk.session, `document.hasFocus() && document.activeElement === ${element}`), "the field focused");
  await typeText(window, value);
  await until(() => present(walk.session, `${element}.value === ${JSON.stringify(value)}`), "the value typed");
}

test.each([
  {
    tool: "compose",
    question: "Discard this message? Nothing is saved.",
    confirm: "Discard",
    async open() {
      await clickText(walk.session, "button", "New message");
      await until(() => present(walk.session, "!!document.querySelector('.modal-compose')"), "compose");
    },
    field: `document.querySelector('.modal-compose input[aria-label="To"]')`,
    panel: ".modal-compose",
    // Escape in a compose field already asks.
    leavesFieldFirst: false,
  },
  {
    tool: "the document generator",
    question: "Close without saving?",
    confirm: "Close",
    async open() {
      await openLibrary(walk.session);
      const card = `[...document.querySelectorAll('.template-card')].find((c) => c.querySelector('strong').textContent === "Delivery note")`;
      await script(`${card}.querySelector('.btn-primary').click(); return true;`);
      await until(() => present(walk.session, "!!document.querySelector('.generator-form label.field input')"), "the generator's form");
    },
    field: `document.querySelector('.generator-form label.field input')`,
    panel: ".pdf-editor",
    leavesFieldFirst: true,
  },
])("$tool asks in its own dialog, kept by Escape and Enter, let go by Tab and Enter", async ({ tool, question, confirm, open, field, panel, leavesFieldFirst }) => {
  await open();
  await typeInto(field, "LHF-24111");
  const asked = { question, focused: "Keep editing" };
  // Escape in one of a tool's fields leaves it for the tool's panel first.
  if (leavesFieldFirst) await press("Escape", { question: null, focused: await script<string>(`return document.querySelector('${panel}').getAttribute('aria-label');`) });
  const backTo = (await seen()).focused;

  await press("Escape", asked);
  await new Promise((resolve) => setTimeout(resolve, 400)); // the dialog's fade-in
  writeFileSync(join(artifactsDir, `closing-question-${tool.replaceAll(" ", "-")}.png`), await walk.session.screenshot());
  await press("Escape", { question: null, focused: backTo });
  await press("Escape", asked);
  await press("Return", { question: null, focused: backTo });
  expect(await present(walk.session, `${field}.value === "LHF-24111"`)).toBe(true);

  await press("Escape", asked);
  await press("Tab", { question, focused: confirm });
  await pressChord(window, "Return");
  await until(() => present(walk.session, `!document.querySelector('${panel}')`), `${tool} closed`);
  expect(await present(walk.session, "!document.querySelector('.modal-question')")).toBe(true);
});
