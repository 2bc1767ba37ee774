import { afterEach, describe, expect, test, vi } from "vitest";
import type { Folder } from "../../core/contract/index.js";
import { buildFolder } from "../../core/contract/fixtures/index.js";
import { translate } from "../../core/i18n/index.js";
import { POLL_DEADLINE_MS, POLL_EVERY_MS, runFolderCommand, topLevelFolder, type FolderCommandKit } from "./runFolderCommand.js";

afterEach(() => vi.useRealTimers());

/** A kit whose dialogs answer as told and whose operations finish at once unless told otherwise. */
function kit(answers: { prompt?: string | null; confirm?: boolean; poll?: () => Promise<{ state: string; error?: string | null }>; send?: () => Promise<{ operationId: string }> } = {}) {
  const send = answers.send ?? (async () => ({ operationId: "op-1" }));
  const made: FolderCommandKit = {
    api: {
      createFolder: vi.fn(send),
      renameFolder: vi.fn(send),
      deleteFolder: vi.fn(send),
      folderOperation: vi.fn(answers.poll ?? (async () => ({ state: "DONE" }))),
    },
    confirm: vi.fn(() => answers.confirm ?? true),
    askName: vi.fn(async () => (answers.prompt === undefined ? "Archive 2024" : answers.prompt)),
    alert: vi.fn(),
    text: translate,
    refresh: vi.fn(async () => {}),
  };
  return made;
}

const custom = (path: string, name = path.split(/[/.]/).at(-1) ?? path): Folder =>
  buildFolder({ path, name, specialUse: "CUSTOM", mailboxId: "00000000-0000-4000-8000-00000000aaaa" });

async function settled<T>(work: Promise<T>): Promise<T> {
  await vi.runAllTimersAsync();
  return work;
}

describe("runFolderCommand: what is asked and sent", () => {
  test.each([
    ["rename a nested folder", "rename", custom("Projects/2024"), "Archive 2024", ["renameFolder", "Projects/Archive 2024"]],
    ["rename a dotted folder", "rename", custom("Projects.2024"), "Archive 2024", ["renameFolder", "Projects.Archive 2024"]],
    ["rename a top-level folder", "rename", custom("Clients"), "  Archive 2024 ", ["renameFolder", "Archive 2024"]],
    ["a new folder inside a top-level one", "new", custom("Projects"), "New name", ["createFolder", "Projects.New name"]],
    ["a new folder inside a nested one", "new", custom("INBOX/Clients"), "Alpha", ["createFolder", "INBOX/Clients/Alpha"]],
    ["a new top-level folder", "new", topLevelFolder("00000000-0000-4000-8000-00000000aaaa"), " Ideas ", ["createFolder", "Ideas"]],
    ["a rename to the same name", "rename", custom("Projects/2024"), "2024", null],
    ["a prompt answered with spaces", "new", custom("Projects"), "   ", null],
    ["a cancelled prompt", "rename", custom("Projects/2024"), null, null],
  ] as const)("%s", async (_case, command, folder, answer, sent) => {
    vi.useFakeTimers();
    const made = kit({ prompt: answer });
    await settled(runFolderCommand(command, folder, made));
    const calls = Object.entries(made.api).flatMap(([name, fn]) =>
      name === "folderOperation" ? [] : (fn as ReturnType<typeof vi.fn>).mock.calls.map((args) => [name, args.at(-1)]),
    );
    expect(calls).toEqual(sent ? [sent] : []);
    expect(made.refresh).toHaveBeenCalledTimes(sent ? 1 : 0);
  });

  test.each([
    ["a new folder names its parent; the name has what the parent's path and separator leave", "new", custom("Projects"), 'Name for the new folder inside "Projects"', "", 255 - "Projects.".length],
    ["a new top-level folder has the whole path", "new", topLevelFolder("m"), "Name for the new folder", "", 255],
    ["a rename starts from the name and has what the folders above leave", "rename", custom("Projects/2024"), "Rename this folder to", "2024", 255 - "Projects/".length],
    ["a top-level rename has the whole path", "rename", custom("Clients"), "Rename this folder to", "Clients", 255],
  ] as const)("%s", async (_case, command, folder, question, initial, maxLength) => {
    const made = kit({ prompt: null });
    await runFolderCommand(command, folder, made);
    expect(vi.mocked(made.askName).mock.calls).toEqual([[{ question, initial, maxLength, problem: expect.any(Function) }]]);
  });

  test("delete asks first and stops when the user declines", async () => {
    vi.useFakeTimers();
    const declined = kit({ confirm: false });
    await settled(runFolderCommand("delete", custom("Projects/2024"), declined));
    expect(declined.confirm).toHaveBeenCalledWith(
      'Delete "2024" from the mail server?\n\nEverything inside it is deleted too, on the server itself. This cannot be undone from Zarim.',
    );
    expect([declined.api.deleteFolder, declined.refresh].map((fn) => vi.mocked(fn).mock.calls.length)).toEqual([0, 0]);
    const accepted = kit();
    const folder = custom("Projects/2024");
    await settled(runFolderCommand("delete", folder, accepted));
    expect(accepted.api.deleteFolder).toHaveBeenCalledWith(folder.id);
    expect(accepted.refresh).toHaveBeenCalledTimes(1);
  });
});

describe("runFolderCommand: following the operation", () => {
  test.each([
    ["a refusal of the request says why and refreshes nothing", { send: async () => Promise.reject(new Error("Path: at most 255 characters")) }, ["Path: at most 255 characters"], 0],
    ["a refusal without a reason", { send: async () => Promise.reject(new Error("")) }, ["The mail server refused that."], 0],
    ["a failed operation shows the server's reason", { poll: async () => ({ state: "FAILED", error: "Folder is not empty" }) }, ["Folder is not empty"], 1],
    ["a failed operation without a reason", { poll: async () => ({ state: "FAILED", error: null }) }, ["The mail server refused that."], 1],
    ["an operation that stays pending", { poll: async () => ({ state: "RUNNING" }) }, ["That is taking longer than expected. Check the folder in a moment."], 1],
    ["polls that fail count as pending", { poll: async () => Promise.reject(new Error("offline")) }, ["That is taking longer than expected. Check the folder in a moment."], 1],
  ] as const)("%s", async (_case, answers, alerts, refreshes) => {
    vi.useFakeTimers();
    const made = kit(answers);
    await settled(runFolderCommand("rename", custom("Projects/2024"), made));
    expect(vi.mocked(made.alert).mock.calls.map((call) => call[0])).toEqual(alerts);
    expect(made.refresh).toHaveBeenCalledTimes(refreshes);
  });

  test("polls start 1.2 s after the request and end about 50 polls later at the deadline", async () => {
    vi.useFakeTimers();
    const made = kit({ poll: async () => ({ state: "PENDING" }) });
    const run = runFolderCommand("new", custom("Projects"), made);
    await vi.advanceTimersByTimeAsync(POLL_EVERY_MS - 1);
    expect(made.api.folderOperation).not.toHaveBeenCalled();
    await vi.advanceTimersByTimeAsync(1);
    expect(made.api.folderOperation).toHaveBeenCalledWith("op-1");
    await settled(run);
    const polls = vi.mocked(made.api.folderOperation).mock.calls.length;
    expect(polls).toBe(Math.floor(POLL_DEADLINE_MS / POLL_EVERY_MS) + 1);
    expect(made.alert).toHaveBeenCalledTimes(1);
  });
});

describe("runFolderCommand: a name the server would refuse", () => {
  test.each([
    ["a new folder inside one, its name past the room the path leaves", "new", custom("Projects/2024"), "F".repeat(250), "Folder name: at most 241 characters"],
    ["a rename to a dot", "rename", custom("Projects/2024"), "..", "Folder name: must be a folder path"],
  ] as const)("%s: said by the name, nothing sent", async (_case, command, folder, typed, alert) => {
    const made = kit({ prompt: typed });
    await runFolderCommand(command, folder, made);
    expect(vi.mocked(made.alert).mock.calls).toEqual([[alert]]);
    expect([made.api.createFolder, made.api.renameFolder].map((fn) => vi.mocked(fn).mock.calls.length)).toEqual([0, 0]);
    // The question itself says so while the name is still in its field, and lets a fitting name through.
    const question = vi.mocked(made.askName).mock.calls[0]?.[0];
    expect([question?.problem(typed), question?.problem("Tenders")]).toEqual([alert, null]);
  });
});
