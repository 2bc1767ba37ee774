import { cleanup, fireEvent, render, renderHook, screen } from "@testing-library/react";
import { afterEach, beforeAll, beforeEach, describe, expect, test } from "vitest";
import { buildActiveWorkspace, buildMessageDetail, buildSessionBootstrap } from "../../core/contract/fixtures/index.js";
import type { ActiveWorkspace, MessageDetail } from "../../core/contract/index.js";
import { useSessionStore } from "../../core/session/sessionStore.js";
import { useMailStore, useManagementStore, useWorkStore } from "../../core/stores/index.js";
import { fakeContext } from "../../core/stores/testing/fakeContext.js";
import { installWindowStores } from "../../core/stores/testing/windowStores.js";
import { switchWorkspace, type Command } from "../../shell/commands/index.js";
import { loadWorkspaceStore } from "../../shell/commands/switchWorkspace.js";
import { paletteRows } from "../../shell/palette/paletteRows.js";
import { bindShortcuts } from "../../shell/shortcuts/index.js";
import { rowMenuSections } from "../list/rowMenu.js";
import { ReaderPane } from "../reader/ReaderPane.js";
import { ReaderToolbar } from "../reader/ReaderToolbar.js";
import { mailKeyCommands } from "./index.js";

// Each surface that offers a command: triggering it answers whether the command could run there,
// and runs it when it could. Every surface of a case must agree on both.
interface Surface {
  where: string;
  trigger(): boolean;
}

/** The keys of a binding pressed in turn on the window; the last press tells whether it ran. */
const keys = (where: string, commands: readonly Command[], ...presses: KeyboardEventInit[]): Surface => ({
  where,
  trigger() {
    const binding = renderHook(() => bindShortcuts(commands));
    const events = presses.map((press) => {
      const event = new KeyboardEvent("keydown", { bubbles: true, cancelable: true, ...press });
      window.dispatchEvent(event);
      return event;
    });
    binding.unmount();
    return events.at(-1)?.defaultPrevented ?? false;
  },
});
const mailKeys = (selected: MessageDetail | null, ...presses: KeyboardEventInit[]) =>
  keys(`mail keys ${presses.map((press) => press.key).join(" ")}`, mailKeyCommands(selected), ...presses);

const palette = (id: string): Surface => ({
  where: `palette ${id}`,
  trigger() {
    const row = paletteRows({ shown: "mail", objectTypes: [], mailboxes: [], references: [] }).find((r) => r.id === id);
    row?.run();
    return row !== undefined;
  },
});

const rowMenu = (message: MessageDetail, label: string): Surface => ({
  where: `row menu ${label}`,
  trigger() {
    const item = rowMenuSections(message)
      .flatMap((section) => section.items)
      .find((candidate) => candidate.label === label);
    if (!item || item.disabled) return false;
    void item.onSelect();
    return true;
  },
});

const pressButton = (name: string): boolean => {
  const button = screen.getByRole<HTMLButtonElement>("button", { name });
  const enabled = !button.disabled;
  fireEvent.click(button);
  cleanup();
  return enabled;
};

const readerButton = (message: MessageDetail, name: string): Surface => ({
  where: `reader ${name}`,
  trigger() {
    render(<ReaderToolbar message={message} />);
    return pressButton(name);
  },
});

const readerMenu = (message: MessageDetail, label: string): Surface => ({
  where: `reader menu ${label}`,
  trigger() {
    useMailStore.setState({ selectedMessage: message });
    render(<ReaderPane />);
    fireEvent.contextMenu(document.querySelector(".read-body") as HTMLElement);
    const item = screen.queryByRole<HTMLButtonElement>("menuitem", { name: label });
    const enabled = item !== null && !item.disabled;
    if (item) fireEvent.click(item);
    cleanup();
    return enabled;
  },
});

let calls: unknown[][] = [];
/** A store action that records its call and never settles, so nothing runs after it. */
const recorded =
  (name: string) =>
  (...args: unknown[]) => {
    calls.push([name, ...args]);
    return new Promise<never>(() => {});
  };

type Modules = ActiveWorkspace["modules"];
const withModules = (modules: Modules) =>
  useSessionStore.setState({ bootstrap: buildSessionBootstrap({ activeWorkspace: buildActiveWorkspace({ role: "OWNER", modules }) }) });

// The root key acts at once once the workspace store is here, as it is beside the frame.
beforeAll(async () => {
  await loadWorkspaceStore();
});
beforeEach(() => {
  calls = [];
  installWindowStores(fakeContext({}).context);
  withModules([]);
  useMailStore.setState({
    openCompose: recorded("openCompose"),
    selectAllInboxes: recorded("selectAllInboxes"),
    trash: recorded("trash"),
  });
  useWorkStore.setState({ createTodo: recorded("createTodo") });
  useManagementStore.setState({ toggleWorkspace: recorded("toggleWorkspace") });
});
afterEach(cleanup);

const referenceId = "00000000-0000-4000-8000-00000000aaaa";
const longSubject = "Re: " + "Quote for the Lisbon group ".repeat(12);
const message = (over: Partial<MessageDetail> = {}) => buildMessageDetail({ bodyHtml: null, attachments: [], ...over });

const long = message({ subject: longSubject, referenceId });
const untitled = message({ subject: "" });
const forwarded = message({
  subject: "Fwd: Rates",
  fromAddress: null,
  mailboxAddress: "ops@lindqvist.example",
  toAddresses: ["ops@lindqvist.example", "anna@client.example"],
  ccAddresses: ["OPS@lindqvist.example", "jonas@client.example"],
});
const todoOf = (m: MessageDetail, title: string) => ({
  title,
  mailboxId: m.mailboxId,
  sourceEmailId: m.id,
  ...(m.referenceId ? { referenceId: m.referenceId } : {}),
});
const replyTo = (m: MessageDetail) => ({ to: [], subject: "Re: Fwd: Rates", inReplyToEmailId: m.id, mailboxId: m.mailboxId });
const ctrlShiftM = { key: "M", ctrlKey: true, shiftKey: true };

describe("one command behind every surface", () => {
  test.each<[string, Modules | null, () => Surface[], boolean, unknown[][]]>([
    ["compose", null, () => [mailKeys(null, { key: "c" }), palette("compose")], true, [["openCompose"]]],
    ["go to the inbox", null, () => [mailKeys(null, { key: "g" }, { key: "i" }), palette("inbox")], true, [["selectAllInboxes"]]],
    [
      "switch workspaces without the Business module",
      [],
      () => [keys("root key", [switchWorkspace], ctrlShiftM), palette("switch-workspace")],
      false,
      [],
    ],
    [
      "switch workspaces with the Business module",
      ["management"],
      () => [keys("root key", [switchWorkspace], ctrlShiftM), palette("switch-workspace")],
      true,
      [["toggleWorkspace"]],
    ],
    [
      "trash the message",
      null,
      () => [mailKeys(long, { key: "#" }), rowMenu(long, "Move to Trash"), readerButton(long, "Delete")],
      true,
      [["trash", long.id]],
    ],
    [
      "a to-do from a long subject: 200 characters, linked to the message's reference",
      null,
      () => [mailKeys(long, { key: "t" }), rowMenu(long, "Task from this email"), readerMenu(long, "Task from this email")],
      true,
      [["createTodo", todoOf(long, longSubject.slice(0, 200))]],
    ],
    [
      "a to-do from an empty subject",
      null,
      () => [mailKeys(untitled, { key: "t" }), rowMenu(untitled, "Task from this email"), readerMenu(untitled, "Task from this email")],
      true,
      [["createTodo", todoOf(untitled, "Follow up")]],
    ],
    [
      "reply to a message without a sender",
      null,
      () => [mailKeys(forwarded, { key: "r" }), readerButton(forwarded, "Reply")],
      true,
      [["openCompose", replyTo(forwarded)]],
    ],
    [
      "reply all leaves the mailbox's own address out",
      null,
      () => [mailKeys(forwarded, { key: "a" }), readerButton(forwarded, "Reply all")],
      true,
      [["openCompose", { ...replyTo(forwarded), cc: ["anna@client.example", "jonas@client.example"] }]],
    ],
    [
      "forward prefixes again",
      null,
      () => [mailKeys(forwarded, { key: "f" }), readerButton(forwarded, "Forward")],
      true,
      [["openCompose", { subject: "Fwd: Fwd: Rates", bodyText: forwarded.bodyText, mailboxId: forwarded.mailboxId, attachments: [] }]],
    ],
    ["message keys without a selected message", null, () => [mailKeys(null, { key: "#" }), mailKeys(null, { key: "t" })], false, []],
  ])("%s", (_case, modules, surfaces, ran, expected) => {
    if (modules) withModules(modules);
    const seen = surfaces().map(({ where, trigger }) => {
      calls = [];
      return { where, ran: trigger(), calls };
    });
    expect(seen).toEqual(seen.map(({ where }) => ({ where, ran, calls: expected })));
  });
});
