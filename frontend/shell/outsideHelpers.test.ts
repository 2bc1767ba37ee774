import { afterEach, describe, expect, test, vi } from "vitest";
import { createFakeHost, type FakeHost } from "../core/desktop/testing/fakeHostBridge.js";
import { bindEscape } from "./bindEscape.js";
import { BROWSER_BLOCKED, openExternalUrl } from "./openExternalUrl.js";

let host: FakeHost | undefined;
afterEach(() => {
  host?.uninstall();
  host = undefined;
  vi.restoreAllMocks();
  document.body.innerHTML = "";
});

describe("bindEscape", () => {
  function fieldWithOwnHandler() {
    const input = document.createElement("input");
    const own = vi.fn();
    input.addEventListener("keydown", own);
    document.body.append(input);
    return { input, own };
  }
  const press = (target: EventTarget, key = "Escape") => target.dispatchEvent(new KeyboardEvent("keydown", { key, bubbles: true }));

  test("Escape reaches every binding but not the focused field; other keys pass", () => {
    const { input, own } = fieldWithOwnHandler();
    const first = vi.fn();
    const second = vi.fn();
    const unbind = [bindEscape(first), bindEscape(second)];
    press(input);
    press(input, "Enter");
    expect([first.mock.calls.length, second.mock.calls.length, own.mock.calls.map(([event]) => (event as KeyboardEvent).key)]).toEqual([1, 1, ["Enter"]]);
    for (const off of unbind) off();
    press(input);
    expect([first.mock.calls.length, own.mock.calls.length]).toEqual([1, 2]);
  });

  test("a binding switched off listens to nothing", () => {
    const { input, own } = fieldWithOwnHandler();
    const handler = vi.fn();
    bindEscape(handler, false);
    press(input);
    expect([handler.mock.calls.length, own.mock.calls.length]).toEqual([0, 1]);
  });
});

describe("openExternalUrl", () => {
  const browserWindow = () => ({ opener: window as unknown }) as Window;

  test.each([
    { name: "the shell's opener", desktop: true, opener: "opens", browser: "opens", opened: ["shell"], fails: null },
    { name: "the browser when the opener refuses", desktop: true, opener: "refuses", browser: "opens", opened: ["shell", "browser"], fails: null },
    { name: "the browser outside the shell", desktop: false, opener: "opens", browser: "opens", opened: ["browser"], fails: null },
    { name: "nothing when the browser blocks it", desktop: false, opener: "opens", browser: "blocks", opened: ["browser"], fails: BROWSER_BLOCKED },
  ])("opens through $name", async ({ desktop, opener, browser, opened, fails }) => {
    const tried: string[] = [];
    const popup = browserWindow();
    if (desktop) {
      host = createFakeHost();
      host.handle("plugin:opener|open_url", ({ url }) => {
        tried.push("shell");
        expect(url).toBe("https://example.com/help");
        if (opener === "refuses") throw "Not allowed to open url";
        return null;
      });
      host.install();
    }
    vi.spyOn(window, "open").mockImplementation((url) => {
      tried.push("browser");
      expect(String(url)).toBe("https://example.com/help");
      return browser === "opens" ? popup : null;
    });
    const result = openExternalUrl("https://example.com/help");
    if (fails) await expect(result).rejects.toThrow(fails);
    else await result;
    expect(tried).toEqual(opened);
    if (tried.at(-1) === "browser" && !fails) expect(popup.opener).toBeNull();
  });
});
