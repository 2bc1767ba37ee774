import { readSetting, storedSettings, writeSetting } from "../../core/prefs/index.js";
import { termLabel } from "../../core/terminology/index.js";

export type ShortcutPreset = "pelu" | "gmail" | "outlook";

/** "Go to" and the workspace's plural term for a reference ("Go to Shipments"). */
export const goToReferencesLabel = (): string => `Go to ${termLabel("reference", { plural: true })}`;

/** Key texts per preset: parts joined by "+" ("mod+shift+m"); a two-stroke sequence as "g i". */
export type PresetKeys = Readonly<Record<ShortcutPreset, readonly string[]>>;

export interface ShortcutAction {
  id: string;
  label: string;
  group: "Application" | "Message" | "Navigate" | "Work";
  keys: PresetKeys;
}

const same = (...keys: string[]) => ({ pelu: keys, gmail: keys, outlook: keys });

/** Every keyboard action with its keys, in the order in which they are listed and matched. */
export const shortcutActions = [
  { id: "command-palette", label: "Command palette", group: "Application", keys: same("mod+k") },
  { id: "switch-workspace", label: "Switch between Mail and Business", group: "Application", keys: same("mod+shift+m") },
  { id: "search", label: "Search", group: "Application", keys: { pelu: ["/"], gmail: ["/"], outlook: ["mod+e"] } },
  { id: "compose", label: "Compose", group: "Message", keys: { pelu: ["c"], gmail: ["c"], outlook: ["mod+n"] } },
  { id: "reply", label: "Reply", group: "Message", keys: { pelu: ["r"], gmail: ["r"], outlook: ["mod+r"] } },
  { id: "reply-all", label: "Reply all", group: "Message", keys: { pelu: ["a"], gmail: ["a"], outlook: ["mod+shift+r"] } },
  { id: "forward", label: "Forward", group: "Message", keys: { pelu: ["f"], gmail: ["f"], outlook: ["mod+shift+f"] } },
  { id: "archive", label: "Archive", group: "Message", keys: { pelu: ["e"], gmail: ["e"], outlook: ["backspace"] } },
  { id: "trash", label: "Delete", group: "Message", keys: { pelu: ["#"], gmail: ["#"], outlook: ["delete"] } },
  { id: "toggle-read", label: "Mark read or unread", group: "Message", keys: { pelu: ["u"], gmail: ["shift+u"], outlook: ["mod+q"] } },
  { id: "star", label: "Star", group: "Message", keys: { pelu: ["s"], gmail: ["s"], outlook: ["insert"] } },
  { id: "next", label: "Next message", group: "Navigate", keys: { pelu: ["j", "arrowdown"], gmail: ["j"], outlook: ["arrowdown"] } },
  { id: "previous", label: "Previous message", group: "Navigate", keys: { pelu: ["k", "arrowup"], gmail: ["k"], outlook: ["arrowup"] } },
  { id: "go-inbox", label: "Go to Inbox", group: "Navigate", keys: { pelu: ["g i"], gmail: ["g i"], outlook: ["mod+shift+i"] } },
  { id: "go-todos", label: "Go to TODOs", group: "Navigate", keys: { pelu: ["g t"], gmail: ["g t"], outlook: ["mod+shift+t"] } },
  {
    id: "go-references",
    // In the workspace's own word for its references, read each time it is shown.
    get label() {
      return goToReferencesLabel();
    },
    group: "Navigate",
    keys: { pelu: ["g r"], gmail: ["g r"], outlook: ["mod+shift+e"] },
  },
  { id: "go-ask", label: "Go to Ask Zarim", group: "Navigate", keys: { pelu: ["g a"], gmail: ["g a"], outlook: ["mod+shift+a"] } },
  { id: "new-todo", label: "New TODO from this message", group: "Work", keys: { pelu: ["t"], gmail: ["t"], outlook: ["mod+shift+k"] } },
  { id: "link-reference", label: "Link to a reference", group: "Work", keys: { pelu: ["l"], gmail: ["l"], outlook: ["mod+shift+l"] } },
  { id: "shortcuts", label: "Keyboard shortcuts", group: "Application", keys: same("?") },
] as const satisfies readonly ShortcutAction[];

export type ShortcutActionId = (typeof shortcutActions)[number]["id"];

/** Actions whose keys run on every screen, also while a dialog is open. */
export const globalShortcuts: ReadonlySet<string> = new Set<ShortcutActionId>(["switch-workspace"]);

export function getShortcutPreset(): ShortcutPreset {
  return readSetting(storedSettings.shortcutPreset);
}

export function setShortcutPreset(preset: ShortcutPreset): void {
  writeSetting(storedSettings.shortcutPreset, preset);
}

/** The action's first key in the preset, readable: "Ctrl + Shift + M", "G i"; empty without a key. */
export function formatShortcut(actionId: ShortcutActionId, preset: ShortcutPreset): string {
  const action: ShortcutAction | undefined = shortcutActions.find((row) => row.id === actionId);
  const key = action?.keys[preset][0];
  if (!key) return "";
  const mod = /mac/i.test(navigator.platform) ? "⌘" : "Ctrl";
  return key
    .split("+")
    .map((part) => (part === "mod" ? mod : part))
    .map((part) => (part.length === 1 ? part.toUpperCase() : part.charAt(0).toUpperCase() + part.slice(1)))
    .join(" + ")
    .replace(/\s+/g, " ");
}

