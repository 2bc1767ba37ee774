import { useMemo, useState, type MouseEvent } from "react";
import type { Folder } from "../../core/contract/index.js";
import { ContextMenu, useContextMenuTrigger, type ContextMenuSection } from "../../shell/ContextMenu.js";
import { Icon } from "../../styles/icons/Icon.js";
import { buildFolderTree, folderSeparator, pruneFolderTree, type FolderNode } from "./buildFolderTree.js";

export type FolderCommand = "new" | "rename" | "delete";

export interface FolderTreeProps {
  folders: Folder[];
  activeFolderId: string | null;
  onSelect: (folderId: string) => void;
  onCommand?: (command: FolderCommand, folder: Folder) => void;
  onNewFolder?: () => void;
}

/** Above this many folders the tree offers a filter. */
const FILTER_FROM = 12;

function folderMenu(folder: Folder, props: FolderTreeProps): ContextMenuSection[] {
  const custom = folder.specialUse === "CUSTOM";
  const command = (name: FolderCommand) => () => props.onCommand?.(name, folder);
  return [
    {
      items: [
        { id: "open", label: "Open", icon: "inbox", onSelect: () => props.onSelect(folder.id) },
        { id: "new", label: "New folder inside", icon: "plus", onSelect: command("new") },
        { id: "rename", label: "Rename", icon: "pen", disabled: !custom, onSelect: command("rename") },
      ],
    },
    { items: [{ id: "delete", label: "Delete folder", icon: "trash", danger: true, disabled: !custom, onSelect: command("delete") }] },
  ];
}

interface RowsProps {
  nodes: FolderNode[];
  depth: number;
  expanded: ReadonlySet<string>;
  filtering: boolean;
  activeFolderId: string | null;
  onToggle: (path: string) => void;
  onSelect: (folderId: string) => void;
  onMenu: (event: MouseEvent, folder: Folder) => void;
}

function FolderRows({ nodes, depth, ...rest }: RowsProps) {
  const { expanded, filtering, activeFolderId, onToggle, onSelect, onMenu } = rest;
  return nodes.map((node) => {
    const parent = node.children.length > 0;
    const open = parent && (filtering || expanded.has(node.path));
    const folder = node.folder;
    const active = folder !== null && folder.id === activeFolderId;
    return (
      <li key={node.path}>
        <div
          className={active ? "folder-row is-active" : "folder-row"}
          style={{ paddingLeft: 8 + 12 * depth }}
          onContextMenu={folder ? (event) => onMenu(event, folder) : undefined}
        >
          {parent ? (
            <button
              type="button"
              className="folder-twisty"
              aria-label={open ? "Collapse" : "Expand"}
              aria-expanded={open}
              onClick={() => onToggle(node.path)}
            >
              <Icon name={open ? "chevronDown" : "chevronRight"} size={12} />
            </button>
          ) : (
            <span className="folder-twisty" />
          )}
          <button
            type="button"
            className="folder-name"
            title={node.path}
            disabled={!folder}
            onClick={folder ? () => onSelect(folder.id) : undefined}
          >
            <Icon name={open ? "folderOpen" : "folder"} size={15} />
            <span className="folder-label">{node.name}</span>
            {node.unread > 0 && <span className="nav-badge">{node.unread}</span>}
          </button>
        </div>
        {open && (
          <ul className="folder-children">
            <FolderRows nodes={node.children} depth={depth + 1} {...rest} />
          </ul>
        )}
      </li>
    );
  });
}

/** One mailbox's folders as a collapsible tree with rolled-up unread counts. */
export function FolderTree(props: FolderTreeProps) {
  const { folders, activeFolderId, onSelect, onNewFolder } = props;
  const [expanded, setExpanded] = useState<ReadonlySet<string>>(() => new Set());
  const [filter, setFilter] = useState("");
  const [sectionOpen, setSectionOpen] = useState(true);
  const menu = useContextMenuTrigger<Folder>();

  const separator = folderSeparator(folders);
  const tree = useMemo(() => buildFolderTree(folders, separator), [folders, separator]);
  const shown = useMemo(() => pruneFolderTree(tree, filter), [tree, filter]);
  const filtering = filter.trim() !== "";

  if (folders.length === 0) return null;

  const toggle = (path: string) =>
    setExpanded((paths) => {
      const next = new Set(paths);
      if (!next.delete(path)) next.add(path);
      return next;
    });

  return (
    <section className="folder-section">
      <button type="button" className="sidebar-section-head" onClick={() => setSectionOpen(!sectionOpen)}>
        <Icon name={sectionOpen ? "chevronDown" : "chevronRight"} size={12} />
        Folders
        <span className="sidebar-section-count">{folders.length}</span>
      </button>
      {sectionOpen && (
        <>
          {folders.length > FILTER_FROM && (
            <input
              className="folder-filter"
              type="search"
              placeholder="Find a folder"
              aria-label="Find a folder"
              value={filter}
              onChange={(event) => setFilter(event.target.value)}
            />
          )}
          <div className="folder-tree">
            <ul className="folder-list">
              <FolderRows
                nodes={shown}
                depth={0}
                expanded={expanded}
                filtering={filtering}
                activeFolderId={activeFolderId}
                onToggle={toggle}
                onSelect={onSelect}
                onMenu={menu.open}
              />
            </ul>
          </div>
          {filtering && shown.length === 0 && <p className="muted">No folder matches that.</p>}
          {onNewFolder && filter === "" && (
            <button type="button" className="mailbox-row mailbox-add" onClick={onNewFolder}>
              <Icon name="plus" size={15} />
              New folder
            </button>
          )}
        </>
      )}
      {menu.menu && (
        <ContextMenu
          x={menu.menu.x}
          y={menu.menu.y}
          header={menu.menu.target.path}
          sections={folderMenu(menu.menu.target, props)}
          onClose={menu.close}
        />
      )}
    </section>
  );
}
