import { useEffect, useMemo, useRef, useState, type KeyboardEvent } from "react";
import type { ObjectType } from "../../core/contract/index.js";
import { useSessionStore } from "../../core/session/sessionStore.js";
import { useMailStore, useManagementStore, useNavigationStore, useWorkStore } from "../../core/stores/index.js";
import { Icon } from "../../styles/icons/Icon.js";
import { activeWorkspaceOf } from "../activeWorkspace.js";
import { Dialog } from "../dialog/index.js";
import { formatShortcut, getShortcutPreset, shortcutActions } from "../shortcuts/index.js";
import { useRead } from "../useRead.js";
import { filterPaletteRows, paletteRows, type PaletteRow } from "./paletteRows.js";

const noObjectTypes: readonly ObjectType[] = [];
const footActions = new Set<string>(["reply", "archive", "next", "new-todo"]);

const close = () => useNavigationStore.getState().openPalette(false);

function usePaletteRows(): PaletteRow[] {
  // The commands read the workspace themselves; a change of it builds the rows again.
  const workspace = useSessionStore((state) => activeWorkspaceOf(state));
  const shown = useManagementStore((state) => state.workspace);
  // The record types are offered in Business only; the mail side reads nothing of it.
  const overview = useRead((api) => (shown === "management" ? api.managementOverview() : Promise.resolve(null)), [shown]);
  const objectTypes = overview.data?.objectTypes ?? noObjectTypes;
  const mailboxes = useMailStore((state) => state.mailboxes);
  const references = useWorkStore((state) => state.references);
  return useMemo(
    () => paletteRows({ shown, objectTypes, mailboxes, references }),
    // eslint-disable-next-line react-hooks/exhaustive-deps -- the workspace is a trigger, not an input
    [workspace, shown, objectTypes, mailboxes, references],
  );
}

/** The modal list of everything to jump to or start, filtered by typing; mounted while the palette flag is set. */
export function CommandPalette() {
  const rows = usePaletteRows();
  const [query, setQuery] = useState("");
  const [active, setActive] = useState(0);
  const field = useRef<HTMLInputElement>(null);
  const shown = filterPaletteRows(rows, query);
  const preset = getShortcutPreset();

  useEffect(() => field.current?.focus(), []);

  const run = (row: PaletteRow | undefined) => {
    if (!row) return;
    close();
    row.run();
  };

  const onKeyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key === "ArrowDown") setActive(Math.max(0, Math.min(active + 1, shown.length - 1)));
    else if (event.key === "ArrowUp") setActive(Math.max(active - 1, 0));
    else if (event.key === "Enter") run(shown[active]);
    else return;
    event.preventDefault();
  };

  return (
    <Dialog className="palette" label="Command palette" onEscape={close} onBackdrop={close}>
      <div className="palette-input">
        <Icon name="search" />
        <input
          ref={field}
          value={query}
          placeholder="Type a command, mailbox or reference…"
          onChange={(event) => {
            setQuery(event.target.value);
            setActive(0);
          }}
          onKeyDown={onKeyDown}
        />
        <kbd>Esc</kbd>
      </div>
      <ul className="palette-list">
        {shown.length === 0 ? (
          <li className="palette-empty">Nothing matches that.</li>
        ) : (
          shown.map((row, index) => (
            <li key={row.id}>
              <button
                type="button"
                className={index === active ? "palette-row is-active" : "palette-row"}
                onMouseEnter={() => setActive(index)}
                onClick={() => run(row)}
              >
                <Icon name={row.icon} />
                <span className="palette-label">{row.label}</span>
                {row.hint && <span className="palette-hint">{row.hint}</span>}
                <span className="palette-group">{row.group}</span>
              </button>
            </li>
          ))
        )}
      </ul>
      <div className="palette-foot">
        {shortcutActions
          .filter((action) => footActions.has(action.id))
          .map((action) => (
            <span key={action.id}>
              <kbd>{formatShortcut(action.id, preset)}</kbd> {action.label}
            </span>
          ))}
      </div>
    </Dialog>
  );
}
