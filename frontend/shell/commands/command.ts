import type { ContextMenuItem } from "../ContextMenu.js";
import type { IconName } from "../../styles/icons/iconSet.js";
import { shortcutActions, type PresetKeys, type ShortcutActionId } from "../shortcuts/shortcutActions.js";

/**
 * One thing the user can do. Keys, palette rows, menu items and buttons all run a command through
 * this record, so each offers it with the same limits; a surface may show its own text for it.
 * The target is what the surface acts on: nothing, or the message it shows.
 */
export interface Command<Target = void, Result = unknown> {
  readonly id: string;
  readonly label: string;
  /** The keys that run it in each preset; absent when no key does. */
  readonly keys?: PresetKeys;
  /** Whether it can run on the target now: a key then passes on, a row is left out, an item or button is disabled. */
  readonly enabled: (target: Target) => boolean;
  /** Does it. A failure it leaves unhandled reaches the global notices. */
  readonly run: (target: Target) => Result;
}

export const always = (): boolean => true;

/** The id, label and keys of a row of the key table, for the command that the row's keys run. */
export function keyed<Id extends ShortcutActionId>(id: Id): { id: Id; label: string; keys: PresetKeys } {
  const action = shortcutActions.find((row) => row.id === id);
  if (!action) throw new Error(`the key table has no action ${id}`);
  return { id, label: action.label, keys: action.keys };
}

/** The command applied to one target, for a surface that holds that target. */
export function withTarget<Target, Result>(command: Command<Target, Result>, target: Target): Command<void, Result> {
  return { ...command, enabled: () => command.enabled(target), run: () => command.run(target) };
}

/** How a menu shows a command: its own text where the menu gives one. */
export interface ItemLook {
  label?: string;
  icon?: IconName;
  danger?: boolean;
}

/** A context-menu item that runs the command, disabled while the command is. */
export function commandItem(command: Command, look: ItemLook = {}): ContextMenuItem {
  return {
    id: command.id,
    label: look.label ?? command.label,
    icon: look.icon,
    danger: look.danger,
    disabled: !command.enabled(),
    onSelect: () => command.run(),
  };
}
