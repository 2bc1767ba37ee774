import { useEffect, useRef, useState } from "react";
import type { Folder } from "../../core/contract/index.js";
import { useMailStore } from "../../core/stores/index.js";
import { Icon } from "../../styles/icons/Icon.js";

export interface MoveMenuProps {
  emailIds: string[];
  /** Only the icon. */
  compact?: boolean;
  onMoved?: () => void;
}

const MOST_LISTED = 60;

/** The mailboxes the messages are in, as far as the list and the open message tell. */
export function sourceMailboxes(
  emailIds: readonly string[],
  rows: readonly { id: string; mailboxId: string }[],
  open: { id: string; mailboxId: string } | null,
): Set<string> {
  const ids = new Set(emailIds);
  const sources = new Set(rows.filter((row) => ids.has(row.id)).map((row) => row.mailboxId));
  if (open && ids.has(open.id)) sources.add(open.mailboxId);
  return sources;
}

/** The folders a move may go to, in store order: the source mailboxes' folders but drafts, matching the search. */
export function moveCandidates(folders: readonly Folder[], sources: ReadonlySet<string>, search: string): Folder[] {
  const text = search.trim().toLowerCase();
  return folders
    .filter((folder) => sources.size === 0 || sources.has(folder.mailboxId))
    .filter((folder) => folder.specialUse !== "DRAFTS")
    .filter((folder) => text === "" || folder.path.toLowerCase().includes(text))
    .slice(0, MOST_LISTED);
}

/** "Move to": a folder picker for messages of one mailbox. */
export function MoveMenu({ emailIds, compact = false, onMoved }: MoveMenuProps) {
  const rows = useMailStore((s) => s.messages);
  const open = useMailStore((s) => s.selectedMessage);
  const allFolders = useMailStore((s) => s.allFolders);
  const [shown, setShown] = useState(false);
  const [search, setSearch] = useState("");
  const box = useRef<HTMLDivElement>(null);

  useEffect(() => {
    if (!shown) return;
    const outside = (event: MouseEvent) => {
      if (!(event.target instanceof Node) || !box.current?.contains(event.target)) setShown(false);
    };
    document.addEventListener("mousedown", outside);
    return () => document.removeEventListener("mousedown", outside);
  }, [shown]);

  if (emailIds.length === 0) return null;
  const sources = sourceMailboxes(emailIds, rows, open);
  const mixed = sources.size > 1;
  const candidates = shown ? moveCandidates(allFolders, sources, search) : [];

  const choose = async (folder: Folder) => {
    setShown(false);
    await useMailStore.getState().moveTo(emailIds, folder.id);
    onMoved?.();
  };

  return (
    <div className="move-to" ref={box}>
      <button
        type="button"
        className={compact ? "icon-button" : undefined}
        disabled={mixed}
        title={mixed ? "These are in different mailboxes" : "Move to a folder"}
        aria-label="Move to a folder"
        aria-expanded={shown}
        onClick={() => {
          setSearch("");
          setShown(!shown);
        }}
      >
        <Icon name="folder" size={15} />
        {!compact && "Move to"}
      </button>
      {shown && (
        <div className="move-to-menu">
          <input
            type="search"
            placeholder="Find a folder…"
            aria-label="Find a folder"
            autoFocus
            value={search}
            onChange={(event) => setSearch(event.target.value)}
          />
          {candidates.length === 0 ? (
            <p className="muted">No folder matches that.</p>
          ) : (
            <ul>
              {candidates.map((folder) => (
                <li key={folder.id}>
                  <button type="button" onClick={() => void choose(folder)}>
                    <Icon name={folder.specialUse === "CUSTOM" ? "folder" : "archive"} size={14} />
                    <span>{folder.path}</span>
                  </button>
                </li>
              ))}
            </ul>
          )}
        </div>
      )}
    </div>
  );
}
