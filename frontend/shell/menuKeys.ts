import type { KeyboardEvent } from "react";

const itemsOf = (menu: HTMLElement): HTMLElement[] =>
  [...menu.querySelectorAll<HTMLElement>('[role="menuitem"]')].filter((item) => !item.matches(":disabled"));

// From the item at `at` (-1: none has the focus) among `count` items, round at the ends.
const moves: Record<string, (at: number, count: number) => number> = {
  ArrowDown: (at, count) => (at + 1) % count,
  ArrowUp: (at, count) => (at <= 0 ? count - 1 : at - 1),
  Home: () => 0,
  End: (_at, count) => count - 1,
};

/** A menu that has just opened takes the focus: on its first enabled item, else on itself. */
export function focusMenu(menu: HTMLElement): void {
  (itemsOf(menu)[0] ?? menu).focus();
}

/**
 * The keys pressed in an open menu. The arrows go round its enabled items, Home and End go to the
 * first and the last. The menu holds the keyboard while it is open: no key but Escape and Tab goes
 * on to what lies behind it (a list's own keys, the window's shortcuts).
 */
export function onMenuKeyDown(event: KeyboardEvent<HTMLElement>): void {
  if (event.key === "Escape" || event.key === "Tab") return;
  event.stopPropagation();
  const move = moves[event.key];
  if (!move) return;
  event.preventDefault();
  const items = itemsOf(event.currentTarget);
  if (items.length === 0) return;
  const at = items.findIndex((item) => item === document.activeElement);
  items[move(at, items.length)]?.focus();
}
