import { cleanup, render, renderHook } from "@testing-library/react";
import { afterEach, describe, expect, test, vi } from "vitest";
import { always, keyed, type Command } from "../commands/command.js";
import { bindShortcuts, createShortcutMatcher, shortcutCombo, type KeyPress } from "./bindShortcuts.js";
import { formatShortcut, getShortcutPreset, shortcutActions, type ShortcutActionId, type ShortcutPreset } from "./shortcutActions.js";

afterEach(() => {
  cleanup();
  localStorage.clear();
  vi.restoreAllMocks();
});

type Press = Partial<KeyPress> & { key: string };
const press = (p: Press): KeyPress => ({ ctrlKey: false, metaKey: false, shiftKey: false, target: null, ...p });

/** The key table's command of the id, running the given operation. */
const command = (id: ShortcutActionId, run: () => unknown, enabled = always): Command => ({ ...keyed(id), enabled, run });

/** Commands for every action but those left out, recording which ran. */
function recordingCommands(without: ShortcutActionId[] = []) {
  const ran: string[] = [];
  const commands = shortcutActions.filter(({ id }) => !without.includes(id)).map(({ id }) => command(id, () => ran.push(id)));
  return { ran, commands };
}

describe("shortcutCombo", () => {
  test.each<[Press, string]>([
    [{ key: "c" }, "c"],
    [{ key: "U", shiftKey: true }, "shift+u"],
    [{ key: "?", shiftKey: true }, "?"],
    [{ key: "#", shiftKey: true }, "#"],
    [{ key: "M", ctrlKey: true, shiftKey: true }, "mod+shift+m"],
    [{ key: "k", metaKey: true }, "mod+k"],
    [{ key: "ArrowDown", shiftKey: true }, "shift+arrowdown"],
    [{ key: "Escape" }, "escape"],
  ])("%o reads as %s", (p, combo) => {
    expect(shortcutCombo(press(p))).toBe(combo);
  });
});

describe("matching", () => {
  // Each step: the press and the moment it happens, in ms.
  test.each<[string, ShortcutPreset, [Press, number][], string[]]>([
    ["g then i within 1.2 s", "pelu", [[{ key: "g" }, 0], [{ key: "i" }, 1_100]], ["go-inbox"]],
    ["g, a late i", "pelu", [[{ key: "g" }, 0], [{ key: "i" }, 1_500]], []],
    ["g then c: c on its own", "pelu", [[{ key: "g" }, 0], [{ key: "c" }, 300]], ["compose"]],
    ["g, g, i: the second g is pending again", "pelu", [[{ key: "g" }, 0], [{ key: "g" }, 300], [{ key: "i" }, 1_400]], ["go-inbox"]],
    ["Shift+U in gmail", "gmail", [[{ key: "U", shiftKey: true }, 0]], ["toggle-read"]],
    ["plain u in gmail", "gmail", [[{ key: "u" }, 0]], []],
    ["plain u in pelu", "pelu", [[{ key: "u" }, 0]], ["toggle-read"]],
    ["r in outlook", "outlook", [[{ key: "r" }, 0]], []],
    ["Ctrl+R in outlook", "outlook", [[{ key: "r", ctrlKey: true }, 0]], ["reply"]],
    ["Ctrl+Shift+M in outlook", "outlook", [[{ key: "M", ctrlKey: true, shiftKey: true }, 0]], ["switch-workspace"]],
    ["Shift+/ in gmail", "gmail", [[{ key: "?", shiftKey: true }, 0]], ["shortcuts"]],
    ["either key of next in pelu", "pelu", [[{ key: "j" }, 0], [{ key: "ArrowDown" }, 10]], ["next", "next"]],
    ["Ctrl+Shift+I in outlook", "outlook", [[{ key: "I", ctrlKey: true, shiftKey: true }, 0]], ["go-inbox"]],
  ])("%s (%s)", (_case, preset, steps, expected) => {
    const { ran, commands } = recordingCommands();
    const match = createShortcutMatcher();
    for (const [p, at] of steps) match(press(p), preset, commands, at)?.run();
    expect(ran).toEqual(expected);
  });

  test("a completed sequence without a handler falls back to the second key on its own", () => {
    const { ran, commands } = recordingCommands(["go-todos"]);
    const match = createShortcutMatcher();
    match(press({ key: "g" }), "pelu", commands, 0);
    match(press({ key: "t" }), "pelu", commands, 100)?.run();
    expect(ran).toEqual(["new-todo"]);
  });

  test("presses from text entry are ignored, but Escape there still reaches the binding", () => {
    const field = document.createElement("input");
    const editable = document.createElement("div");
    editable.contentEditable = "true";
    const textbox = document.createElement("span");
    textbox.setAttribute("role", "textbox");
    const { ran, commands } = recordingCommands();
    const match = createShortcutMatcher();
    for (const target of [field, document.createElement("textarea"), editable, textbox]) match(press({ key: "c", target }), "pelu", commands, 0)?.run();
    expect(ran).toEqual([]);
    // An ignored press keeps "g" pending; Escape is matched and so ends the sequence.
    const run = (keys: Press[]) => keys.map((p, i) => match(press(p), "pelu", commands, i * 10)?.run());
    run([{ key: "g" }, { key: "x", target: field }, { key: "i" }]);
    run([{ key: "g" }, { key: "Escape", target: field }, { key: "i" }]);
    expect(ran).toEqual(["go-inbox"]);
  });
});

describe("bindShortcuts", () => {
  const keyDown = (init: KeyboardEventInit, target: EventTarget = window) => {
    const event = new KeyboardEvent("keydown", { bubbles: true, cancelable: true, ...init });
    target.dispatchEvent(event);
    return event;
  };

  test("runs the command and suppresses the default; keys of no command or of one that cannot run pass untouched", () => {
    const compose = vi.fn();
    const reply = vi.fn();
    renderHook(() => bindShortcuts([command("compose", compose), command("reply", reply, () => false)]));
    expect(keyDown({ key: "c" }).defaultPrevented).toBe(true);
    expect(keyDown({ key: "l" }).defaultPrevented).toBe(false);
    expect(keyDown({ key: "r" }).defaultPrevented).toBe(false);
    expect([compose.mock.calls.length, reply.mock.calls.length]).toEqual([1, 0]);
  });

  test("typing in a field never runs a shortcut", () => {
    const compose = vi.fn();
    const { getByRole } = render(<input aria-label="Search" />);
    renderHook(() => bindShortcuts([command("compose", compose)]));
    keyDown({ key: "c" }, getByRole("textbox"));
    expect(compose).not.toHaveBeenCalled();
  });

  test("the stored preset is read again on each render", () => {
    const reply = vi.fn();
    const replying = [command("reply", reply)];
    const { rerender } = renderHook(() => bindShortcuts(replying));
    localStorage.setItem("pelu.shortcut_preset", "outlook");
    keyDown({ key: "r" });
    rerender();
    keyDown({ key: "r" });
    keyDown({ key: "r", ctrlKey: true });
    expect(reply).toHaveBeenCalledTimes(2);
  });

  test("two bindings keep their own pending stroke", () => {
    vi.spyOn(Date, "now").mockReturnValue(0);
    const inbox = vi.fn();
    const switchWorkspace = vi.fn();
    const first = [command("go-inbox", inbox)];
    const second = [command("switch-workspace", switchWorkspace)];
    renderHook(() => bindShortcuts(first));
    renderHook(() => bindShortcuts(second));
    keyDown({ key: "g" });
    keyDown({ key: "M", ctrlKey: true, shiftKey: true });
    keyDown({ key: "i" });
    expect([inbox.mock.calls.length, switchWorkspace.mock.calls.length]).toEqual([0, 1]);
    keyDown({ key: "g" });
    keyDown({ key: "i" });
    expect(inbox).toHaveBeenCalledTimes(1);
  });

  test("unmounting ends the binding", () => {
    const compose = vi.fn();
    const { unmount } = renderHook(() => bindShortcuts([command("compose", compose)]));
    unmount();
    keyDown({ key: "c" });
    expect(compose).not.toHaveBeenCalled();
  });
});

describe("presets and key texts", () => {
  test.each([
    ["gmail", "gmail"],
    ["outlook", "outlook"],
    ["Gmail", "pelu"],
    [null, "pelu"],
  ])("a stored preset %s reads as %s", (stored, preset) => {
    if (stored !== null) localStorage.setItem("pelu.shortcut_preset", stored);
    expect(getShortcutPreset()).toBe(preset);
  });

  test.each<[ShortcutActionId, ShortcutPreset, string, string]>([
    ["reply", "outlook", "Win32", "Ctrl + R"],
    ["reply", "pelu", "Win32", "R"],
    ["switch-workspace", "gmail", "Win32", "Ctrl + Shift + M"],
    ["command-palette", "pelu", "MacIntel", "⌘ + K"],
    ["next", "outlook", "Win32", "Arrowdown"],
    ["next", "pelu", "Win32", "J"],
    ["go-inbox", "gmail", "Win32", "G i"],
    ["trash", "pelu", "Linux x86_64", "#"],
  ])("%s in %s on %s shows %s", (action, preset, platform, shown) => {
    vi.spyOn(navigator, "platform", "get").mockReturnValue(platform);
    expect(formatShortcut(action, preset)).toBe(shown);
  });
});
