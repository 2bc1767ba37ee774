import type { ActiveWorkspace, Mailbox, ObjectType, Reference } from "../../core/contract/index.js";
import { useMailStore, useManagementStore, useNavigationStore, useWorkStore, type MailView, type Workspace } from "../../core/stores/index.js";
import type { IconName } from "../../styles/icons/iconSet.js";
import { hasBusinessModule, isOwnerOrAdmin } from "../activeWorkspace.js";
import { goToPeople } from "../nav.js";

export interface PaletteRow {
  id: string;
  label: string;
  hint?: string;
  icon: IconName;
  /** Shown at the row's right. */
  group: string;
  run(): void;
}

/** What the rows are built from. */
export interface PaletteSources {
  workspace: ActiveWorkspace | null;
  /** The workspace on screen. */
  shown: Workspace;
  objectTypes: readonly Pick<ObjectType, "key" | "namePlural">[];
  mailboxes: readonly Mailbox[];
  references: readonly Reference[];
}

const SHOWN_ROWS = 14;
const REFERENCE_ROWS = 12;

const mail = () => useMailStore.getState();
const navigation = () => useNavigationStore.getState();
const management = () => useManagementStore.getState();
const mailView = (id: string, label: string, icon: IconName, view: MailView): PaletteRow => ({
  id,
  label,
  icon,
  group: "Navigate",
  run: () => navigation().setView(view),
});

/** Every command the palette offers, in the order shown. */
export function paletteRows({ workspace, shown, objectTypes, mailboxes, references }: PaletteSources): PaletteRow[] {
  const business = hasBusinessModule(workspace);
  const admin = isOwnerOrAdmin(workspace);
  const rows: PaletteRow[] = [{ id: "compose", label: "New message", icon: "pen", group: "Actions", run: () => mail().openCompose() }];
  if (business) {
    rows.push(
      {
        id: "switch-workspace",
        label: shown === "mail" ? "Switch to Management" : "Switch to Mail",
        icon: "grid",
        group: "Navigate",
        run: () => management().toggleWorkspace(),
      },
      {
        id: "management-home",
        label: "Go to Business",
        icon: "grid",
        group: "Navigate",
        run() {
          management().setWorkspace("management");
          management().setView("today");
          void management().loadDashboard();
        },
      },
      ...objectTypes.map(
        (type): PaletteRow => ({
          id: `management-object-${type.key}`,
          label: `Go to ${type.namePlural}`,
          icon: "list",
          group: "Navigate",
          run() {
            management().setWorkspace("management");
            void management().openObject(type.key);
          },
        }),
      ),
    );
  }
  rows.push(
    { id: "inbox", label: "Go to Inbox", icon: "inbox", group: "Navigate", run: () => void mail().selectAllInboxes() },
    mailView("calendar", "Go to Calendar", "calendar", "calendar"),
    mailView("work", "Go to TODOs", "checkSquare", "work"),
    mailView("references", "Go to References", "hash", "references"),
    mailView("ask", "Ask Zarim", "sparkles", "ask"),
    { id: "contacts", label: "Go to Contacts", icon: "userCheck", group: "Navigate", run: goToPeople },
    mailView("settings", "Open Settings", "settings", "settings"),
    { id: "sync", label: "Sync mailboxes now", icon: "refresh", group: "Actions", run: () => void mail().refresh() },
  );
  if (admin) {
    rows.push(
      { id: "connect", label: "Connect a mailbox", icon: "plus", group: "Actions", run: () => mail().openConnectDialog(true) },
      { id: "invite", label: "Invite a colleague", icon: "users", group: "Actions", run: () => navigation().setView("team") },
    );
  }
  for (const mailbox of mailboxes) {
    rows.push({
      id: `mailbox:${mailbox.id}`,
      label: mailbox.displayName || mailbox.address,
      hint: mailbox.address,
      icon: mailbox.kind === "SHARED" ? "users" : "mail",
      group: "Mailboxes",
      run: () => void mail().selectMailbox(mailbox.id),
    });
  }
  for (const reference of references.slice(0, REFERENCE_ROWS)) {
    rows.push({
      id: `reference:${reference.id}`,
      label: reference.title,
      hint: reference.externalIds.map((external) => external.value).join(" · "),
      icon: "hash",
      group: "References",
      run() {
        navigation().setView("references");
        void useWorkStore.getState().openReference(reference.id);
      },
    });
  }
  return rows;
}

/** The rows whose label or hint holds the trimmed query, any letter case; at most 14. */
export function filterPaletteRows(rows: readonly PaletteRow[], query: string): PaletteRow[] {
  const needle = query.trim().toLowerCase();
  const matching = needle
    ? rows.filter((row) => row.label.toLowerCase().includes(needle) || (row.hint ?? "").toLowerCase().includes(needle))
    : rows;
  return matching.slice(0, SHOWN_ROWS);
}
