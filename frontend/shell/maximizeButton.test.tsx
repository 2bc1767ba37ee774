import { act, cleanup, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, expect, test, vi } from "vitest";
import { createFakeHost, type FakeHost } from "../core/desktop/testing/fakeHostBridge.js";
import { TitleBar } from "./TitleBar.js";

// On Windows the shell answers for the main window's maximise button, so that the system's snap
// layouts show over it: the bar keeps it told where the button lies and draws the hover it hears of.
let host: FakeHost;
const placed = () => host.calls.filter((c) => c.args.event === "zarim://maximize-button").map((c) => c.args.payload);

beforeEach(() => {
  host = createFakeHost("main");
  host.handle("plugin:window|is_maximized", () => false);
  host.install();
  vi.spyOn(HTMLElement.prototype, "getBoundingClientRect").mockImplementation(function (this: HTMLElement) {
    const right = window.innerWidth - 46;
    return this.getAttribute("aria-label") === "Maximize" ? new DOMRect(right - 46, 0, 46, 32) : new DOMRect();
  });
});

afterEach(() => {
  cleanup();
  host.uninstall();
  vi.restoreAllMocks();
});

test("the shell hears where the maximise button lies as the window moves it, and that it is gone", async () => {
  const { unmount } = render(<TitleBar />);
  await vi.waitFor(() => expect(placed()).toHaveLength(1));
  expect(placed()[0]).toEqual({ x: window.innerWidth - 92, y: 0, width: 46, height: 32 });
  act(() => {
    window.innerWidth = 1600;
    window.dispatchEvent(new Event("resize"));
  });
  await vi.waitFor(() => expect(placed().at(-1)).toEqual({ x: 1508, y: 0, width: 46, height: 32 }));
  unmount();
  await vi.waitFor(() => expect(placed().at(-1)).toBeNull());
});

test("the maximise button shows the hover the shell reports", async () => {
  render(<TitleBar />);
  const button = screen.getByRole("button", { name: "Maximize" });
  await vi.waitFor(() => expect(host.calls.some((c) => c.cmd === "plugin:event|listen" && c.args.event === "zarim://maximize-button-hover")).toBe(true));
  act(() => host.deliver("zarim://maximize-button-hover", { hovered: true }));
  expect(button.classList.contains("is-hovered")).toBe(true);
  act(() => host.deliver("zarim://maximize-button-hover", { hovered: "yes" }));
  expect(button.classList.contains("is-hovered")).toBe(true);
  act(() => host.deliver("zarim://maximize-button-hover", { hovered: false }));
  expect(button.classList.contains("is-hovered")).toBe(false);
});
