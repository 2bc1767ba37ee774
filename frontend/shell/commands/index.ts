// The commands that keys, the palette, menus and buttons run, and the application's own.
export { always, commandItem, keyed, withTarget } from "./command.js";
export type { Command, ItemLook } from "./command.js";
export {
  businessOn,
  compose,
  connectMailbox,
  goToAsk,
  goToBusiness,
  goToCalendar,
  goToContacts,
  goToInbox,
  goToReferences,
  goToTodos,
  inviteColleague,
  keyboardPage,
  openPalette,
  openSettings,
  search,
  switchWorkspace,
  syncNow,
} from "./appCommands.js";
