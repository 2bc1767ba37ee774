// @vitest-environment node
import { readFileSync } from "node:fs";
import { fileURLToPath } from "node:url";
import postcss, { type Rule } from "postcss";
import { expect, test } from "vitest";

// The settings screens' own sheets read as data: the layout rules their pages depend on.

const read = (name: string) => readFileSync(fileURLToPath(new URL(`../css/features/${name}`, import.meta.url)), "utf8");
const rules: Rule[] = [];
for (const name of ["settings-frame.css", "settings-family.css"]) {
  postcss.parse(read(name)).walkRules((rule) => {
    // Rules inside a media query apply to narrow windows only.
    if (rule.parent?.type === "root") rules.push(rule);
  });
}

/** The declarations the unconditional rules give one selector, the later winning. */
function declared(selector: string): Record<string, string> {
  const found: Record<string, string> = {};
  for (const rule of rules) {
    if (!rule.selectors.includes(selector)) continue;
    rule.walkDecls((decl) => {
      found[decl.prop] = decl.value;
    });
  }
  return found;
}

test("the frame fills its place without scrolling, so the navigation and the way back stay while the page scrolls", () => {
  expect(declared(".settings-view")).toMatchObject({ display: "flex", height: "100%", "min-height": "0", overflow: "hidden" });
  expect(declared(".settings-nav")["overflow-y"]).toBe("auto");
  expect(declared(".settings-body")["overflow-y"]).toBe("auto");
});

test.each([
  { what: "a button in a field row keeps its width", selector: ".set-field-row > button", expected: { flex: "none" } },
  { what: "the rule editor's heading and fields sit inside its border", selector: ".rule-editor", expected: { padding: "14px 16px 16px" } },
  { what: "an asked request is a block, so its state pill reaches the right end", selector: ".support-history .plain-list > li", expected: { display: "block" } },
  { what: "a mailbox fact's label stays on one line", selector: ".set-mailbox-facts dt", expected: { "white-space": "nowrap" } },
  {
    what: "a mailbox fact's column is as wide as its label, so the last one stays inside the card",
    selector: ".set-mailbox-facts",
    expected: { "grid-template-columns": "repeat(4, minmax(max-content, 1fr))" },
  },
  { what: "the signature's HTML is edited in the monospace font", selector: ".signature-html", expected: { "font-family": "var(--mono)" } },
  { what: "a signature card may shrink below its longest name", selector: ".signature-card", expected: { "min-width": "0" } },
  { what: "a long signature name wraps inside its card", selector: ".signature-card > header > *", expected: { "overflow-wrap": "anywhere" } },
])("$what", ({ selector, expected }) => {
  expect(declared(selector)).toMatchObject(expected);
});
