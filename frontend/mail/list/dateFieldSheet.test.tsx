import { cleanup, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, expect, test, vi } from "vitest";
import { useMailStore } from "../../core/stores/index.js";
import { fakeContext } from "../../core/stores/testing/fakeContext.js";
import { installWindowStores } from "../../core/stores/testing/windowStores.js";
import { applySheet, themeColour } from "../../styles/testing/appliedSheet.js";
import { SearchFilterPanel } from "./SearchFilterPanel.js";

// An empty date field must not read as filled: the desktop's web view draws today's date into it.

let removeSheet = () => {};
beforeEach(() => {
  installWindowStores(fakeContext({}).context);
  removeSheet = applySheet([]);
});
afterEach(() => {
  cleanup();
  removeSheet();
});

/** Whether a rule of the sheet hides the field's drawn date and time text as it stands now. */
const dateTextHidden = (field: HTMLElement) =>
  [...document.styleSheets].some((sheet) =>
    [...sheet.cssRules].some((rule) => {
      if (!(rule instanceof CSSStyleRule) || !rule.selectorText.endsWith("::-webkit-datetime-edit")) return false;
      return field.matches(rule.selectorText.replace(/::-webkit-datetime-edit$/, "")) && rule.style.color === "transparent";
    }),
  );

test("an empty date filter draws no date until it is focused; a filled one shows its value", () => {
  useMailStore.setState({ runSearch: vi.fn(async () => {}), searchQuery: "lisbon", searchFilters: { since: "2025-03-01" } });
  render(<SearchFilterPanel />);
  const filled = screen.getByLabelText("After date");
  const empty = screen.getByLabelText("Before date");
  expect([dateTextHidden(empty), getComputedStyle(empty).color]).toEqual([true, themeColour("--text-3")]);
  expect([dateTextHidden(filled), getComputedStyle(filled).color]).toEqual([false, themeColour("--text-1")]);
  empty.focus();
  expect(dateTextHidden(empty)).toBe(false);
});
