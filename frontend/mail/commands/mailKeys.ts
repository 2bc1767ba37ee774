import type { MessageDetail } from "../../core/contract/index.js";
import {
  compose,
  goToAsk,
  goToInbox,
  goToReferences,
  goToTodos,
  keyboardPage,
  openPalette,
  search,
  withTarget,
  type Command,
} from "../../shell/commands/index.js";
import { archive, forward, nextMessage, previousMessage, reply, replyAll, toggleRead, toggleStar, trash } from "./messageCommands.js";
import { linkToReference } from "../link/linkReference.js";
import { newTodo } from "./workCommands.js";

/**
 * The commands the mail workspace's keys run, in the key table's order; those on a message act on
 * the selected one and are left out while none is.
 */
export function mailKeyCommands(selected: MessageDetail | null): Command[] {
  const onSelected = (command: Command<MessageDetail>): Command[] => (selected ? [withTarget(command, selected)] : []);
  return [
    openPalette,
    search,
    compose,
    ...onSelected(reply),
    ...onSelected(replyAll),
    ...onSelected(forward),
    ...onSelected(archive),
    ...onSelected(trash),
    ...onSelected(toggleRead),
    ...onSelected(toggleStar),
    nextMessage,
    previousMessage,
    goToInbox,
    goToTodos,
    goToReferences,
    goToAsk,
    ...onSelected(newTodo),
    ...onSelected(linkToReference),
    keyboardPage,
  ];
}
