import type { Locator, Page, Request } from "playwright-core";
import { expect } from "vitest";
import type { ZodObject } from "zod";
import { inputLimits } from "../../frontend/core/contract/index.js";
import { closingQuestion, letWorkGo } from "./closingQuestion.js";

// A walk over forms that types, key by key, what a person may type into each field: nothing,
// one character past the field's limit or short of its least, a wrong format, text in other scripts, and a negative
// and a fractional number where numbers go; then presses the form's submit button twice (or
// leaves the field, where leaving it sends). The
// fields and their cases come from the form as drawn: its inputs, their limits and their kinds.
// A form passes when each case either sends what the field holds or says on the page why not,
// keeps the typed text, and sends at most one write. Where a form names the request schema its
// fields fill, each such field must carry its wire field's length limit, so that nothing typed is
// refused, or cut, only after sending.

/** One form of the walk: how to open it afresh, what sends it and where its write goes. */
export interface WalkedForm {
  name: string;
  /** Opens the form from wherever the page is and gives its root. */
  open(page: Page): Promise<Locator>;
  /** Closes the form if it is still open. */
  close(page: Page, root: Locator): Promise<void>;
  /** The accessible name of the button that sends the form; without one, leaving the field sends it. */
  submit?: string;
  /** The write the form sends: its method (or a pattern of methods) and a pattern of its path. */
  write: { method: string | RegExp; path: RegExp };
  /** Values that let the form be sent, typed into the other fields first, by their labels. */
  valid: Record<string, string>;
  /** The schema of the request the form sends, and the key each field fills, by its label. */
  wire?: { schema: ZodObject; fields: Readonly<Record<string, string>> };
  /** Labels of fields the walk leaves alone (a choice of a date, a field a case cannot reach). */
  skip?: readonly string[];
}

/** A field as the walk finds it in a form. */
interface Field {
  label: string;
  maxLength: number;
  minLength: number;
  numeric: boolean;
  email: boolean;
}

interface Case {
  name: string;
  typed: string;
  /** Text the field cannot mean as typed: the form must refuse it, never send it read as something else. */
  misfit?: boolean;
}

const UNICODE = "Zażółć gęślą Ωμέγα 日本語 שלום";

/** The cases a field takes, from what it is. */
export function casesOf(field: Field): Case[] {
  const cases: Case[] = [{ name: "empty", typed: "" }, { name: "unicode", typed: UNICODE, misfit: field.numeric || field.email }];
  if (field.maxLength > 0 && field.maxLength <= 2_000) cases.push({ name: "one over its limit", typed: "x".repeat(field.maxLength + 1), misfit: field.numeric || field.email });
  if (field.minLength > 1) cases.push({ name: "one under its least", typed: "x".repeat(field.minLength - 1) });
  if (field.numeric) cases.push({ name: "negative", typed: "-5" }, { name: "fraction", typed: "1.5" }, { name: "wrong format", typed: "1e3", misfit: true });
  else if (field.email) cases.push({ name: "wrong format", typed: "not-an-address", misfit: true });
  return cases;
}

const FIELDS = "input:not([type=hidden],[type=checkbox],[type=radio],[type=date],[type=datetime-local],[type=file],[type=color],[type=range]), textarea";

/**
 * Every text field of `root` in order, those shown and open to typing named as a person reads
 * them (its own name, else its label's first words, else its placeholder), the others null.
 */
export async function fieldsOf(root: Locator): Promise<(Field | null)[]> {
  return root.locator(FIELDS).evaluateAll((inputs) =>
    (inputs as (HTMLInputElement | HTMLTextAreaElement)[]).map((input) =>
      input.offsetParent === null || input.disabled || input.readOnly
        ? null
        : {
            label: input.getAttribute("aria-label") ?? input.labels?.[0]?.querySelector("span")?.textContent?.trim() ?? input.labels?.[0]?.textContent?.trim() ?? input.placeholder,
            maxLength: input.maxLength,
            minLength: input.minLength,
            numeric: input.type === "number" || ["decimal", "numeric"].includes(input.inputMode),
            email: input.type === "email" || /@/.test(input.placeholder),
          },
    ),
  );
}

/** The field of `root` named `label` as `fieldsOf` names it. */
async function fieldIn(root: Locator, label: string): Promise<Locator> {
  const index = (await fieldsOf(root)).findIndex((field) => field?.label === label);
  expect(index, `a field named ${label}`).toBeGreaterThanOrEqual(0);
  return root.locator(FIELDS).nth(index);
}

/**
 * Empties the field and types `text` into it key by key, as a person would; of a long text all
 * but the last keys go in as one insertion, so that the keys typed at the field's limit are real.
 */
async function typeInto(field: Locator, text: string) {
  await field.focus();
  await field.press("ControlOrMeta+a");
  await field.press("Backspace");
  const keyed = text.length > 40 ? text.slice(-2) : text;
  if (keyed !== text) await field.page().keyboard.insertText(text.slice(0, -2));
  if (keyed) await field.pressSequentially(keyed);
}

/**
 * Closes whatever dialog is left open, so that the next step starts clean: Escape closes most; a
 * dialog that keeps its work till asked has its Close button; the question one asks before typed
 * work goes is answered letting it go.
 */
export async function closeLeftovers(page: Page) {
  for (let tries = 0; tries < 3 && (await page.locator("[role=dialog]:visible, .modal-backdrop:visible").count()) > 0; tries++) {
    await page.keyboard.press("Escape");
    await page.waitForTimeout(150);
    if (await closingQuestion(page).isVisible()) await letWorkGo(page);
    const close = page.locator("[role=dialog]:visible").getByRole("button", { name: "Close", exact: true }).first();
    if (tries > 0 && (await close.isVisible())) await close.click();
  }
}

/**
 * Why the form did not send, as the page says it: the field's own note, a refusal shown in the
 * form, a notice of the window's that names the field, or the engine's own message on the first
 * field that its limits refuse (which the engine shows on that field as the form is sent).
 */
const reasonShown = async (root: Locator, field: Locator, label: string) =>
  root.evaluate(
    (form, { described, named }) => {
      const shown = (el: Element | null) => el instanceof HTMLElement && el.offsetParent !== null && (el.textContent ?? "").trim() !== "";
      const note = described ? described.split(" ").map((id) => document.getElementById(id)) : [];
      // A form drawn in a settings panel may say why in the panel, around the form itself.
      const around = form.closest(".set-panel") ?? form;
      const inForm = [...around.querySelectorAll(".form-error, .auth-error, .banner-warn, .set-flag, [role=alert]")];
      const notices = [...document.querySelectorAll(".notice-stack .notice-body")].filter((el) => (el.textContent ?? "").trim().startsWith(`${named}:`));
      const refusedByEngine = [...form.querySelectorAll<HTMLInputElement | HTMLTextAreaElement>("input, textarea")].find((el) => el.form !== null && !el.checkValidity());
      const texts = [...note, ...inForm, ...notices].filter(shown).map((el) => (el?.textContent ?? "").trim());
      return refusedByEngine ? [...texts, refusedByEngine.validationMessage] : texts;
    },
    { described: await field.getAttribute("aria-describedby"), named: label },
  );

/** The fields of `form` that do not carry the length limit of the wire field they fill. */
function limitFaults(form: WalkedForm, fields: readonly Field[]): string[] {
  if (!form.wire) return [];
  const { schema, fields: keys } = form.wire;
  return Object.entries(keys).flatMap(([label, key]) => {
    const field = fields.find((found) => found.label === label);
    const wireField = schema.shape[key];
    if (!field || !wireField) return [`${form.name} › ${label}: no such field for ${key}`];
    const limit = inputLimits(wireField).maxLength ?? -1;
    return field.maxLength === limit ? [] : [`${form.name} › ${label}: holds ${field.maxLength} characters, ${key} takes ${limit}`];
  });
}

/** Walks every field of `form` through its cases; gives what went wrong, one line a fault. */
export async function walkForm(page: Page, form: WalkedForm): Promise<string[]> {
  const faults: string[] = [];
  const sent: Request[] = [];
  const listen = (request: Request) => {
    const { method, path } = form.write;
    const methodFits = typeof method === "string" ? request.method() === method : method.test(request.method());
    if (methodFits && path.test(new URL(request.url()).pathname)) sent.push(request);
  };
  page.on("request", listen);
  try {
    let root = await form.open(page);
    const fields = (await fieldsOf(root)).filter((field): field is Field => field !== null && !form.skip?.includes(field.label));
    faults.push(...limitFaults(form, fields));
    await form.close(page, root);
    for (const field of fields) {
      for (const { name, typed, misfit } of casesOf(field)) {
        const where = `${form.name} › ${field.label} › ${name}`;
        await closeLeftovers(page);
        root = await form.open(page);
        for (const [label, value] of Object.entries(form.valid)) if (label !== field.label) await typeInto(await fieldIn(root, label), value);
        const input = await fieldIn(root, field.label);
        await typeInto(input, typed);
        const held = await input.inputValue();
        // What the field holds is what was typed, or its first characters up to the field's limit: nothing else is cut or changed.
        const kept = field.maxLength > 0 ? typed.slice(0, field.maxLength) : typed;
        // A code field may write what is typed in capitals; nothing else changes it.
        if (held !== kept && held !== kept.toUpperCase()) faults.push(`${where}: the field holds ${JSON.stringify(held.slice(0, 40))}`);
        const before = sent.length;
        const submit = form.submit === undefined ? null : root.getByRole("button", { name: form.submit, exact: true });
        const enabled = submit === null || (await submit.isEnabled());
        if (submit === null) await input.press("Tab");
        // A double press, as a hurried hand makes it: the second comes before anything is drawn again.
        else if (enabled) await submit.click({ clickCount: 2, noWaitAfter: true });
        await page.waitForTimeout(400);
        const writes = sent.slice(before);
        if (writes.length > 1) faults.push(`${where}: ${writes.length} writes went out (${writes.map((write) => `${write.method()} ${new URL(write.url()).pathname}`).join(", ")})`);
        const body = writes[0]?.postData() ?? "";
        const open = await root.isVisible();
        if (writes.length > 0 && misfit) faults.push(`${where}: sent, read as something the field does not hold`);
        else if (writes.length > 0) {
          // Sent: the body carries the field's text as it stands, trimmed, unless the form sends it as a number.
          const text = held.trim();
          if (text && !field.numeric && !body.includes(JSON.stringify(text).slice(1, -1))) faults.push(`${where}: sent without what the field held`);
        } else if (open) {
          // A form that cannot be sent while a field is blank may say so by its disabled button alone.
          const reasons = await reasonShown(root, input, field.label);
          if (reasons.length === 0 && !(typed === "" && !enabled)) faults.push(`${where}: nothing was sent and nothing says why`);
          if ((await input.inputValue()) !== held) faults.push(`${where}: the typed text did not survive`);
        } else {
          faults.push(`${where}: the form closed without sending`);
        }
        if (open) await form.close(page, root);
      }
    }
  } finally {
    page.off("request", listen);
  }
  return faults;
}

/** Fails with every fault of the walk at once, so that one run shows them all. */
export const noFaults = (faults: readonly string[]) => expect(faults).toEqual([]);
