import { afterEach, describe, expect, test } from "vitest";
import { applySheet } from "../styles/testing/appliedSheet.js";

// What the sheet gives the work screens' markup, read from the cascade.

let removeSheet = () => {};
afterEach(() => {
  removeSheet();
  document.body.innerHTML = "";
});

const style = (selector: string) => getComputedStyle(document.querySelector(selector) as HTMLElement);
const rows = (count: number, markup: (index: number) => string) => Array.from({ length: count }, (_, index) => markup(index)).join("");

describe("the references screen's list, with many references", () => {
  // A list that clips what overflows it must not shrink to the screen's column, or the rows below the fold can never be reached.
  test.each([
    ["Rows", ".reference-rows", `<div class="reference-rows">${rows(200, (index) => `<div class="reference-row">Shipment ${index}</div>`)}</div>`],
    [
      "Cards",
      ".refs-view > div:last-child",
      `<div><div class="reference-grid-lines">${rows(70, (index) => `<div class="reference-grid"><article class="reference-card">Shipment ${index}</article></div>`)}</div></div>`,
    ],
  ])("in the %s layout keeps its full height in the scrolling column", (_layout, list, markup) => {
    removeSheet = applySheet(["references"]);
    document.body.innerHTML = `<div class="work-view refs-view" style="height: 800px; overflow: auto"><div class="work-head"><h1>Shipments</h1></div>${markup}</div>`;
    const drawn = style(list);
    const clips = !["", "visible"].includes(drawn.overflow);
    expect(clips ? drawn.flexShrink : "0").toBe("0");
  });
});

test("my work's to-do list takes the whole width of its column", () => {
  removeSheet = applySheet([]);
  document.body.innerHTML = `<div class="work-view is-embedded"><div class="todo-layout"><div class="todo-main"></div></div></div>`;
  expect(style(".todo-layout").gridTemplateColumns.trim().split(/\s+(?![^(]*\))/)).toEqual(["minmax(0, 1fr)"]);
});

test("the meeting dialog keeps its head, fields and actions off its edges, and scrolls when taller than the window", () => {
  removeSheet = applySheet([]);
  document.body.innerHTML = `<div class="modal-backdrop"><div class="modal event-modal" role="dialog"><div class="panel-head"><h2>New meeting</h2></div><footer class="event-actions"></footer></div></div>`;
  expect(style(".event-modal")).toMatchObject({ paddingTop: "18px", paddingRight: "20px", paddingBottom: "18px", paddingLeft: "20px", overflowY: "auto" });
});

test("the Ask history's questions are rows that keep the title and the date apart", () => {
  removeSheet = applySheet([]);
  const question = `<button type="button"><svg></svg><span class="ask-history-title">6 pallets</span><span class="muted small">Dec 17, 2026</span></button>`;
  document.body.innerHTML = `<div class="ask-history">${question}${question}</div>`;
  const [first, last] = [...document.querySelectorAll(".ask-history > button")].map((button) => getComputedStyle(button));
  expect([first?.display, first?.gap, first?.borderBottomWidth]).toEqual(["flex", "9px", "1px"]);
  expect(last?.borderBottomWidth).toBe("0px");
});
