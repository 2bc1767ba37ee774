import { afterEach, describe, expect, test, vi } from "vitest";
import { createFakeHost, type FakeHost } from "../../core/desktop/testing/fakeHostBridge.js";
import { bodyLinkHandler, mailtoPrefill } from "./bodyLinks.js";

test.each([
  [
    "two recipients, a subject and an empty body",
    "mailto:anna@example.com,%20bo@example.com?subject=Rates%20for%20May&body=",
    { to: ["anna@example.com", "bo@example.com"], subject: "Rates for May" },
  ],
  ["a body and no subject", "MAILTO:ops@example.com?body=Hello%0Athere", { to: ["ops@example.com"], bodyText: "Hello\nthere" }],
  ["empty pieces between commas", "mailto:,a@x.io,,", { to: ["a@x.io"] }],
  ["a malformed escape", "mailto:100%@x.io?subject=Hi", { to: ["100%@x.io"], subject: "Hi" }],
  ["no recipient", "mailto:?subject=Hi", { to: [], subject: "Hi" }],
])("mailtoPrefill: %s", (_case, address, prefill) => {
  expect(mailtoPrefill(address)).toEqual(prefill);
});

describe("bodyLinkHandler", () => {
  let host: FakeHost | undefined;
  afterEach(() => {
    host?.uninstall();
    document.body.innerHTML = "";
  });

  function clickOn(html: string, opener: () => unknown = () => null) {
    document.body.innerHTML = html;
    const target = document.querySelector("[data-click]") ?? document.body;
    const event = { target, preventDefault: vi.fn() };
    const openCompose = vi.fn();
    host = createFakeHost();
    host.handle("plugin:opener|open_url", opener);
    host.install();
    bodyLinkHandler(openCompose)(event);
    return { prevented: event.preventDefault.mock.calls.length > 0, openCompose, opened: host.calls.map((c) => c.args.url) };
  }

  test.each([
    ["an element outside any link", "<p data-click>text</p>", false],
    ["a link without an address", "<a data-click>t</a>", false],
    ["a link with a blank address", '<a href="  " data-click>t</a>', false],
    ["an in-page anchor", '<a href="#part2" data-click>t</a>', true],
    ["a content id", '<a href="CID:img1" data-click>t</a>', true],
    ["a data address", '<a href="Data:text/plain,x" data-click>t</a>', true],
    ["another scheme", '<a href="ftp://files.example.com" data-click>t</a>', true],
    ["a relative address", '<a href="/settings" data-click>t</a>', true],
  ])("%s does nothing further", (_case, html, prevented) => {
    const result = clickOn(html);
    expect(result).toMatchObject({ prevented, opened: [] });
    expect(result.openCompose).not.toHaveBeenCalled();
  });

  test("a web link, clicked on an element inside it, opens outside the application", async () => {
    const result = clickOn('<a href=" https://example.com/x "><b data-click>bold</b></a>');
    await vi.waitFor(() => expect(result.opened).toEqual(["https://example.com/x"]));
    expect(result.prevented).toBe(true);
  });

  test.each([
    ["an SVG link's XLink address", '<svg><a xlink:href="https://tracker.example/svg"><text data-click>t</text></a></svg>', "https://tracker.example/svg"],
    ["an SVG link's own address", '<svg><a href="https://example.com/svg"><rect data-click></rect></a></svg>', "https://example.com/svg"],
    ["an image map's area", '<map name="m"><area data-click shape="rect" coords="0,0,9,9" href="https://example.com/area"></map>', "https://example.com/area"],
  ])("%s opens outside the application", async (_case, html, address) => {
    const result = clickOn(html);
    await vi.waitFor(() => expect(result.opened).toEqual([address]));
    expect(result.prevented).toBe(true);
  });

  test("a refused opener is ignored", async () => {
    const result = clickOn('<a href="http://example.com" data-click>t</a>', () => Promise.reject("refused"));
    await vi.waitFor(() => expect(result.opened).toEqual(["http://example.com"]));
    expect(result.prevented).toBe(true);
  });

  test("a mail link opens compose with its prefill", () => {
    const result = clickOn('<a href="mailto:a@x.io?subject=Hi" data-click>t</a>');
    expect(result.openCompose).toHaveBeenCalledWith({ to: ["a@x.io"], subject: "Hi" });
  });
});
