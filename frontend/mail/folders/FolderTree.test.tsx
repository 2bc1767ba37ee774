import { cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, describe, expect, test, vi } from "vitest";
import type { Folder } from "../../core/contract/index.js";
import { buildFolder } from "../../core/contract/fixtures/index.js";
import { buildFolderTree, folderSeparator, pruneFolderTree, type FolderNode } from "./buildFolderTree.js";
import { FolderTree } from "./FolderTree.js";

afterEach(cleanup);

const folder = (path: string, overrides: Partial<Folder> = {}) =>
  buildFolder({ path, name: path.split(/[/.]/).filter(Boolean).at(-1) ?? "", specialUse: "CUSTOM", unreadCount: 0, ...overrides });

/** Each node as "path(unread)" with its children's outline in brackets. */
const outline = (nodes: FolderNode[]): string[] =>
  nodes.map((node) => {
    const own = `${node.folder ? "" : "~"}${node.path}(${node.unread})`;
    return node.children.length ? `${own}[${outline(node.children).join(",")}]` : own;
  });

const mixed = () => [
  folder("Projects/2024"),
  folder("INBOX/Clients/Alpha", { unreadCount: 3 }),
  folder("INBOX", { specialUse: "INBOX", unreadCount: 2 }),
  folder("INBOX/Clients"),
];

describe("buildFolderTree", () => {
  test.each([
    ["paths with intermediate levels", mixed(), "/", ["INBOX(5)[INBOX/Clients(3)[INBOX/Clients/Alpha(3)]]", "~Projects(0)[Projects/2024(0)]"]],
    ["dotted paths", [folder("INBOX.Clients"), folder("INBOX", { unreadCount: 1 })], ".", ["INBOX(1)[INBOX.Clients(0)]"]],
    ["no separator at all", [folder("Beta"), folder("Alpha")], "/", ["Alpha(0)", "Beta(0)"]],
    ["a trailing separator", [folder("INBOX/")], "/", ["INBOX(0)"]],
  ] as const)("%s", (_case, folders, separator, expected) => {
    expect(folderSeparator(folders)).toBe(separator);
    expect(outline(buildFolderTree(folders, separator))).toEqual(expected);
  });

  test("a folder's own name wins over its last path part; an intermediate level takes the part", () => {
    const [inbox, projects] = buildFolderTree([folder("INBOX", { name: "Inbox" }), folder("Projects/2024", { name: "" })], "/");
    expect([inbox?.name, projects?.name, projects?.children[0]?.name]).toEqual(["Inbox", "Projects", "2024"]);
  });

  test("the filter keeps matching nodes and the levels that lead to them", () => {
    const tree = buildFolderTree(mixed(), "/");
    expect(outline(pruneFolderTree(tree, "  ALP "))).toEqual(["INBOX(5)[INBOX/Clients(3)[INBOX/Clients/Alpha(3)]]"]);
    expect(pruneFolderTree(tree, "zzz")).toEqual([]);
  });
});

describe("FolderTree", () => {
  const names = () => screen.queryAllByRole("button").filter((b) => b.classList.contains("folder-name")).map((b) => b.textContent);

  test("starts collapsed with rolled-up counts, and expands level by level", () => {
    render(<FolderTree folders={mixed()} activeFolderId={null} onSelect={() => {}} />);
    expect(names()).toEqual(["INBOX5", "Projects"]);
    expect(screen.getByTitle("Projects")).toHaveProperty("disabled", true);
    fireEvent.click(screen.getAllByRole("button", { name: "Expand" })[0] as HTMLElement);
    expect(names()).toEqual(["INBOX5", "Clients3", "Projects"]);
    expect(screen.getByRole("button", { name: "Collapse" }).getAttribute("aria-expanded")).toBe("true");
  });

  test("choosing a folder selects it; an intermediate level has no menu", () => {
    const onSelect = vi.fn();
    const folders = mixed();
    render(<FolderTree folders={folders} activeFolderId={folders[2]?.id ?? null} onSelect={onSelect} />);
    fireEvent.click(screen.getByTitle("INBOX"));
    expect(onSelect).toHaveBeenCalledWith(folders[2]?.id);
    expect(screen.getByTitle("INBOX").closest(".folder-row")?.classList.contains("is-active")).toBe(true);
    fireEvent.contextMenu(screen.getByTitle("Projects"));
    expect(screen.queryByRole("menu")).toBeNull();
  });

  test.each([
    [12, false],
    [13, true],
  ])("with %i folders the filter shows: %s", (count, shown) => {
    const folders = Array.from({ length: count }, (_, i) => folder(`F${i}`));
    render(<FolderTree folders={folders} activeFolderId={null} onSelect={() => {}} onNewFolder={() => {}} />);
    expect(screen.queryByRole("searchbox", { name: "Find a folder" }) !== null).toBe(shown);
  });

  test("filtering opens the matching branch, hides the new-folder entry and says when nothing matches", () => {
    const folders = [...mixed(), ...Array.from({ length: 10 }, (_, i) => folder(`Other ${i}`))];
    render(<FolderTree folders={folders} activeFolderId={null} onSelect={() => {}} onNewFolder={() => {}} />);
    const filter = screen.getByRole("searchbox", { name: "Find a folder" });
    fireEvent.change(filter, { target: { value: "alp" } });
    expect(names()).toEqual(["INBOX5", "Clients3", "Alpha3"]);
    expect(screen.queryByText("New folder")).toBeNull();
    fireEvent.change(filter, { target: { value: "nothing like it" } });
    expect(screen.getByText("No folder matches that.")).toBeTruthy();
  });

  test("the folder menu offers rename and delete only on the user's own folders", () => {
    const onCommand = vi.fn();
    const folders = mixed();
    render(<FolderTree folders={folders} activeFolderId={null} onSelect={() => {}} onCommand={onCommand} />);
    fireEvent.contextMenu(screen.getByTitle("INBOX"));
    const menu = screen.getByRole("menu");
    expect(menu.textContent).toContain("INBOX");
    const item = (name: string) => within(screen.getByRole("menu")).getByRole("menuitem", { name });
    expect([item("Rename"), item("Delete folder")].map((b) => (b as HTMLButtonElement).disabled)).toEqual([true, true]);
    fireEvent.click(item("New folder inside"));
    expect(onCommand).toHaveBeenCalledWith("new", folders[2]);
    fireEvent.click(screen.getAllByRole("button", { name: "Expand" })[0] as HTMLElement);
    fireEvent.contextMenu(screen.getByTitle("INBOX/Clients"));
    fireEvent.click(item("Delete folder"));
    expect(onCommand).toHaveBeenLastCalledWith("delete", folders[3]);
  });

  test("draws nothing without folders", () => {
    const { container } = render(<FolderTree folders={[]} activeFolderId={null} onSelect={() => {}} />);
    expect(container.innerHTML).toBe("");
  });
});
