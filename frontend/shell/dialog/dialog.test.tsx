import { act, cleanup, fireEvent, render, renderHook, screen } from "@testing-library/react";
import { StrictMode, useState } from "react";
import { afterEach, describe, expect, test, vi } from "vitest";
import { always, keyed } from "../commands/command.js";
import { bindShortcuts } from "../shortcuts/index.js";
import { bindEscape } from "../useEscape.js";
import { Dialog, DialogHead } from "./index.js";

// Focus goes back once the closing is drawn.
const settled = () => act(() => Promise.resolve());
const tab = (shiftKey = false) => fireEvent.keyDown(document.activeElement ?? document.body, { key: "Tab", shiftKey });

function Opener({ fields = ["First", "Second", "Last"], onEscape }: { fields?: string[]; onEscape?: () => void }) {
  const [open, setOpen] = useState(false);
  return (
    <>
      <button type="button" onClick={() => setOpen(true)}>
        Open
      </button>
      <button type="button">Behind</button>
      {open && (
        <Dialog onEscape={onEscape ?? (() => setOpen(false))} onBackdrop={() => setOpen(false)}>
          <DialogHead title="Settings" onClose={() => setOpen(false)} />
          {fields.map((name) => (
            <input key={name} aria-label={name} />
          ))}
          <input aria-label="Off" disabled />
        </Dialog>
      )}
    </>
  );
}

function openFrom(name = "Open") {
  const opener = screen.getByRole("button", { name });
  opener.focus();
  fireEvent.click(opener);
  return opener;
}

describe("Dialog", () => {
  afterEach(cleanup);

  test("is a modal dialog named by its heading, or by its label where it has one", () => {
    render(
      <>
        <Dialog>
          <DialogHead title="New message" />
        </Dialog>
        <Dialog label="Activity notice">
          <DialogHead title="What is recorded" />
        </Dialog>
      </>,
    );
    const [headed, labelled] = screen.getAllByRole("dialog");
    expect(headed?.getAttribute("aria-modal")).toBe("true");
    expect(screen.getByRole("dialog", { name: "New message" })).toBe(headed);
    expect(screen.getByRole("dialog", { name: "Activity notice" })).toBe(labelled);
  });

  test("takes the focus on opening: a field that asks for it, else the panel", () => {
    const { unmount } = render(
      <Dialog>
        <input aria-label="To" autoFocus />
      </Dialog>,
    );
    expect(document.activeElement).toBe(screen.getByRole("textbox", { name: "To" }));
    unmount();
    render(<Opener />);
    openFrom();
    expect(document.activeElement).toBe(screen.getByRole("dialog"));
  });

  test("mounted twice over in strict mode, it leaves the focus on the field that asked for it", async () => {
    render(<button type="button">Before</button>).getByRole("button").focus();
    render(
      <StrictMode>
        <Dialog>
          <input aria-label="To" autoFocus />
        </Dialog>
      </StrictMode>,
    );
    await settled();
    expect(document.activeElement).toBe(screen.getByRole("textbox", { name: "To" }));
  });

  test("Tab and Shift+Tab go round the panel's enabled stops and never behind it", () => {
    render(<Opener />);
    openFrom();
    const close = screen.getByRole("button", { name: "Close" });
    const last = screen.getByRole("textbox", { name: "Last" });
    tab(true);
    expect(document.activeElement).toBe(last);
    tab();
    expect(document.activeElement).toBe(close);
    tab(true);
    expect(document.activeElement).toBe(last);
    // Focus that got behind the dialog comes back in on the next Tab.
    screen.getByRole("button", { name: "Behind" }).focus();
    tab();
    expect(document.activeElement).toBe(close);
  });

  test("Tab in a panel without stops keeps the focus on the panel", () => {
    render(
      <>
        <button type="button">Behind</button>
        <Dialog label="Working">
          <p>Saving…</p>
        </Dialog>
      </>,
    );
    screen.getByRole("button", { name: "Behind" }).focus();
    tab();
    expect(document.activeElement).toBe(screen.getByRole("dialog"));
  });

  test.each([
    ["Escape", () => fireEvent.keyDown(screen.getByRole("textbox", { name: "First" }), { key: "Escape" })],
    ["the close button", () => fireEvent.click(screen.getByRole("button", { name: "Close" }))],
    ["a press on the backdrop", () => fireEvent.mouseDown(document.querySelector(".modal-backdrop") as Element)],
  ])("closing by %s gives the focus back to the opener", async (_way, close) => {
    render(<Opener />);
    const opener = openFrom();
    screen.getByRole("textbox", { name: "First" }).focus();
    close();
    await settled();
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(document.activeElement).toBe(opener);
  });

  test("a press inside the panel does not close it", () => {
    render(<Opener />);
    openFrom();
    fireEvent.mouseDown(screen.getByRole("textbox", { name: "First" }));
    expect(screen.getByRole("dialog")).toBeTruthy();
  });

  test("a dialog opened from a dialog holds the keyboard alone and hands the focus back into the first", async () => {
    function Nested() {
      const [inner, setInner] = useState(false);
      return (
        <Dialog label="Outer" onEscape={outerEscape}>
          <button type="button" onClick={() => setInner(true)}>
            Find
          </button>
          <input aria-label="Outer field" />
          {inner && (
            <Dialog label="Inner" onEscape={() => setInner(false)}>
              <input aria-label="Inner field" autoFocus />
            </Dialog>
          )}
        </Dialog>
      );
    }
    const outerEscape = vi.fn();
    const below = vi.fn();
    renderHook(() => bindEscape(below));
    render(<Nested />);
    const find = screen.getByRole("button", { name: "Find" });
    find.focus();
    fireEvent.click(find);
    tab();
    expect(document.activeElement).toBe(screen.getByRole("textbox", { name: "Inner field" }));
    fireEvent.keyDown(document.activeElement as Element, { key: "Escape" });
    await settled();
    expect(screen.queryByRole("dialog", { name: "Inner" })).toBeNull();
    expect(document.activeElement).toBe(find);
    expect([outerEscape.mock.calls.length, below.mock.calls.length]).toEqual([0, 0]);
    fireEvent.keyDown(find, { key: "Escape" });
    expect([outerEscape.mock.calls.length, below.mock.calls.length]).toEqual([1, 0]);
  });

  test("without an Escape of its own, Escape does nothing while it is open", () => {
    const below = vi.fn();
    renderHook(() => bindEscape(below));
    render(
      <Dialog label="Notice">
        <button type="button">I have read this</button>
      </Dialog>,
    );
    fireEvent.keyDown(screen.getByRole("button"), { key: "Escape" });
    expect(screen.getByRole("dialog")).toBeTruthy();
    expect(below).not.toHaveBeenCalled();
  });

  test("a dialog in a hidden pane neither holds the keyboard nor holds back the shortcuts", () => {
    const compose = vi.fn();
    const escape = vi.fn();
    renderHook(() => bindShortcuts([{ ...keyed("compose"), enabled: always, run: compose }]));
    render(
      <div style={{ display: "none" }}>
        <Dialog label="Hidden" onEscape={escape}>
          <input aria-label="Field" />
        </Dialog>
      </div>,
    );
    const behind = render(<button type="button">Elsewhere</button>).getByRole("button");
    behind.focus();
    expect(tab().valueOf()).toBe(true);
    expect(document.activeElement).toBe(behind);
    fireEvent.keyDown(behind, { key: "Escape" });
    fireEvent.keyDown(behind, { key: "c" });
    expect([escape.mock.calls.length, compose.mock.calls.length]).toEqual([0, 1]);
  });
});
