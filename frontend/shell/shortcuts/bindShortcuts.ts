import { useEffect, useState } from "react";
import { dialogShown } from "../dialog/openDialogs.js";
import {
  actionForKey,
  getShortcutPreset,
  globalShortcuts,
  startsSequence,
  type ShortcutHandlers,
  type ShortcutPreset,
} from "./shortcutActions.js";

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

/**
 * One binding's matching, with its own pending first stroke: answers the handler a press runs,
 * or null when the press passes on untouched. While a dialog is shown the keyboard is the
 * dialog's: only the global actions match, and no sequence starts.
 */
export function createShortcutMatcher() {
  let pending: { combo: string; at: number } | null = null;
  return (press: KeyPress, preset: ShortcutPreset, handlers: ShortcutHandlers, now: number): (() => void) | null => {
    if (isTextEntry(press.target) && press.key !== "Escape") return null;
    const combo = shortcutCombo(press);
    if (dialogShown()) {
      pending = null;
      const id = actionForKey(combo, preset);
      return (id && globalShortcuts.has(id) && handlers[id]) || null;
    }
    if (pending && now - pending.at < SEQUENCE_MS) {
      const sequence = `${pending.combo} ${press.key.toLowerCase()}`;
      pending = null;
      const id = actionForKey(sequence, preset);
      const handler = id && handlers[id];
      if (handler) return handler;
    }
    if (startsSequence(combo, preset)) {
      pending = { combo, at: now };
      return null;
    }
    const id = actionForKey(combo, preset);
    return (id && handlers[id]) || null;
  };
}

/**
 * While the calling screen is shown, runs the handler of each matching key press on the window.
 * The preset is read again on every render unless given.
 */
function useShortcutBinding(handlers: ShortcutHandlers, preset: ShortcutPreset = getShortcutPreset()): void {
  const [match] = useState(createShortcutMatcher);
  useEffect(() => {
    const onKeyDown = (event: KeyboardEvent) => {
      const handler = match(event, preset, handlers, Date.now());
      if (!handler) return;
      event.preventDefault();
      handler();
    };
    window.addEventListener("keydown", onKeyDown);
    return () => window.removeEventListener("keydown", onKeyDown);
  }, [match, handlers, preset]);
}

export { useShortcutBinding as bindShortcuts };
