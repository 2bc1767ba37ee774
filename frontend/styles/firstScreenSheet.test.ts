// @vitest-environment node
import { describe, expect, test } from "vitest";
import { firstScreenRules, requiredClasses, wordsOf } from "../../scripts/firstScreenSheet.js";

// The first screens' own sheet, as the build cuts it from the product sheet.

describe("the classes a selector requires of the element it styles", () => {
  test.each([
    [".auth-card h1", []],
    [".auth-card > .btn-primary:hover:not(:disabled)", ["btn-primary"]],
    ['.field input[placeholder="a .b c"]', []],
    [':root[data-theme="dark"] .logo-lockup.is-brand', ["logo-lockup", "is-brand"]],
    [".radio-row:has(input:focus-visible)", ["radio-row"]],
    [":is(.mail-row, .folder-row)", []],
    [".titlebar-controls button.titlebar-close:hover", ["titlebar-close"]],
    [".list ~ .row::before", ["row"]],
  ])("%s", (selector, classes) => {
    expect(requiredClasses(selector)).toEqual(classes);
  });
});

test("the first screens keep the rules that can apply to what the first chunk draws, in order", () => {
  const product = [
    ".auth-card{color:red}",
    ".mail-pane{color:blue}",
    ".mail-pane .btn-primary{color:green}",
    ".tone-warn{color:orange}",
    "@media (max-width:10px){.mail-pane{margin:0}.auth-card{margin:1px}}",
    "@media (max-width:20px){.mail-pane{margin:2px}}",
    "@font-face{font-family:Face}",
    "@keyframes fade{0%{opacity:0}to{opacity:1}}",
    "/* a note */.unrelated,.auth-card:hover{color:black}",
    "input{color:gray}",
  ].join("");
  const firstChunk = wordsOf('createElement("div",{className:"auth-card btn-primary"});const tone=x=>"tone-"+x;');
  expect(firstScreenRules(product, firstChunk)).toBe(
    [
      ".auth-card{color:red}",
      ".mail-pane .btn-primary{color:green}",
      ".tone-warn{color:orange}",
      "@media (max-width:10px){.auth-card{margin:1px}}",
      "@font-face{font-family:Face}",
      "@keyframes fade{0%{opacity:0}to{opacity:1}}",
      ".unrelated,.auth-card:hover{color:black}",
      "input{color:gray}",
    ].join(""),
  );
});
