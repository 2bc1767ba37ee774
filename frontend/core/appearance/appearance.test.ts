import { afterEach, describe, expect, test, vi } from "vitest";
import { createFakeHost } from "../desktop/testing/fakeHostBridge.js";
import { applyTheme, readStoredTheme } from "./theme.js";
import { applyZoom, readStoredZoom, stepZoom } from "./zoom.js";

const root = document.documentElement;

afterEach(() => {
  localStorage.clear();
  vi.useRealTimers();
});

describe("theme", () => {
  test.each([
    ["dark", "dark"],
    ["Dark", "light"],
    [null, "light"],
  ])("stored %s reads as %s", (stored, theme) => {
    if (stored !== null) localStorage.setItem("pelu.theme", stored);
    expect(readStoredTheme()).toBe(theme);
  });

  test("two animated switches within 300 ms keep the cross-fade until 300 ms after the second", () => {
    vi.useFakeTimers();
    applyTheme("dark", true);
    vi.advanceTimersByTime(200);
    applyTheme("light", true);
    vi.advanceTimersByTime(250);
    expect(root.classList.contains("theme-switching")).toBe(true);
    vi.advanceTimersByTime(50);
    expect(root.classList.contains("theme-switching")).toBe(false);
    expect([root.getAttribute("data-theme"), localStorage.getItem("pelu.theme")]).toEqual(["light", "light"]);
  });

  test("applying without animation sets no cross-fade", () => {
    applyTheme("dark");
    expect(root.classList.contains("theme-switching")).toBe(false);
    expect(root.getAttribute("data-theme")).toBe("dark");
  });
});

describe("zoom", () => {
  test.each([
    ["2", 1],
    ["0.5", 1],
    ["big", 1],
    ["", 1],
    [null, 1],
    ["0.7", 0.7],
    ["1.5", 1.5],
  ])("stored %s reads as %s", (stored, factor) => {
    if (stored !== null) localStorage.setItem("pelu.zoom", stored);
    expect(readStoredZoom()).toBe(factor);
  });

  test("stepping up from 1 stores 1.1 to 1.5 exactly and stops there", () => {
    let factor = 1;
    const stored: (string | null)[] = [];
    for (let i = 0; i < 6; i++) {
      factor = stepZoom(factor, 1);
      applyZoom(factor);
      stored.push(localStorage.getItem("pelu.zoom"));
    }
    expect(stored).toEqual(["1.1", "1.2", "1.3", "1.4", "1.5", "1.5"]);
    expect(stepZoom(0.7, -1)).toBe(0.7);
  });

  // The engine's own zoom lays the page out in the zoomed size; the root's zoom only scales it,
  // and WebKitGTK still answers the layout's queries in the window's size under it.
  test("in the desktop window the host zooms the view and the root stays unzoomed", async () => {
    const host = createFakeHost();
    host.handle("set_zoom", () => null);
    host.install();
    try {
      root.style.setProperty("zoom", "1.2");
      applyZoom(1.5);
      await vi.waitFor(() => expect(host.calls).toContainEqual({ cmd: "set_zoom", args: { factor: 1.5 } }));
      expect(root.style.getPropertyValue("zoom")).toBe("");
      expect(localStorage.getItem("pelu.zoom")).toBe("1.5");
    } finally {
      host.uninstall();
    }
  });

  test("a host that refuses the zoom leaves it to the root", async () => {
    const host = createFakeHost();
    host.install();
    try {
      applyZoom(1.3);
      await vi.waitFor(() => expect(root.style.getPropertyValue("zoom")).toBe("1.3"));
    } finally {
      host.uninstall();
      applyZoom(1);
    }
  });

  test("a factor of 1 removes the page zoom and stores 1", () => {
    applyZoom(1.3);
    expect(root.style.getPropertyValue("zoom")).toBe("1.3");
    applyZoom(1);
    expect(root.style.getPropertyValue("zoom")).toBe("");
    expect(localStorage.getItem("pelu.zoom")).toBe("1");
  });
});
