import { afterEach, describe, expect, test } from "vitest";
import { applySheet } from "./testing/appliedSheet.js";

// The frame at narrow widths and high zoom, as the window's sheet gives it: the mail panes keep a
// width that reads, and the frame's narrow-window steps follow the product's zoom, which scales
// the page without changing the viewport a media query sees.

let removeSheet = () => {};
afterEach(() => {
  removeSheet();
  document.body.innerHTML = "";
});

const frameMarkup = `<div class="app-frame"><div class="shell-panes no-rail"><section class="pane pane-list"></section><div class="resizer" data-pane="list"></div><section class="pane pane-read"></section></div></div>`;

/** Every style rule inside a conditional rule of the sheet, with the condition it sits under. */
function conditionalRules(): { condition: CSSConditionRule; rule: CSSStyleRule }[] {
  const outer = [...document.styleSheets].flatMap((sheet) => [...sheet.cssRules]);
  return outer
    .filter((rule): rule is CSSConditionRule => "conditionText" in rule)
    .flatMap((condition) => [...condition.cssRules].filter((rule): rule is CSSStyleRule => "selectorText" in rule).map((rule) => ({ condition, rule })));
}

const frameParts = /\.(appbar|shell-panes|pane-|resizer|mywork)/;

describe("the mail panes", () => {
  test("the list and the reader keep a least width, and the panes scroll sideways rather than close one", () => {
    removeSheet = applySheet([]);
    document.body.innerHTML = frameMarkup;
    const grid = getComputedStyle(document.querySelector(".shell-panes") as HTMLElement);
    expect([grid.gridTemplateColumns, grid.overflowX]).toEqual(["minmax(260px, 360px) 5px minmax(300px, 1fr)", "auto"]);
  });

  test("no narrow-window step hides the list or lets the list or the reader shrink to nothing", () => {
    removeSheet = applySheet([]);
    const steps = conditionalRules().filter(({ rule }) => /\.shell-panes/.test(rule.selectorText));
    expect(steps.length).toBeGreaterThan(0);
    const faults = steps.flatMap(({ condition, rule }) => {
      const hidesList = /pane-list|data-pane="list"/.test(rule.selectorText) && rule.style.display === "none";
      const columns = rule.style.gridTemplateColumns;
      const squeezes = columns !== "" && !/^minmax\(var\(--pane-list-least\), [^)]+\)\) 5px minmax\(var\(--pane-read-least\), 1fr\)/.test(columns);
      return hidesList || squeezes ? [`${condition.conditionText}: ${rule.selectorText}`] : [];
    });
    expect(faults).toEqual([]);
  });
});

test("the frame's narrow-window steps ask the frame, whose width counts the zoom, never the viewport", () => {
  removeSheet = applySheet([]);
  document.body.innerHTML = frameMarkup;
  expect(getComputedStyle(document.querySelector(".app-frame") as HTMLElement).getPropertyValue("container")).toBe("frame / inline-size");
  const steps = conditionalRules().filter(({ condition, rule }) => /width/.test(condition.conditionText) && frameParts.test(rule.selectorText));
  const byViewport = steps.filter(({ condition }) => !condition.cssText.startsWith("@container frame "));
  expect(steps.length).toBeGreaterThan(0);
  expect(byViewport.map(({ condition, rule }) => `${condition.conditionText}: ${rule.selectorText}`)).toEqual([]);
});

test("the status bar keeps each part on one line, and a narrow frame drops its zoom slider, not its counts", () => {
  removeSheet = applySheet([]);
  document.body.innerHTML = `<div class="app-frame"><footer class="statusbar"><span>Items: 159</span><span class="statusbar-spacer"></span><div class="statusbar-zoom"><input type="range"></div></footer></div>`;
  const count = getComputedStyle(document.querySelector(".statusbar > span") as HTMLElement);
  expect([count.whiteSpace, count.flexShrink]).toEqual(["nowrap", "0"]);
  expect(getComputedStyle(document.querySelector(".statusbar-spacer") as HTMLElement).flexShrink).not.toBe("0");
  const narrow = conditionalRules().filter(({ rule }) => rule.selectorText.startsWith(".statusbar"));
  expect(narrow.map(({ condition, rule }) => [condition.cssText.startsWith("@container frame "), rule.selectorText, rule.style.display])).toEqual([
    [true, '.statusbar-zoom input[type="range"]', "none"],
  ]);
});
