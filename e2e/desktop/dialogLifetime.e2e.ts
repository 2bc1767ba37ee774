import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { afterAll, beforeAll, expect, test } from "vitest";
import { hostWalk } from "../support/desktopSignIn.js";
import { until } from "../support/webdriver.js";
import { answerDialog, pressChord, typeText, waitForDialog, windowIds } from "../support/x11.js";

// The host's dialogs cancelled or answered the moment they show, as a hurried user does, and a
// window closed and the page moved on right after: each close closes, also one asked for while a
// modal box is open, and nothing the dialogs leave behind trips GTK (a critical on the host's
// standard error fails the test it came in).
const walk = hostWalk();
const folder = mkdtempSync(join(tmpdir(), "zarim-dialogs-"));

beforeAll(() => walk.open());
afterAll(() => rmSync(folder, { recursive: true, force: true }));

/** Starts a dialog command in the main page once the script has returned; its answer lands under `key`. */
const start = (cmd: string, args: object, key: string) =>
  walk.session.execute(
    `const [cmd, args, key] = arguments;
     window.answers ??= {};
     setTimeout(() => window.__ZARIM_IPC__.invoke(cmd, args).then(
       (value) => (window.answers[key] = { ok: true, value }),
       (value) => (window.answers[key] = { ok: false, value: String(value) })), 0);
     return true;`,
    [cmd, args, key],
  );
const answerOf = (key: string) => walk.session.execute<unknown>("return window.answers?.[arguments[0]] ?? null", [key]);

const windows = async () => JSON.stringify((await walk.session.invoke("plugin:window|get_all_windows")).value);

async function openPanel(): Promise<void> {
  const options = { label: "panel-context", url: "index.html#panel=context", title: "Details", width: 420, height: 640 };
  expect(await walk.session.invoke("plugin:webview|create_webview_window", { options })).toEqual({ ok: true, value: null });
  await until(async () => (await windows()) === '["main","panel-context"]', "the panel window");
}

/** Closes the panel window and reloads the main page, at once after a dialog went. */
async function closeAndMoveOn(): Promise<void> {
  expect(await walk.session.invoke("plugin:window|close", { label: "panel-context" })).toEqual({ ok: true, value: null });
  await until(async () => (await windows()) === '["main"]', "the panel to close");
  await walk.session.navigate(await walk.session.url());
  await walk.session.pageReady();
}

const typeName = (dialog: string, name: string) => async () => {
  // Ctrl+L puts the keyboard in the name field whatever had it; the typed path replaces the name.
  await pressChord(dialog, "Control_L", "l");
  await pressChord(dialog, "Control_L", "a");
  await typeText(dialog, name);
  await pressChord(dialog, "Return");
};

test.each([
  { dialog: "save", title: "Save", answer: "Escape", expected: null },
  { dialog: "open", title: "Open", answer: "Escape", expected: null },
  { dialog: "save", title: "Save", answer: "a name and Return", expected: join(folder, "run.csv") },
])("a $dialog dialog answered with $answer as it shows, then a panel closed and the page reloaded", async ({ dialog, title, answer, expected }) => {
  await openPanel();
  const before = windowIds();
  await start(`plugin:dialog|${dialog}`, { title, defaultPath: join(folder, "run.csv") }, dialog + answer);
  const shown = (await waitForDialog(title, before)).id;
  await answerDialog(shown, expected === null ? () => pressChord(shown, "Escape") : typeName(shown, expected));
  await until(async () => (await answerOf(dialog + answer)) !== null, "the dialog's answer");
  expect(await answerOf(dialog + answer)).toEqual({ ok: true, value: expected });
  await closeAndMoveOn();
});

test("a window closed while a modal box of another is open closes at once; the box is answered after", async () => {
  await openPanel();
  const before = windowIds();
  await start("plugin:dialog|message", { title: "Zarim", message: "Hold on" }, "box");
  const box = (await waitForDialog("Zarim", before)).id;
  expect(await walk.session.invoke("plugin:window|close", { label: "panel-context" })).toEqual({ ok: true, value: null });
  await until(async () => (await windows()) === '["main"]', "the panel to close under the box");
  await answerDialog(box, () => pressChord(box, "Return"));
  await until(async () => (await answerOf("box")) !== null, "the box's answer");
  expect(await answerOf("box")).toEqual({ ok: true, value: true });
});
