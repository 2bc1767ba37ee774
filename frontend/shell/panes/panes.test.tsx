import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, test } from "vitest";
import { PaneResizer } from "./PaneResizer.js";
import { clampPaneWidth, loadPaneWidths, paneLimits, usePaneStore, type Pane } from "./paneStore.js";

const initial = { sidebar: 236, list: 360, mailRail: 320, workRail: 320, docDetail: 320 };
const stored = () => JSON.parse(localStorage.getItem("pelu.panes") ?? "null") as unknown;

beforeEach(() => {
  localStorage.clear();
  usePaneStore.setState({ widths: loadPaneWidths() });
});

afterEach(cleanup);

describe("stored widths", () => {
  test.each<[string, string | null, Partial<Record<Pane, number>>]>([
    ["nothing stored", null, {}],
    ["broken JSON", "{sidebar: 3", {}],
    ["JSON that is no object", "[300]", {}],
    ["a wide side bar and a list given as text", JSON.stringify({ sidebar: 1000, list: "wide", other: 5 }), { sidebar: 420 }],
    ["a list under its minimum once rounded", JSON.stringify({ list: 250.6 }), { list: 260 }],
    ["a fraction rounded down", JSON.stringify({ list: 300.4, mailRail: 400.5 }), { list: 300, mailRail: 401 }],
    ["a narrow rail", JSON.stringify({ docDetail: -5, workRail: null }), { docDetail: 240 }],
  ])("%s", (_case, text, changed) => {
    if (text !== null) localStorage.setItem("pelu.panes", text);
    expect(loadPaneWidths()).toEqual({ ...initial, ...changed });
  });

  test("a change after broken JSON stores all five widths as valid JSON", () => {
    localStorage.setItem("pelu.panes", "not json");
    usePaneStore.setState({ widths: loadPaneWidths() });
    usePaneStore.getState().setWidth("list", 9999);
    expect(stored()).toEqual({ ...initial, list: 640 });
  });

  test("clamping keeps every pane within its range", () => {
    for (const pane of Object.keys(paneLimits) as Pane[]) {
      expect([clampPaneWidth(pane, 0), clampPaneWidth(pane, 1e6)]).toEqual([paneLimits[pane].min, paneLimits[pane].max]);
    }
  });
});

describe("PaneResizer", () => {
  const separator = () => screen.getByRole("separator");

  test("reports its width and range and names itself with the hint", () => {
    render(<PaneResizer pane="sidebar" label="Sidebar width" />);
    const node = separator();
    expect([node.getAttribute("aria-valuenow"), node.getAttribute("aria-valuemin"), node.getAttribute("aria-valuemax")]).toEqual(["236", "180", "420"]);
    expect(node.title).toBe("Sidebar width — drag to resize, double-click to reset");
    expect(node.dataset.pane).toBe("sidebar");
  });

  test.each<[string, "start" | "end", Pane, number]>([
    ["the side bar widens to the right", "start", "sidebar", 276],
    ["the rail (edge end) widens to the left", "end", "mailRail", 360],
  ])("dragging 40 px left and back: %s", (_case, edge, pane, afterLeft) => {
    render(<PaneResizer pane={pane} edge={edge} label="Width" />);
    const start = paneLimits[pane].initial;
    fireEvent.pointerDown(separator(), { clientX: 500, pointerId: 1 });
    expect(document.body.classList.contains("is-resizing")).toBe(true);
    fireEvent.pointerMove(separator(), { clientX: edge === "end" ? 460 : 540, pointerId: 1 });
    expect(usePaneStore.getState().widths[pane]).toBe(afterLeft);
    fireEvent.pointerMove(separator(), { clientX: 500, pointerId: 1 });
    fireEvent.pointerUp(separator(), { clientX: 500, pointerId: 1 });
    expect(document.body.classList.contains("is-resizing")).toBe(false);
    fireEvent.pointerMove(separator(), { clientX: 100, pointerId: 1 });
    expect(usePaneStore.getState().widths[pane]).toBe(start);
  });

  test("a cancelled drag ends the resizing state", () => {
    render(<PaneResizer pane="list" label="Message list width" />);
    fireEvent.pointerDown(separator(), { clientX: 0, pointerId: 1 });
    fireEvent.pointerCancel(separator(), { pointerId: 1 });
    fireEvent.pointerMove(separator(), { clientX: 80, pointerId: 1 });
    expect([document.body.classList.contains("is-resizing"), usePaneStore.getState().widths.list]).toEqual([false, 360]);
  });

  test.each<[string, "start" | "end", { key: string; shiftKey?: boolean }, number, number]>([
    ["Shift+Right stops at the side bar's maximum", "start", { key: "ArrowRight", shiftKey: true }, 400, 420],
    ["Left narrows the side bar by 12", "start", { key: "ArrowLeft" }, 300, 288],
    ["Left widens a rail on edge end", "end", { key: "ArrowLeft" }, 300, 312],
    ["Home returns to the initial width", "start", { key: "Home" }, 300, 236],
  ])("%s", (_case, edge, key, from, to) => {
    usePaneStore.getState().setWidth("sidebar", from);
    render(<PaneResizer pane="sidebar" edge={edge} label="Sidebar width" />);
    const event = new KeyboardEvent("keydown", { ...key, bubbles: true, cancelable: true });
    separator().dispatchEvent(event);
    expect([usePaneStore.getState().widths.sidebar, event.defaultPrevented]).toEqual([to, true]);
    expect(stored()).toMatchObject({ sidebar: to });
  });

  test("a double-click resets and stores the initial width", () => {
    usePaneStore.getState().setWidth("list", 500);
    render(<PaneResizer pane="list" label="Message list width" />);
    fireEvent.doubleClick(separator());
    expect([usePaneStore.getState().widths.list, stored()]).toEqual([360, { ...initial }]);
  });
});
