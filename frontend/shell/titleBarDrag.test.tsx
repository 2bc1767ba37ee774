import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { readFileSync } from "node:fs";
import { resolve } from "node:path";
import { afterEach, beforeAll, describe, expect, test } from "vitest";
import { dragRegion, TitleBar } from "./TitleBar.js";

// The desktop shell's own start-up script turns presses in drag regions into window commands;
// here it runs over a message handler that records each command the page sends.
const sent: string[] = [];

beforeAll(() => {
  const script = readFileSync(resolve(import.meta.dirname, "../../host/shell/ipc_bridge.js"), "utf8")
    .replace("__ZARIM_INVOCATION_KEY__", JSON.stringify("key"))
    .replace("__ZARIM_WINDOW_LABEL__", JSON.stringify("main"));
  const postMessage = (text: string) => {
    const cmd = text.split("\n")[1] ?? "";
    sent.push(cmd);
    return Promise.resolve(JSON.stringify({ ok: true, value: cmd === "plugin:window|is_maximized" ? false : null }));
  };
  Object.assign(window, { webkit: { messageHandlers: { zarim: { postMessage } } } });
  new Function(script)();
});

afterEach(() => {
  cleanup();
  sent.length = 0;
});

const windowCommands = () => sent.filter((cmd) => cmd.startsWith("plugin:window|") && cmd !== "plugin:window|is_maximized");

// A bar laid out as the application bar is: groups inside the marked header, a search field, and
// a menu that opens inside it.
function Bar() {
  return (
    <>
      <TitleBar />
      <header data-testid="bar" {...dragRegion}>
        <div data-testid="brand-group">
          <button type="button">Home</button>
          <span data-testid="workspace">Acme</span>
        </div>
        <form role="search" data-testid="search">
          <svg data-testid="search-icon" />
          <input aria-label="Search" />
        </form>
        <div data-testid="right">
          <button type="button" aria-haspopup="menu">
            <span data-testid="account-name">Ana</span>
          </button>
          <div role="menu">
            <div data-testid="menu-head">Ana · Acme</div>
          </div>
        </div>
      </header>
      <p data-testid="outside">Inbox</p>
    </>
  );
}

describe("drag regions", () => {
  test.each([
    ["the bar itself", "bar"],
    ["a group of it", "brand-group"],
    ["text in a group", "workspace"],
    ["the space beside the buttons", "right"],
  ])("a press on %s moves the window and a double press toggles maximize", (_, target) => {
    render(<Bar />);
    fireEvent.mouseDown(screen.getByTestId(target), { button: 0, detail: 1 });
    fireEvent.mouseDown(screen.getByTestId(target), { button: 0, detail: 2 });
    expect(windowCommands()).toEqual(["plugin:window|start_dragging", "plugin:window|internal_toggle_maximize"]);
  });

  test.each([
    ["a button", () => screen.getByRole("button", { name: "Home" })],
    ["what a button holds", () => screen.getByTestId("account-name")],
    ["a field", () => screen.getByRole("textbox", { name: "Search" })],
    ["the search box around its field", () => screen.getByTestId("search-icon")],
    ["a menu open in the bar", () => screen.getByTestId("menu-head")],
    ["the page outside the bar", () => screen.getByTestId("outside")],
  ])("a press on %s leaves the window where it is", (_, target) => {
    render(<Bar />);
    fireEvent.mouseDown(target(), { button: 0, detail: 1 });
    fireEvent.mouseDown(target(), { button: 0, detail: 2 });
    expect(windowCommands()).toEqual([]);
  });

  test("only the main button counts", () => {
    render(<Bar />);
    fireEvent.mouseDown(screen.getByTestId("bar"), { button: 2, detail: 1 });
    expect(windowCommands()).toEqual([]);
  });

  test("the title bar drags from its brand mark, and its window buttons stay buttons", () => {
    const { container } = render(<TitleBar />);
    const brand = container.querySelector(".titlebar-brand");
    if (!brand) throw new Error("no brand mark");
    fireEvent.mouseDown(brand, { button: 0, detail: 2 });
    fireEvent.mouseDown(screen.getByRole("button", { name: "Maximize" }), { button: 0, detail: 1 });
    fireEvent.click(screen.getByRole("button", { name: "Maximize" }));
    expect(windowCommands()).toEqual(["plugin:window|internal_toggle_maximize", "plugin:window|toggle_maximize"]);
  });
});
