import { useSessionStore } from "../../core/session/sessionStore.js";
import { useMailStore, useManagementStore, useNavigationStore } from "../../core/stores/index.js";
import { activeWorkspaceOf, isOwnerOrAdmin } from "../activeWorkspace.js";
import { goToPeople } from "../nav.js";
import { goToReferencesLabel } from "../shortcuts/index.js";
import { always, keyed, type Command } from "./command.js";
import { businessOn } from "./switchWorkspace.js";

// The application's own commands: moving between screens and workspaces, and what any screen may start.

const mail = () => useMailStore.getState();
const navigation = () => useNavigationStore.getState();
const management = () => useManagementStore.getState();
const workspace = () => activeWorkspaceOf(useSessionStore.getState());

export { businessOn, switchWorkspace } from "./switchWorkspace.js";
const adminOn = (): boolean => isOwnerOrAdmin(workspace());

export const openPalette: Command = { ...keyed("command-palette"), enabled: always, run: () => navigation().openPalette(true) };
export const search: Command = { ...keyed("search"), enabled: always, run: () => navigation().setView("search") };
export const compose: Command = { ...keyed("compose"), enabled: always, run: () => mail().openCompose() };
export const goToInbox: Command = { ...keyed("go-inbox"), enabled: always, run: () => mail().selectAllInboxes() };
export const goToTodos: Command = { ...keyed("go-todos"), enabled: always, run: () => navigation().setView("work") };
export const goToReferences: Command = {
  ...keyed("go-references"),
  get label() {
    return goToReferencesLabel();
  },
  enabled: always,
  run: () => navigation().setView("references"),
};
export const goToAsk: Command = { ...keyed("go-ask"), enabled: always, run: () => navigation().setView("ask") };
export const keyboardPage: Command = {
  ...keyed("shortcuts"),
  enabled: always,
  run: () => navigation().openSettings("preferences", "preferences/shortcuts"),
};

export const goToBusiness: Command = {
  id: "management-home",
  label: "Go to Business",
  enabled: businessOn,
  run() {
    management().setWorkspace("management");
    management().setView("page");
  },
};
export const goToCalendar: Command = { id: "calendar", label: "Go to Calendar", enabled: always, run: () => navigation().setView("calendar") };
export const goToContacts: Command = { id: "contacts", label: "Go to Contacts", enabled: always, run: goToPeople };
export const openSettings: Command = { id: "settings", label: "Open Settings", enabled: always, run: () => navigation().setView("settings") };
export const syncNow: Command = { id: "sync", label: "Sync mailboxes now", enabled: always, run: () => mail().refresh() };
export const connectMailbox: Command = { id: "connect", label: "Connect a mailbox", enabled: adminOn, run: () => mail().openConnectDialog(true) };
export const inviteColleague: Command = { id: "invite", label: "Invite a colleague", enabled: adminOn, run: () => navigation().setView("team") };
