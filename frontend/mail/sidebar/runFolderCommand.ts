import { apiClient, type ApiClient } from "../../core/api/index.js";
import { fieldProblem, FOLDER_PATH_MAX, FolderPath, type Folder } from "../../core/contract/index.js";
import type { FolderCommand } from "../folders/FolderTree.js";
import type { FolderNameQuestion } from "./FolderNameDialog.js";
import { errorText } from "../../core/errorText.js";
import { translate, type Translate } from "../../core/i18n/index.js";
import { useMailStore } from "../../core/stores/index.js";

/** What a folder command reaches: the folder operations, the dialogs and the mail store. */
export interface FolderCommandKit {
  api: Pick<ApiClient, "createFolder" | "renameFolder" | "deleteFolder" | "folderOperation">;
  confirm(text: string): boolean;
  /** Asks for a name; null when the user cancels. */
  askName(question: FolderNameQuestion): Promise<string | null>;
  alert(text: string): void;
  text: Translate;
  /** Shows what the mail server now holds: the folders and the mail. */
  refresh(): Promise<void>;
}

/** The kit of the main window, whose side bar asks for names with `askName`. */
export const windowFolderKit = (askName: FolderCommandKit["askName"]): FolderCommandKit => ({
  api: apiClient,
  confirm: (text) => window.confirm(text),
  askName,
  alert: (text) => window.alert(text),
  text: translate,
  async refresh() {
    await useMailStore.getState().reloadFolders();
    await useMailStore.getState().refresh();
  },
});

export const POLL_EVERY_MS = 1_200;
export const POLL_DEADLINE_MS = 60_000;

/** The record that stands for "no parent" when a top-level folder is made. */
export const topLevelFolder = (mailboxId: string): Folder => ({
  id: "",
  mailboxId,
  name: "",
  path: "",
  specialUse: "CUSTOM",
  unreadCount: 0,
  totalCount: 0,
});

const wait = (ms: number) => new Promise<void>((resolve) => setTimeout(resolve, ms));

/**
 * What is wrong with the name typed for a folder at `path`, in the name's own terms: the room the
 * name has is what the path's limit leaves after the folders above it.
 */
function folderNameProblem(name: string, path: string): string | null {
  if (path.length > FOLDER_PATH_MAX) return `Folder name: at most ${FOLDER_PATH_MAX - (path.length - name.length)} characters`;
  return fieldProblem("Folder name", FolderPath, path);
}

/** Asks for a name to stand after `parent` (the folders above it and the separator): trimmed, or null. */
async function askName(kit: FolderCommandKit, question: string, parent: string, initial = ""): Promise<string | null> {
  const answer = await kit.askName({
    question,
    initial,
    maxLength: Math.max(FOLDER_PATH_MAX - parent.length, 0),
    problem: (name) => folderNameProblem(name, parent + name),
  });
  return answer?.trim() || null;
}

type Send = () => Promise<{ operationId: string }>;

/** Asks the user what the command needs: the request to send, or null when the user stopped or nothing changes. */
async function request(command: FolderCommand, folder: Folder, kit: FolderCommandKit): Promise<Send | null> {
  const separator = folder.path.includes("/") ? "/" : ".";
  const { api, text } = kit;
  if (command === "delete") {
    return kit.confirm(text("folder.deleteConfirm", { name: folder.name })) ? () => api.deleteFolder(folder.id) : null;
  }
  if (command === "rename") {
    const cut = folder.path.lastIndexOf(separator);
    const parent = cut < 0 ? "" : folder.path.slice(0, cut + 1);
    const answer = await askName(kit, text("folder.renamePrompt"), parent, folder.name);
    if (!answer || answer === folder.name) return null;
    return checked(answer, parent + answer, kit, (path) => api.renameFolder(folder.id, path));
  }
  const question = folder.path === "" ? text("folder.newTop") : text("folder.newInside", { name: folder.name });
  const parent = folder.path === "" ? "" : folder.path + separator;
  const answer = await askName(kit, question, parent);
  if (!answer) return null;
  return checked(answer, parent + answer, kit, (path) => api.createFolder(folder.mailboxId, path));
}

/** The request for the path, or null once the user is told what is wrong with the name. */
function checked(name: string, path: string, kit: FolderCommandKit, send: (path: string) => Promise<{ operationId: string }>): Send | null {
  const problem = folderNameProblem(name, path);
  if (!problem) return () => send(path);
  kit.alert(problem);
  return null;
}

/** Polls a folder operation on the mail server until it ends or the deadline passes. */
async function follow(operationId: string, kit: FolderCommandKit): Promise<void> {
  const deadline = Date.now() + POLL_DEADLINE_MS;
  for (;;) {
    await wait(POLL_EVERY_MS);
    const answer = await kit.api.folderOperation(operationId).catch(() => null);
    if (answer?.state === "DONE") return;
    if (answer?.state === "FAILED") {
      kit.alert(answer.error || kit.text("folder.refused"));
      return;
    }
    if (Date.now() > deadline) {
      kit.alert(kit.text("folder.slow"));
      return;
    }
  }
}

/** Creates, renames or deletes a folder on the mail server, follows the change, then refreshes the mail. */
export async function runFolderCommand(
  command: FolderCommand,
  folder: Folder,
  kit: FolderCommandKit,
): Promise<void> {
  const send = await request(command, folder, kit);
  if (!send) return;
  // A request the server refuses (a name too long, a folder that exists) says why.
  const started = await send().catch((failure: unknown) => {
    kit.alert(errorText(failure, kit.text("folder.refused")));
    return null;
  });
  if (!started) return;
  await follow(started.operationId, kit);
  await kit.refresh();
}
