import { afterEach, describe, expect, test, vi } from "vitest";
import { createFakeHost, type FakeHost } from "../core/desktop/testing/fakeHostBridge.js";
import { useNoticeStore } from "../core/notices/noticeStore.js";
import { BROWSER_BLOCKED, LINK_NOT_OPENED, NOT_A_WEB_ADDRESS, openExternalUrl, openLink } from "./openExternalUrl.js";

let host: FakeHost | undefined;
afterEach(() => {
  host?.uninstall();
  host = undefined;
  vi.restoreAllMocks();
  useNoticeStore.getState().clear();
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

  test.each([
    ["javascript:alert(1)", false],
    ["data:text/html,<p>x</p>", false],
    ["file:///etc/passwd", false],
    ["http://example.com/", false],
    ["https://files.example.com/a.pdf", true],
    [`${window.location.origin}/downloads/a.pdf`, true],
  ])("in a plain browser %s opens: %s", async (url, opens) => {
    const open = vi.spyOn(window, "open").mockImplementation(() => browserWindow());
    const result = openExternalUrl(url);
    if (opens) await result;
    else await expect(result).rejects.toThrow(NOT_A_WEB_ADDRESS);
    expect(open).toHaveBeenCalledTimes(opens ? 1 : 0);
  });
});

describe("openLink", () => {
  test.each([
    { name: "a refusal shows as a notice", refuses: true, notices: [`${LINK_NOT_OPENED}: Not allowed to open url`] },
    { name: "an opened link shows nothing", refuses: false, notices: [] },
  ])("$name", async ({ refuses, notices }) => {
    host = createFakeHost();
    host.handle("plugin:opener|open_url", () => {
      if (refuses) throw "Not allowed to open url";
      return null;
    });
    host.install();
    await openLink("https://example.com/help");
    expect(useNoticeStore.getState().notices.map((notice) => notice.message)).toEqual(notices);
  });
});
