import type { MessageSummary } from "../../core/contract/index.js";
import { commandItem, withTarget, type Command, type ItemLook } from "../../shell/commands/index.js";
import type { ContextMenuSection } from "../../shell/ContextMenu.js";
import { newReference, newTodo, openMessage, popOutMessage, trash } from "../commands/index.js";

/** The right-click menu of a message row. */
export function rowMenuSections(message: MessageSummary): ContextMenuSection[] {
  const item = (command: Command<MessageSummary>, look: ItemLook) => commandItem(withTarget(command, message), look);
  return [
    { items: [item(openMessage, { icon: "mail" }), item(popOutMessage, { icon: "link" })] },
    { items: [item(newTodo, { label: "Task from this email", icon: "checkSquare" }), item(newReference, { icon: "hash" })] },
    { items: [item(trash, { label: "Move to Trash", icon: "trash", danger: true })] },
  ];
}
