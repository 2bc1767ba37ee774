import type { Folder } from "../../core/contract/index.js";

export interface FolderNode {
  /** None when the path is only a level that no folder of the list names. */
  folder: Folder | null;
  name: string;
  path: string;
  children: FolderNode[];
  /** Unread messages of this folder and its whole subtree. */
  unread: number;
}

export type FolderSeparator = "/" | ".";

/** The separator of a mailbox's paths: that of the first path holding either, "/" when none does. */
export function folderSeparator(folders: readonly Folder[]): FolderSeparator {
  const first = folders.find((folder) => folder.path.includes("/") || folder.path.includes("."));
  return first && !first.path.includes("/") ? "." : "/";
}

function rollUp(node: FolderNode): number {
  node.unread = (node.folder?.unreadCount ?? 0) + node.children.reduce((sum, child) => sum + rollUp(child), 0);
  return node.unread;
}

/** The top-level nodes of the folders' path hierarchy, each level in path order. */
export function buildFolderTree(folders: readonly Folder[], separator: FolderSeparator): FolderNode[] {
  const top: FolderNode[] = [];
  const nodes = new Map<string, FolderNode>();
  const sorted = [...folders].sort((a, b) => a.path.localeCompare(b.path));
  for (const folder of sorted) {
    const parts = folder.path.split(separator).filter((part) => part !== "");
    let level = top;
    parts.forEach((part, index) => {
      const path = parts.slice(0, index + 1).join(separator);
      let node = nodes.get(path);
      if (!node) {
        node = { folder: null, name: part, path, children: [], unread: 0 };
        nodes.set(path, node);
        level.push(node);
      }
      if (index === parts.length - 1) {
        node.folder = folder;
        node.name = folder.name || part;
      }
      level = node.children;
    });
  }
  top.forEach(rollUp);
  return top;
}

/** The nodes whose name holds the filter text, with the levels that lead to them. */
export function pruneFolderTree(nodes: readonly FolderNode[], filter: string): FolderNode[] {
  const text = filter.trim().toLowerCase();
  if (text === "") return [...nodes];
  return nodes.flatMap((node) => {
    const children = pruneFolderTree(node.children, text);
    return node.name.toLowerCase().includes(text) || children.length > 0 ? [{ ...node, children }] : [];
  });
}
