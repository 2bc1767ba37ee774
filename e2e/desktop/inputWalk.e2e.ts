import { expect, test } from "vitest";
import { desktopWalk } from "../support/desktopSignIn.js";

// The compose form in the desktop window (WebKitGTK), typed key by key: each field empty, in
// other scripts and, where it takes addresses, with a piece that is none; Send pressed twice.
// Each case is sent as typed, at most once, or refused on the page with the typed text kept.
const walk = desktopWalk({ signedIn: true });
const CONTROL = "\uE009";
const BACKSPACE = "\uE003";
const ESCAPE = "\uE00C";

const cases: [field: string, name: string, typed: string, refused: boolean][] = [
  ["To", "empty", "", true],
  ["To", "a piece that is no address", "tomas, priya@x.example", true],
  ["To", "unicode", "Zażółć Ωμέγα", true],
  ["Subject", "unicode", "Zażółć gęślą Ωμέγα", false],
  ["Message", "unicode", "Zażółć gęślą Ωμέγα שלום", false],
];

/** The page's fetches of the send, counted from now; the counter is put in once. */
const countSends = () =>
  walk.session.execute<null>(
    `if (!window.__sends) {
       const fetched = window.fetch.bind(window);
       window.fetch = (input, init) => {
         const url = typeof input === "string" ? input : input.url;
         if (/\\/v1\\/messages\\/send$/.test(new URL(url, location.href).pathname)) window.__sends.push(String(init?.body ?? ""));
         return fetched(input, init);
       };
     }
     window.__sends = [];
     window.confirm = () => true;`,
  );

/** Page script: the compose field named `label`, by its own name or its label's text. */
const FIELD = `const field = (label) => [...document.querySelectorAll("[role=dialog] input, [role=dialog] textarea")].find((el) => el.getAttribute("aria-label") === label || el.labels?.[0]?.textContent.trim() === label);`;

const composeOpen = () => walk.session.execute<boolean>(`return document.querySelector('[role=dialog] [aria-label="To"]') !== null;`);

/** Opens compose with its shortcut; a press made while the window is still drawing the mail is made again. */
async function openCompose() {
  for (let press = 0; press < 10 && !(await composeOpen()); press++) {
    await walk.session.execute(`document.activeElement?.blur();`);
    await walk.session.typeKeys("c");
    await new Promise((resolve) => setTimeout(resolve, 500));
  }
  expect(await composeOpen(), "compose opened with its shortcut").toBe(true);
}

/** Puts the focus in the compose field named `label`, emptied by the keyboard. */
async function emptied(label: string) {
  await walk.session.execute(`${FIELD} field(arguments[0]).focus();`, [label]);
  await walk.session.typeKeys("a", CONTROL);
  await walk.session.typeKeys(BACKSPACE);
}

/** What the page shows of the case: the field's text, its note, the dialog and the sends made. */
const shown = (label: string) =>
  walk.session.execute<{ value: string; note: string; open: boolean; sends: string[] }>(
    `${FIELD}
     const input = field(arguments[0]);
     const note = input?.getAttribute("aria-describedby");
     return { value: input?.value ?? "", note: (note && document.getElementById(note)?.textContent) || "", open: Boolean(input), sends: window.__sends };`,
    [label],
  );

test.each(cases)("%s, %s: sent as typed at most once, or refused with the text kept", { timeout: 120_000 }, async (label, _name, typed, refused) => {
  await openCompose();
  for (const [field, value] of [["To", "ann@client.example"], ["Subject", "Pallets"]] as const) {
    await emptied(field);
    if (field !== label) await walk.session.typeKeys(value);
  }
  await emptied(label);
  await walk.session.typeKeys(typed);
  await countSends();
  await walk.session.execute(`const send = [...document.querySelectorAll('[role=dialog] button')].find((b) => b.textContent.trim() === "Send"); send?.click(); send?.click();`);
  await new Promise((resolve) => setTimeout(resolve, 600));
  const after = await shown(label);
  expect(after.sends.length).toBeLessThanOrEqual(1);
  if (refused) {
    expect(after).toMatchObject({ value: typed, open: true, sends: [] });
    if (typed) expect(after.note).toMatch(/is not an e-mail address$/);
    await walk.session.typeKeys(ESCAPE);
  } else {
    expect(after.sends).toHaveLength(1);
    expect(after.sends[0]).toContain(JSON.stringify(typed).slice(1, -1));
  }
  await expect.poll(composeOpen).toBe(false);
});
