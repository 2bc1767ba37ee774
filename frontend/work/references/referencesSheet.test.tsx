import { act, cleanup, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, test, vi } from "vitest";
import { buildReferenceDetail } from "../../core/contract/fixtures/index.js";
import { useMailStore } from "../../core/stores/index.js";
import { screenRig } from "../../core/stores/testing/screenRig.js";
import { until } from "../../core/stores/testing/standinStores.js";
import { applySheet, themeColour } from "../../styles/testing/appliedSheet.js";
import { ReferenceHead } from "./detail/ReferenceHead.js";
import { ReferencesView } from "./ReferencesView.js";

// What the window's sheet, with the references screens' own part, makes of the list they draw.

const rig = screenRig();
let removeSheet = () => {};
beforeEach(() => localStorage.clear());
beforeEach(() => {
  vi.spyOn(window, "innerHeight", "get").mockReturnValue(4_000);
});
beforeEach(async () => {
  await act(() => useMailStore.getState().loadMailboxes());
  rig.calls.length = 0;
});
afterEach(() => {
  cleanup();
  removeSheet();
  vi.restoreAllMocks();
});

const style = (element: Element | null) => {
  if (!element) throw new Error("not drawn");
  return getComputedStyle(element);
};

async function drawn(theme: "light" | "dark", layout: "grid" | "list") {
  removeSheet = applySheet(["references"], theme);
  localStorage.setItem("pelu.references.view", layout);
  render(<ReferencesView />);
  await until(() => document.querySelector(".reference-stats .is-live") !== null, "a reference with open tasks");
}

describe.each(["light", "dark"] as const)("in the %s theme", (theme) => {
  test.each(["grid", "list"] as const)("the open-task count of a %s reads in the text colour, apart from the other counts", async (layout) => {
    await drawn(theme, layout);
    const live = style(document.querySelector(".reference-stats .is-live"));
    expect([live.color, live.fontWeight]).toEqual([themeColour("--text-1"), "620"]);
    expect(live.color).not.toBe(themeColour("--bg-surface"));
    const waiting = document.querySelector(".reference-stats .is-waiting");
    if (waiting) expect(style(waiting).color).toBe(themeColour("--chip-warn-text"));
  });
});

test("a card's title column keeps its state chip at the chip's own width", async () => {
  await drawn("light", "grid");
  const title = document.querySelector(".reference-card:not(.is-new) .reference-card-title");
  expect([style(title).flexDirection, style(title).gap]).toEqual(["column", "5px"]);
  expect(style(title?.querySelector(".chip") ?? null).alignSelf).toBe("flex-start");
});

test("a card's title wraps long words into its two lines, and the card names the whole title on hover", async () => {
  await drawn("light", "grid");
  const card = document.querySelector(".reference-card:not(.is-new)");
  const name = card?.querySelector(".reference-card-title > strong");
  expect([style(name ?? null).overflowWrap, style(name ?? null).overflow]).toEqual(["anywhere", "hidden"]);
  expect(card?.querySelector<HTMLButtonElement>(".card-hit")?.title).toBe(name?.textContent);
});

test("the sort box keeps its label and select on one line", async () => {
  await drawn("light", "grid");
  const box = document.querySelector(".refs-controls .select-inline");
  expect(style(box).whiteSpace).toBe("nowrap");
  expect(style(box?.querySelector("select") ?? null).width).toBe("auto");
});

test("a title of one unbroken 301-character word wraps inside the detail's head instead of running past it", () => {
  removeSheet = applySheet(["references"], "light");
  const title = "W".repeat(301);
  render(<ReferenceHead reference={buildReferenceDetail({ title })} busy={false} runBusy={async () => {}} onMerge={() => {}} onSplit={() => {}} />);
  const heading = screen.getByRole("heading", { level: 1 });
  expect(heading.textContent).toContain(title);
  expect(style(heading).overflowWrap).toBe("anywhere");
  // Every flex item between the head and the heading may shrink below the word's width.
  const between: Element[] = [];
  for (let node = heading.parentElement; node && !node.classList.contains("ref-head"); node = node.parentElement) between.push(node);
  expect(between.map((node) => style(node).minWidth)).toEqual(between.map(() => "0"));
});
