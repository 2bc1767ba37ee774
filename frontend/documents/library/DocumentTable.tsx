import { useEffect, useRef, type KeyboardEvent, type MouseEvent } from "react";
import type { StoredFile } from "../../core/contract/index.js";
import { formatDate } from "../../shell/dates.js";
import { WindowedRows } from "../../shell/windowedList/index.js";
import { formatBytes } from "../../styles/settings/formatBytes.js";
import { categoryLabel, dragData, nameBadge } from "./libraryRules.js";

export interface DocumentTableProps {
  files: readonly StoredFile[];
  selectedId: string | null;
  onSelect: (file: StoredFile) => void;
  onOpen: (file: StoredFile) => void;
  onMenu: (event: MouseEvent, file: StoredFile) => void;
  /** The pointer came onto the row: its download address is wanted before a drag starts. */
  onHover: (file: StoredFile) => void;
  /** The row's download address when one is held and still good. */
  heldAddress: (file: StoredFile) => string | null;
}

/** Height of a document's row, taken until it is drawn. */
const DOCUMENT_ROW = 45;
const fileKey = (file: StoredFile) => file.id;

/**
 * The documents as rows: selected by a click or the arrow keys, opened by a double click or
 * Enter, dragged out to mail or the desktop. One row at a time is in the tab order: the
 * selected one, else the first.
 */
export function DocumentTable({ files, selectedId, onSelect, onOpen, onMenu, onHover, heldAddress }: DocumentTableProps) {
  const table = useRef<HTMLTableElement>(null);
  const selectedIndex = files.findIndex((file) => file.id === selectedId);
  const focusIndex = Math.max(0, selectedIndex);

  // The selection moved by the keyboard takes the focus with it.
  useEffect(() => {
    const holder = table.current;
    if (!holder?.contains(document.activeElement) || selectedId === null) return;
    holder.querySelector<HTMLElement>("tbody tr.is-selected")?.focus();
  }, [selectedId]);

  const keyDown = (event: KeyboardEvent<HTMLTableRowElement>, file: StoredFile, index: number) => {
    if (event.key === "Enter") onOpen(file);
    else if (event.key === "ArrowDown" || event.key === "ArrowUp") {
      const next = files[Math.min(files.length - 1, Math.max(0, index + (event.key === "ArrowDown" ? 1 : -1)))];
      if (next) onSelect(next);
    } else if (event.key === "Home" || event.key === "End") {
      const next = event.key === "Home" ? files[0] : files.at(-1);
      if (next) onSelect(next);
    } else return;
    event.preventDefault();
  };

  return (
    <table ref={table} className="data-table doc-table" aria-rowcount={files.length + 1} aria-label="Documents">
      <thead>
        <tr>
          <th>Name</th>
          <th>Type</th>
          <th>Size</th>
          <th>Kept</th>
        </tr>
      </thead>
      <WindowedRows as="tbody" columns={4} rows={files} keyOf={fileKey} estimate={DOCUMENT_ROW} selected={selectedIndex}>
        {(file, index, place) => {
          const badge = nameBadge(file.filename);
          return (
            <tr
              key={file.id}
              {...place}
              className={file.id === selectedId ? "is-selected" : undefined}
              aria-selected={file.id === selectedId}
              tabIndex={index === focusIndex ? 0 : -1}
              draggable
              onClick={() => onSelect(file)}
              onFocus={() => {
                if (file.id !== selectedId) onSelect(file);
              }}
              onKeyDown={(event) => keyDown(event, file, index)}
              onDoubleClick={() => onOpen(file)}
              onContextMenu={(event) => onMenu(event, file)}
              onPointerEnter={() => onHover(file)}
              onDragStart={(event) => {
                for (const [type, value] of dragData(file, heldAddress(file))) event.dataTransfer.setData(type, value);
                event.dataTransfer.effectAllowed = "copy";
              }}
            >
              <td>
                <span className="doc-name">
                  <span className={`doc-badge is-${badge}`}>{badge.toUpperCase()}</span>
                  <span className="doc-filename" title={file.filename} dir="auto">
                    {file.filename}
                  </span>
                </span>
              </td>
              <td>
                <span className="pill muted-pill">{categoryLabel(file.category)}</span>
              </td>
              <td>{formatBytes(file.sizeBytes)}</td>
              <td>{formatDate(file.createdAt)}</td>
            </tr>
          );
        }}
      </WindowedRows>
    </table>
  );
}
