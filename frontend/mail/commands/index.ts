// What the user does to mail, as commands that keys, menus and buttons share.
export { mailKeyCommands } from "./mailKeys.js";
export {
  archive,
  copySelection,
  forward,
  nextMessage,
  openMessage,
  popOutMessage,
  previousMessage,
  reply,
  replyAll,
  toggleRead,
  toggleStar,
  trash,
} from "./messageCommands.js";
export { newReference, newTodo, openItsReference, referenceFromSelection, todoFromSelection } from "./workCommands.js";
export type { MessageSelection } from "./workCommands.js";
