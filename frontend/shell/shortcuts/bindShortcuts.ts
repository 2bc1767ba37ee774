import { useEffect, useState } from "react";
import type { Command } from "../commands/command.js";
import { getShortcutPreset, type ShortcutPreset } from "./shortcutActions.js";

/** What matching reads of a key press. */
export interface KeyPress {
  key: string;
  ctrlKey: boolean;
  metaKey: boolean;
  shiftKey: boolean;
  target: EventTarget | null;
}

const SEQUENCE_MS = 1_200;

const isLetter = (key: string) => key.length === 1 && key.toLowerCase() !== key.toUpperCase();

/** The press as key text: "mod", then "shift" (only for letters and named keys), then the key name. */
export function shortcutCombo(press: Pick<KeyPress, "key" | "ctrlKey" | "metaKey" | "shiftKey">): string {
  const parts: string[] = [];
  if (press.ctrlKey || press.metaKey) parts.push("mod");
  if (press.shiftKey && (isLetter(press.key) || press.key.length > 1)) parts.push("shift");
  parts.push(press.key.toLowerCase());
  return parts.join("+");
}

function isTextEntry(target: EventTarget | null): boolean {
  if (!(target instanceof HTMLElement)) return false;
  return (
    target instanceof HTMLInputElement ||
    target instanceof HTMLTextAreaElement ||
    target.isContentEditable ||
    target.getAttribute("role") === "textbox"
  );
}

const keysOf = (command: Command, preset: ShortcutPreset): readonly string[] => command.keys?.[preset] ?? [];

/** The first command, in the given order, that the key text runs in the preset and that can run now. */
function enabledFor(key: string, preset: ShortcutPreset, commands: readonly Command[]): Command | null {
  const command = commands.find((row) => keysOf(row, preset).includes(key));
  return command?.enabled() ? command : null;
}

/** Whether some key of the commands is a sequence whose first stroke is the key text. */
const startsSequence = (key: string, preset: ShortcutPreset, commands: readonly Command[]): boolean =>
  commands.some((row) => keysOf(row, preset).some((k) => k.startsWith(`${key} `)));

/**
 * One binding's matching, with its own pending first stroke: answers the command a press runs,
 * or null when the press passes on untouched.
 */
export function createShortcutMatcher() {
  let pending: { combo: string; at: number } | null = null;
  return (press: KeyPress, preset: ShortcutPreset, commands: readonly Command[], now: number): Command | null => {
    if (isTextEntry(press.target) && press.key !== "Escape") return null;
    const combo = shortcutCombo(press);
    if (pending && now - pending.at < SEQUENCE_MS) {
      const sequence = `${pending.combo} ${press.key.toLowerCase()}`;
      pending = null;
      const command = enabledFor(sequence, preset, commands);
      if (command) return command;
    }
    if (startsSequence(combo, preset, commands)) {
      pending = { combo, at: now };
      return null;
    }
    return enabledFor(combo, preset, commands);
  };
}

/**
 * While the calling screen is shown, runs the command of each matching key press on the window.
 * The commands are listed in the key table's order; the preset is read again on every render
 * unless given.
 */
function useShortcutBinding(commands: readonly Command[], preset: ShortcutPreset = getShortcutPreset()): void {
  const [match] = useState(createShortcutMatcher);
  useEffect(() => {
    const onKeyDown = (event: KeyboardEvent) => {
      const command = match(event, preset, commands, Date.now());
      if (!command) return;
      event.preventDefault();
      void command.run();
    };
    window.addEventListener("keydown", onKeyDown);
    return () => window.removeEventListener("keydown", onKeyDown);
  }, [match, commands, preset]);
}

export { useShortcutBinding as bindShortcuts };
