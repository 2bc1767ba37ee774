import { afterEach, describe, expect, test, vi } from "vitest";
import { createFakeHost, type FakeHost } from "../core/desktop/testing/fakeHostBridge.js";
import { BROWSER_BLOCKED, openExternalUrl } from "./openExternalUrl.js";

let host: FakeHost | undefined;
afterEach(() => {
  host?.uninstall();
  host = undefined;
  vi.restoreAllMocks();
});

describe("openExternalUrl", () => {
  const browserWindow = () => ({ opener: window as unknown }) as Window;

  test.each([
    { name: "the shell's opener", desktop: true, opener: "opens", browser: "opens", opened: ["shell"], fails: null },
    { name: "nothing when the opener refuses", desktop: true, opener: "refuses", browser: "opens", opened: ["shell"], fails: "Not allowed to open url" },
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
