import type { Mailbox, ObjectType, Reference } from "../../core/contract/index.js";
import { useMailStore, type Workspace } from "../../core/stores/index.js";
import type { IconName } from "../../styles/icons/iconSet.js";
import {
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
  openSettings,
  switchWorkspace,
  syncNow,
  type Command,
} from "../commands/index.js";
import { goToObjectRecords, openReference } from "../nav.js";

export interface PaletteRow {
  id: string;
  label: string;
  hint?: string;
  icon: IconName;
  /** Shown at the row's right. */
  group: string;
  run(): void;
}

/** What the rows are built from, besides the active workspace that the commands read. */
export interface PaletteSources {
  /** The workspace on screen. */
  shown: Workspace;
  objectTypes: readonly Pick<ObjectType, "key" | "namePlural">[];
  mailboxes: readonly Mailbox[];
  references: readonly Reference[];
}

const SHOWN_ROWS = 14;
const REFERENCE_ROWS = 12;

/** The command's row, in the palette's own words where it has them; none while the command cannot run. */
const commandRow = (command: Command, icon: IconName, group: string, own: Partial<Pick<PaletteRow, "id" | "label">> = {}): PaletteRow[] =>
  command.enabled() ? [{ id: command.id, label: command.label, icon, group, ...own, run: () => void command.run() }] : [];

/** Every command the palette offers, in the order shown. */
export function paletteRows({ shown, objectTypes, mailboxes, references }: PaletteSources): PaletteRow[] {
  const referencesLabel = goToReferences.label;
  // A record type named as the workspace names its references (both "Shipments") would give two rows of
  // one label that go to different screens: the record type's row says where it goes.
  const objectLabel = (namePlural: string) => {
    const label = `Go to ${namePlural}`;
    return label.toLowerCase() === referencesLabel.toLowerCase() ? `${label} in Business` : label;
  };
  const objectRows = businessOn()
    ? objectTypes.map(
        (type): PaletteRow => ({
          id: `management-object-${type.key}`,
          label: objectLabel(type.namePlural),
          icon: "list",
          group: "Navigate",
          run: () => goToObjectRecords(type.key),
        }),
      )
    : [];
  return [
    ...commandRow(compose, "pen", "Actions", { label: "New message" }),
    ...commandRow(switchWorkspace, "grid", "Navigate", { label: shown === "mail" ? "Switch to Management" : "Switch to Mail" }),
    ...commandRow(goToBusiness, "grid", "Navigate"),
    ...objectRows,
    ...commandRow(goToInbox, "inbox", "Navigate", { id: "inbox" }),
    ...commandRow(goToCalendar, "calendar", "Navigate"),
    ...commandRow(goToTodos, "checkSquare", "Navigate", { id: "work" }),
    ...commandRow(goToReferences, "hash", "Navigate", { id: "references" }),
    ...commandRow(goToAsk, "sparkles", "Navigate", { id: "ask", label: "Ask Zarim" }),
    ...commandRow(goToContacts, "userCheck", "Navigate"),
    ...commandRow(openSettings, "settings", "Navigate"),
    ...commandRow(syncNow, "refresh", "Actions"),
    ...commandRow(connectMailbox, "plus", "Actions"),
    ...commandRow(inviteColleague, "users", "Actions"),
    ...mailboxes.map(
      (mailbox): PaletteRow => ({
        id: `mailbox:${mailbox.id}`,
        label: mailbox.displayName || mailbox.address,
        hint: mailbox.address,
        icon: mailbox.kind === "SHARED" ? "users" : "mail",
        group: "Mailboxes",
        run: () => void useMailStore.getState().selectMailbox(mailbox.id),
      }),
    ),
    ...references.slice(0, REFERENCE_ROWS).map(
      (reference): PaletteRow => ({
        id: `reference:${reference.id}`,
        label: reference.title,
        hint: reference.externalIds.map((external) => external.value).join(" · "),
        icon: "hash",
        group: "References",
        run: () => void openReference(reference.id),
      }),
    ),
  ];
}

/** The rows whose label or hint holds the trimmed query, any letter case; at most 14. */
export function filterPaletteRows(rows: readonly PaletteRow[], query: string): PaletteRow[] {
  const needle = query.trim().toLowerCase();
  const matching = needle
    ? rows.filter((row) => row.label.toLowerCase().includes(needle) || (row.hint ?? "").toLowerCase().includes(needle))
    : rows;
  return matching.slice(0, SHOWN_ROWS);
}
