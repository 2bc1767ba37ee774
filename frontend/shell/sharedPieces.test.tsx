import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, test, vi } from "vitest";
import { Avatar, avatarHue, avatarInitials } from "./Avatar.js";
import { ContextMenu, useContextMenuTrigger, type ContextMenuSection } from "./ContextMenu.js";
import { AllowanceExhaustedCard, ErrorState, NoMailboxState, NoSearchResultsState } from "./StateCards.js";

afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

describe("avatar", () => {
  test.each([
    ["anna.berg@lindqvist.example", "AB"],
    ["  Jonas   Hale ", "JH"],
    ["Ödön von Horváth", "ÖV"],
    ["", ""],
    ["@.", ""],
    ["𝒜lex Smith", "𝒜S"],
  ])("initials of %j are %j", (name, initials) => expect(avatarInitials(name)).toBe(initials));

  test("the hue is a palette entry that depends only on the name, and the hash wraps to 32 bits", () => {
    const long = "x".repeat(500);
    expect(avatarHue(long)).toBe(avatarHue(long));
    // 31-based hash of "a" is 97 -> entry 1; of "" is 0 -> entry 0.
    expect([avatarHue("a"), avatarHue("")]).toEqual([262, 212]);
    expect([212, 262, 168, 12, 330, 42, 190, 285]).toContain(avatarHue(long));
  });

  test("the badge is sized and coloured from the name", () => {
    const { container } = render(<Avatar name="Mira Olsen" size={40} />);
    const badge = container.querySelector(".avatar") as HTMLElement;
    expect(badge.textContent).toBe("MO");
    expect([badge.style.width, badge.style.fontSize]).toEqual(["40px", "15px"]);
    const h = avatarHue("Mira Olsen");
    expect(badge.style.background).toContain(`hsl(${h} 70% 52%)`);
    expect(badge.style.background).toContain(`hsl(${h + 24} 72% 40%)`);
  });
});

describe("state cards", () => {
  test("ErrorState offers a retry only when it has one", () => {
    const retry = vi.fn();
    const { rerender } = render(<ErrorState message="Timed out" />);
    expect(screen.queryByRole("button")).toBeNull();
    rerender(<ErrorState message="Timed out" onRetry={retry} />);
    fireEvent.click(screen.getByRole("button", { name: "Try again" }));
    expect(retry).toHaveBeenCalledOnce();
    expect(document.querySelector(".state-card.state-warn h3")?.textContent).toBe("Something went wrong");
  });

  test.each([
    [true, "Connect your first mailbox", 1],
    [false, "No mailboxes yet", 0],
  ])("NoMailboxState with canConnect %s", (canConnect, title, buttons) => {
    render(<NoMailboxState canConnect={canConnect} onConnect={() => {}} />);
    expect(screen.getByRole("heading").textContent).toBe(title);
    expect(screen.queryAllByRole("button")).toHaveLength(buttons);
  });

  test("texts that depend on their arguments", () => {
    render(<NoSearchResultsState query="invoice 44" />);
    expect(screen.getByText(/No mail, work or files match "invoice 44" in what you can see/)).toBeTruthy();
    cleanup();
    render(<AllowanceExhaustedCard isOwner={false} onRequest={() => {}} />);
    expect(screen.getByRole("button").textContent).toBe("Request more allowance");
  });
});

describe("context menu", () => {
  const sections = (onRename: () => void, onDelete: () => void): ContextMenuSection[] => [
    { items: [{ id: "rename", label: "Rename", disabled: true, onSelect: onRename }] },
    { items: [{ id: "delete", label: "Delete", icon: "trash", danger: true, onSelect: onDelete }] },
  ];

  const measure = (width: number, height: number) =>
    vi.spyOn(HTMLElement.prototype, "getBoundingClientRect").mockReturnValue(
      { width, height, x: 0, y: 0, top: 0, left: 0, right: width, bottom: height, toJSON: () => ({}) },
    );

  test.each([
    // window 800 x 600
    [780, 100, 220, 120, "572px", "100px"],
    [20, 50, 220, 900, "20px", "8px"],
    [2, 3, 220, 120, "8px", "8px"],
  ])("at (%i, %i) a %ix%i menu sits at %s, %s", (x, y, w, h, left, top) => {
    Object.assign(window, { innerWidth: 800, innerHeight: 600 });
    measure(w, h);
    render(<ContextMenu x={x} y={y} sections={sections(vi.fn(), vi.fn())} onClose={() => {}} />);
    const menu = screen.getByRole("menu");
    expect([menu.style.left, menu.style.top]).toEqual([left, top]);
  });

  test("choosing closes first, disabled items do nothing, and outside presses, Escape and blur close", () => {
    const order: string[] = [];
    const onClose = vi.fn(() => order.push("close"));
    const rename = vi.fn();
    render(
      <ContextMenu x={10} y={10} header="Invoice 44" sections={sections(rename, () => order.push("delete"))} onClose={onClose} />,
    );
    expect(screen.getByText("Invoice 44").className).toBe("context-menu-header");
    fireEvent.click(screen.getByRole("menuitem", { name: "Rename" }));
    expect([rename.mock.calls.length, onClose.mock.calls.length]).toEqual([0, 0]);
    fireEvent.click(screen.getByRole("menuitem", { name: "Delete" }));
    expect(order).toEqual(["close", "delete"]);

    for (const close of [
      () => fireEvent.mouseDown(document.body),
      () => fireEvent.contextMenu(document.body),
      () => fireEvent.keyDown(document, { key: "Escape" }),
      () => fireEvent.blur(window),
    ])
      close();
    expect(onClose).toHaveBeenCalledTimes(5);
    fireEvent.mouseDown(screen.getByRole("menuitem", { name: "Delete" }));
    expect(onClose).toHaveBeenCalledTimes(5);
  });

  test("holds the keyboard while open: the arrows, Home and End go round its enabled items and no key reaches the page", () => {
    const behind = vi.fn();
    window.addEventListener("keydown", behind);
    const items = (labels: string[]): ContextMenuSection[] => [
      { items: labels.map((label) => ({ id: label, label, disabled: label === "Off", onSelect: () => undefined })) },
    ];
    render(<ContextMenu x={10} y={10} sections={items(["Open", "Off", "Copy", "Delete"])} onClose={() => {}} />);
    const focused = () => document.activeElement?.textContent;
    expect(focused()).toBe("Open");
    const steps: [string, string][] = [
      ["ArrowDown", "Copy"],
      ["ArrowDown", "Delete"],
      ["ArrowDown", "Open"],
      ["ArrowUp", "Delete"],
      ["Home", "Open"],
      ["End", "Delete"],
      ["j", "Delete"],
    ];
    for (const [key, then] of steps) {
      fireEvent.keyDown(document.activeElement ?? document.body, { key });
      expect([key, focused()]).toEqual([key, then]);
    }
    expect(behind).not.toHaveBeenCalled();
    window.removeEventListener("keydown", behind);
  });

  test("closed, it gives the focus back to where it was, unless the focus moved on elsewhere", () => {
    function Row() {
      const { menu, open, close } = useContextMenuTrigger<string>();
      return (
        <>
          <button type="button" onContextMenu={(e) => open(e, "m-1")}>
            row
          </button>
          <input aria-label="Elsewhere" />
          {menu && <ContextMenu x={menu.x} y={menu.y} sections={sections(vi.fn(), vi.fn())} onClose={close} />}
        </>
      );
    }
    render(<Row />);
    const row = screen.getByRole("button", { name: "row" });
    row.focus();
    fireEvent.contextMenu(row);
    expect(document.activeElement).toBe(screen.getByRole("menuitem", { name: "Delete" }));
    fireEvent.keyDown(document.activeElement as Element, { key: "Escape" });
    expect(screen.queryByRole("menu")).toBeNull();
    expect(document.activeElement).toBe(row);

    fireEvent.contextMenu(row);
    const elsewhere = screen.getByRole("textbox", { name: "Elsewhere" });
    elsewhere.focus();
    fireEvent.blur(window);
    expect(screen.queryByRole("menu")).toBeNull();
    expect(document.activeElement).toBe(elsewhere);
  });

  test("the trigger records the pointer and target and suppresses the system menu", () => {
    function Row() {
      const { menu, open, close } = useContextMenuTrigger<string>();
      return (
        <div onContextMenu={(e) => open(e, "m-1")}>
          row
          {menu && (
            <ContextMenu x={menu.x} y={menu.y} header={menu.target} sections={[]} onClose={close} />
          )}
        </div>
      );
    }
    render(<Row />);
    const notPrevented = fireEvent.contextMenu(screen.getByText("row"), { clientX: 40, clientY: 60 });
    expect(notPrevented).toBe(false);
    const menu = screen.getByRole("menu");
    expect([menu.textContent, menu.style.left, menu.style.top]).toEqual(["m-1", "40px", "60px"]);
    fireEvent.keyDown(document, { key: "Escape" });
    expect(screen.queryByRole("menu")).toBeNull();
  });
});
