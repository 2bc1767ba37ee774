import { expect, test } from "vitest";
import { FOLDER_PATH_MAX, inputLimits, SaveLocationRequest } from "../../frontend/core/contract/index.js";
import { desktopWalk, pressByText } from "../support/desktopSignIn.js";

// A shorter walk of what a person types, in the desktop window (WebKitGTK): compose, a location's
// country and name, a new top-level folder's name and a payable's amount, each field typed key by key (a few pasted through the
// engine's own clipboard) and its form's button pressed twice. Each case is sent once with what was
// given (held at the field's limit), or refused on the page with the typed text kept. Letters
// beyond ASCII and signs such as € are pressed as keys, apart from any input method.
const walk = desktopWalk({ signedIn: true });
const CONTROL = "\uE009";
const BACKSPACE = "\uE003";

interface Form {
  open(): Promise<void>;
  submit: string;
  /** The path of the form's write. */
  write: string;
  /** Values that let the form be sent, typed first, by their fields' labels. */
  valid: [label: string, value: string][];
}

const press = (selector: string, text: string) => pressByText(walk.session, selector, text);

/** Page script: the dialog's field named `label`, by its own name or its label's first text. */
const FIELD = `const field = (label) => [...document.querySelectorAll("[role=dialog] input, [role=dialog] textarea")]
  .find((el) => el.getAttribute("aria-label") === label || (el.labels?.[0]?.querySelector("span") ?? el.labels?.[0])?.textContent.trim() === label);`;

const dialogOpen = () => walk.session.execute<boolean>(`return document.querySelector("[role=dialog]") !== null;`);

async function inBusiness(entry: string, tab?: string) {
  expect(await press(".appbar-switch-tab", "Business")).toBe(true);
  expect(await press(".business-sidebar .nav-entry", entry)).toBe(true);
  if (tab) expect(await press(".business-tab", tab)).toBe(true);
}

const forms = {
  compose: {
    async open() {
      expect(await press(".appbar-switch-tab", "Mail")).toBe(true);
      // A press made while the window is still drawing the mail is made again.
      const composing = () => walk.session.execute<boolean>(`return document.querySelector('[role=dialog] [aria-label="To"]') !== null;`);
      for (let tries = 0; tries < 10 && !(await composing()); tries++) {
        await walk.session.execute(`document.activeElement?.blur();`);
        await walk.session.typeKeys("c");
        await new Promise((resolve) => setTimeout(resolve, 500));
      }
    },
    submit: "Send",
    write: "/v1/messages/send",
    valid: [
      ["To", "ann@client.example"],
      ["Subject", "Pallets"],
    ],
  },
  location: {
    async open() {
      await inBusiness("Organization", "Registers");
      expect(await press(".registers button", "Add")).toBe(true);
    },
    submit: "Add location",
    write: "/v1/business/locations",
    valid: [["Name", "Harbour depot"]],
  },
  payable: {
    async open() {
      await inBusiness("Money");
      expect(await press("button", "New payable or receivable")).toBe(true);
    },
    submit: "Save",
    write: "/v1/payments",
    valid: [
      ["Who is being paid", "Hotel Mar"],
      ["Amount", "120"],
    ],
  },
  folder: {
    async open() {
      expect(await press(".appbar-switch-tab", "Mail")).toBe(true);
      expect(await press(".mailbox-list .mailbox-row", "Operations")).toBe(true);
      expect(await press(".mailbox-add", "New folder")).toBe(true);
    },
    submit: "Save",
    write: "/v1/folders",
    valid: [],
  },
} satisfies Record<string, Form>;

const locationName = inputLimits(SaveLocationRequest.shape.name).maxLength ?? 0;

// Form, field, what is typed, and the sentence that refuses it or the text the write carries (with
// what the field holds, where its limit stops the typing).
const cases: [form: keyof typeof forms, field: string, typed: string, outcome: { refused: RegExp | null } | { sends: string; holds?: string }, how?: "pasted"][] = [
  ["compose", "To", "", { refused: null }],
  ["compose", "To", "tomas, priya@x.example", { refused: /^“tomas” is not an e-mail address$/ }],
  ["compose", "To", "Zażółć Ωμέγα", { refused: /is not an e-mail address$/ }],
  ["compose", "Subject", "Zażółć gęślą Ωμέγα", { sends: "Zażółć gęślą Ωμέγα" }],
  ["compose", "Message", "Zażółć gęślą Ωμέγα שלום", { sends: "Zażółć gęślą Ωμέγα שלום" }],
  ["location", "Country", "Sweden", { refused: /^Country: use the two-letter country code, such as SE$/ }],
  ["location", "Country", "12", { refused: /^Country: use the two-letter country code, such as SE$/ }],
  ["location", "Name", "Łódź Ωμέγα", { sends: "Łódź Ωμέγα" }],
  ["location", "Name", "Ł".repeat(locationName + 1), { sends: "Ł".repeat(locationName), holds: "Ł".repeat(locationName) }],
  ["location", "Name", `${"Ω".repeat(locationName - 1)}yz`, { sends: `${"Ω".repeat(locationName - 1)}y`, holds: `${"Ω".repeat(locationName - 1)}y` }, "pasted"],
  ["compose", "Subject", "Zażółć gęślą Ωμέγα 日本語", { sends: "Zażółć gęślą Ωμέγα 日本語" }, "pasted"],
  ["folder", "Folder name", "Łódź Ωμέγα", { sends: "Łódź Ωμέγα" }],
  ["folder", "Folder name", "F".repeat(FOLDER_PATH_MAX + 1), { sends: "F".repeat(FOLDER_PATH_MAX), holds: "F".repeat(FOLDER_PATH_MAX) }],
  ["payable", "Amount", "1e3", { refused: /Write the amount in digits, such as 12\.50/ }],
  ["payable", "Amount", "0,004", { refused: /The smallest amount is 0\.01/ }],
  ["payable", "Amount", "1,234.56", { sends: '"amountMinor":123456' }],
  ["payable", "Amount", "€ 40", { sends: '"amountMinor":4000' }],
  ["payable", "Amount", "-5", { refused: /Give an amount above zero/ }],
];

/** Counts the page's writes to `path` from now on; the counter is put in once. */
const countWrites = (path: string) =>
  walk.session.execute<null>(
    `if (!window.__writes) {
       const fetched = window.fetch.bind(window);
       window.fetch = (input, init) => {
         const url = new URL(typeof input === "string" ? input : input.url, location.href);
         if ((init?.method ?? "GET") !== "GET" && url.pathname.endsWith(window.__watched)) window.__writes.push(String(init?.body ?? ""));
         return fetched(input, init);
       };
     }
     window.__watched = arguments[0];
     window.__writes = [];`,
    [path],
  );

/**
 * Pastes `text` into the focused field as a person does: copied with Control+C from a field of its
 * own, then Control+V, so that the engine's own clipboard and paste carry it.
 */
async function paste(text: string) {
  await walk.session.execute(
    `const target = document.activeElement;
     const source = document.createElement("textarea");
     source.value = arguments[0];
     // Inside the dialog, which keeps the focus within itself.
     document.querySelector("[role=dialog]").append(source);
     source.select();
     window.__pasteTarget = target;
     window.__pasteSource = source;`,
    [text],
  );
  await walk.session.typeKeys("c", CONTROL);
  await walk.session.execute(`window.__pasteSource.remove(); window.__pasteTarget.focus();`);
  await walk.session.typeKeys("v", CONTROL);
}

/** Puts the focus in the field named `label`, emptied by the keyboard. */
async function emptied(label: string) {
  expect(await walk.session.execute<boolean>(`${FIELD} const input = field(arguments[0]); input?.focus(); return Boolean(input);`, [label]), label).toBe(true);
  await walk.session.typeKeys("a", CONTROL);
  await walk.session.typeKeys(BACKSPACE);
}

/** What the page shows of the case: the field's text and note, the refusals in the dialog, whether it is open, the writes. */
const shown = (label: string) =>
  walk.session.execute<{ value: string; said: string[]; open: boolean; writes: string[] }>(
    `${FIELD}
     const input = field(arguments[0]);
     const described = input?.getAttribute("aria-describedby");
     const note = described ? document.getElementById(described) : null;
     const lines = [...document.querySelectorAll("[role=dialog] :is(.form-error, .auth-error, .banner-warn, [role=alert])")];
     return { value: input?.value ?? "", said: [note, ...lines].filter(Boolean).map((el) => el.textContent.trim()), open: Boolean(input), writes: window.__writes };`,
    [label],
  );

test.each(cases)("%s › %s given %j: sent as given at most once, or refused with the text kept", { timeout: 120_000 }, async (name, label, typed, outcome, how) => {
  const form: Form = forms[name];
  await form.open();
  expect(await dialogOpen(), `${name} opened`).toBe(true);
  for (const [field, value] of form.valid) {
    await emptied(field);
    if (field !== label) await walk.session.typeKeys(value);
  }
  await emptied(label);
  if (how === "pasted") await paste(typed);
  else await walk.session.typeKeys(typed);
  const held = (await shown(label)).value;
  await countWrites(form.write);
  await walk.session.execute(
    `const button = [...document.querySelectorAll("[role=dialog] button")].find((b) => (b.querySelector(".write-button-text") ?? b).textContent.trim() === arguments[0]); button?.click(); button?.click();`,
    [form.submit],
  );
  await new Promise((resolve) => setTimeout(resolve, 800));
  const after = await shown(label);
  expect(after.writes.length, JSON.stringify(after)).toBeLessThanOrEqual(1);
  if ("refused" in outcome) {
    expect(after).toMatchObject({ value: typed, open: true, writes: [] });
    if (outcome.refused) expect(after.said.some((text) => outcome.refused?.test(text)), JSON.stringify(after)).toBe(true);
  } else {
    expect(after.writes, JSON.stringify(after)).toHaveLength(1);
    expect(after.writes[0]).toContain(outcome.sends);
    if (outcome.holds !== undefined) expect(held).toBe(outcome.holds);
  }
  // Whatever is still open goes, so the next case starts from its own screen.
  for (let tries = 0; tries < 3 && (await dialogOpen()); tries++) {
    await walk.session.execute(`const close = document.querySelector('[role=dialog] button[aria-label="Close"]'); if (close) close.click();`);
    // Typed work asks before it goes: the question's primary answer lets it go.
    await walk.session.execute(`document.querySelector(".modal-question .btn-primary")?.click();`);
    if (await dialogOpen()) await walk.session.typeKeys("\uE00C");
    await new Promise((resolve) => setTimeout(resolve, 300));
  }
  expect(await dialogOpen()).toBe(false);
});
